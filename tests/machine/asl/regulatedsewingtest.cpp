// Regulated sewing on the real main drive: the sewing procedure and the
// regulation read the emulated foot of the authored machine while the position
// controller, the drive and the encoder windows turn its shaft, all on a
// manual tick; the fabric is moved by hand through the machine's fabric items.
// The test wires the regulator's objects and runs the sewing procedure as the
// regulator's controller does.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "asl/caslconfigurations.h"
#include "asl/cgetresolutionx.h"
#include "asl/cgetresolutiony.h"
#include "asl/cgetsensordata.h"
#include "asl/cpositionnotification.h"
#include "asl/csewwithdqp.h"
#include "asl/cstartapplication.h"
#include "asl/cstartmeasurement.h"
#include "asl/ctestdqpsensor.h"
#include "asli/cmsgaslfabricmovedtoofast.h"
#include "asli/cmsgaslsetstitchlength.h"
#include "ccvi/cmsgccvcheckconditionset.h"
#include "ccvi/cmsgccvconditionsetresult.h"
#include "footfixture.h"
#include "iopi/idigitalinput.h"
#include "iopi/iiopointmgr.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pfe/cinputexpression.h"
#include "support/authoreddrive.h"
#include "support/emulatedmachine.h"
#include "support/textstore.h"
#include "ums/cwindowencodermanager.h"
#include "umsi/cmsgumsmovetowindow.h"
#include "umsi/cmsgumsresult.h"
#include "ussi/cmsgussstate.h"

namespace asl_tests {

namespace {

// The condition checker: every condition set holds.
class ConditionsHold : public CCVI::CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetReceiver,
                       public CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultSender {
public:
    void onMsgCCVCheckConditionSet(const CCVI::CMsgCCVCheckConditionSet& message) override {
        send(message.getConditionName(), true);
    }
};

// What the main drive is asked to reach and reaches: each move to a named
// window, each finished move with the shaft's position then; and the too-fast
// reports of the regulation.
class DriveLog : public UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowReceiver,
                 public UMSI::CMsgUMSResult::CMsgUMSResultReceiver,
                 public ASLI::CMsgASLFabricMovedTooFast::CMsgASLFabricMovedTooFastReceiver {
public:
    explicit DriveLog(UMS::CWindowEncoderManager& windows) : windows_(windows) {}
    void onMsgUMSMoveToWindow(const UMSI::CMsgUMSMoveToWindow& message) override {
        if (!message.getWindowName().empty()) events.add(message.getWindowName());
    }
    void onMsgUMSResult(const UMSI::CMsgUMSResult& message) override {
        if (message.getState() != 0) return;
        uint32_t position = 0;
        windows_.getPosition(position);
        events.add("reached at " + std::to_string(position));
    }
    void onMsgASLFabricMovedTooFast(const ASLI::CMsgASLFabricMovedTooFast&) override { tooFast.add(1); }
    msgitest::Log<std::string> events;
    msgitest::Log<int> tooFast;

private:
    UMS::CWindowEncoderManager& windows_;
};

// The shaft's position in a "reached at" event.
uint32_t reachedAt(const std::string& event) {
    const std::string prefix = "reached at ";
    return event.rfind(prefix, 0) == 0 ? static_cast<uint32_t>(std::stoul(event.substr(prefix.size()))) : 1000u;
}

// The window of the last two events and where it was reached. The shaft is
// in that window already, so the drive answers at once: its result and the log's
// copy of the move come from two threads, in either order.
std::pair<std::string, uint32_t> lastMove(const std::vector<std::string>& events) {
    if (events.size() < 2) return {};
    const std::string& a = events[events.size() - 2];
    const std::string& b = events.back();
    return reachedAt(a) == 1000u ? std::pair{a, reachedAt(b)} : std::pair{b, reachedAt(a)};
}

class RegulatedSewingTest : public FootTest {
protected:
    void SetUp() override {
        FootTest::SetUp();
        emulatedFoot();
        ums_ = threads_.thread("UMS", 13);
        log_ = threads_.thread("Log", 20);
        mainDrive_ = std::make_unique<testsupport::AuthoredDrive>(
            threads_, ums_, outcome_,
            testsupport::AuthoredDrive::Options{.speedConversion = true, .positionController = true});
        ASSERT_TRUE(mainDrive_->built());
        threads_.runOn(ums_, [&] { conditions_ = std::make_unique<ConditionsHold>(); });
        threads_.runOn(log_, [&] {
            driveLog_ = std::make_unique<DriveLog>(mainDrive_->windows());
            // The upper shaft security is closed; the needle stops down.
            USSI::CMsgUSSState::CMsgUSSStateSender().send(true);
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
                MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(
                    static_cast<uint16_t>(CSewWithDqp::DQP_NEEDLE_STOP_POSITION_IS_UP), new PARI::CVariant(false))));
        });
        threads_.drain();

        // The foot leaves its boot loader and tells its resolutions.
        auto* x = identity<CGetResolutionX>();
        auto* y = identity<CGetResolutionY>();
        EXPECT_EQ(run({command<CStartApplication>(), x, y}),
                  (Lines{"done", "resolution 0.010000", "resolution 0.010000"}));
        // The regulator's objects with the authored configuration.
        sensorData_ = command<CGetSensorData>();
        auto* start = command<CStartMeasurement>();
        sew_ = procedure<CSewWithDqp>([&] {
            auto* made = new CSewWithDqp(reader_.get(), writer_.get(), asl_);
            made->setStartMeasurement(start);
            made->setSensorData(sensorData_);
            made->setStopMeasurement(stop_.get());
            return made;
        });
        auto* sensorTest =
            procedure<CTestDqpSensor>([&] { return new CTestDqpSensor(reader_.get(), writer_.get(), asl_); });
        threads_.runOn(asl_, [&] {
            configuration_ = std::make_unique<CAslConfigurations>();
            configuration_->setGetResolutionX(x);
            configuration_->setGetResolutionY(y);
            configuration_->setGetSensorData(sensorData_);
            configuration_->setSewWithDqp(sew_);
            configuration_->setTestDqpSensor(sensorTest);
            ASSERT_TRUE(testsupport::loadText(testsupport::authoredText("AslConfigurations1.xml"), *configuration_));
            sensorData_->setConfiguration(configuration_.get());
            sensorData_->setVersions(versions_.get());
            sensorData_->setShotModeEnabled(false);
            uint16_t id = 0;
            for (const char* window :
                 {"ASL_NeedlePositionUp", "ASL_NeedlePositionUpFabric", "ASL_NeedlePositionDown"}) {
                notifications_.push_back(std::make_unique<CPositionNotification>(sensorData_, id++, window));
                notifications_.back()->activate();
            }
            // The stitch execution's stitch length: 2 mm.
            ASLI::CMsgASLSetStitchLength::CMsgASLSetStitchLengthSender().send(2000);
        });
        threads_.drain();
    }
    void TearDown() override {
        threads_.runOn(asl_, [&] {
            for (auto& notification : notifications_) notification->deactivate();
            notifications_.clear();
            configuration_.reset();
        });
        threads_.runOn(log_, [&] { driveLog_.reset(); });
        threads_.runOn(ums_, [&] { conditions_.reset(); });
        mainDrive_.reset();
        FootTest::TearDown();
    }
    // n ticks of 10 ms; the fabric moves by mmPerTick in Y before each.
    void step(int n, double mmPerTick = 0.0) {
        auto* fabric = dynamic_cast<PFE::CInputExpression*>(space_->getExpressions().at("DqpFabricY_In"));
        for (int i = 0; i < n; ++i) {
            if (mmPerTick != 0.0) {
                fabricY_ += mmPerTick;
                threads_.runOn(pfe_, [&] { fabric->changeValue(fabricY_); });
            }
            testsupport::stepMachine(threads_, pfe_, *space_, 1);
        }
    }
    // The shaft's speed as the motor turns it.
    uint32_t rpm() {
        uint32_t value = 0;
        IOPI::IDigitalInput::fromIOPoint(IOPI::IIOPointMGR::getInstance()->getIOPoint("diSpeed2"))->getValue(value);
        return value;
    }
    CSewWithDqp::EState state() { return sew_->getState(); }
    uint32_t position() {
        uint32_t value = 0;
        mainDrive_->windows().getPosition(value);
        return value;
    }
    // Stops the run and waits for its end; returns the drive's moves and results.
    std::vector<std::string> stopAndLog() {
        threads_.runOn(asl_, [&] { sew_->stopSewing(); });
        Lines reported;
        for (int i = 0; i < 1000 && reported.empty(); ++i) {
            step(1);
            reported = requester_.take();
        }
        EXPECT_EQ(reported, Lines{"done"});
        EXPECT_EQ(state(), CSewWithDqp::dqpSewingIdle);
        EXPECT_EQ(footLed(), 0.0) << "the measurement is stopped";
        return driveLog_->events.values();
    }
    // The foot's LED, on while it measures.
    double footLed() { return space_->getExpressions().at("uartDqp")->getLastValue(); }

    OMThread* ums_ = nullptr;
    OMThread* log_ = nullptr;
    std::unique_ptr<testsupport::AuthoredDrive> mainDrive_;
    std::unique_ptr<ConditionsHold> conditions_;
    std::unique_ptr<DriveLog> driveLog_;
    std::unique_ptr<CAslConfigurations> configuration_;
    std::vector<std::unique_ptr<CPositionNotification>> notifications_;
    CGetSensorData* sensorData_ = nullptr;
    CSewWithDqp* sew_ = nullptr;
    double fabricY_ = 0.0;
};

}  // namespace

// With a 2 mm stitch and the telegram every 10 ms, a fabric moved by v mm a
// telegram asks v x 6,000,000 / 2000 = v x 3000 stitches a minute, within 100
// to 1000. The foot counts 0.01 mm: 0.255 mm a tick are 25 counts, 0.25 mm.
TEST_F(RegulatedSewingTest, TheShaftFollowsTheFabricAndStopsWithTheNeedleDown) {
    EXPECT_EQ(run({sew_}), Lines{});
    step(100);
    EXPECT_EQ(state(), CSewWithDqp::sewingActive);
    EXPECT_EQ(rpm(), 100u) << "the fabric stands: the lower speed";
    EXPECT_EQ(footLed(), 1.0) << "the foot measures";
    struct Phase {
        double mmPerTick;
        uint32_t rpm;
    };
    for (const Phase& p : {Phase{0.255, 750}, Phase{0.105, 300}, Phase{0.205, 600}, Phase{0.355, 1000}}) {
        step(300, p.mmPerTick);
        EXPECT_NEAR(rpm(), p.rpm, 10) << p.mmPerTick;  // a change below the hysteresis, 20, is not sent
        EXPECT_EQ(state(), CSewWithDqp::sewingActive);
    }
    EXPECT_GT(driveLog_->tooFast.size(), 1u) << "0.35 mm a telegram ask 1050: reported while it lasts";
    EXPECT_TRUE(driveLog_->events.values().empty());

    // The stop: the shaft stops in the needle-down window and the measurement
    // ends; the last move, which releases the upper shaft security, keeps the
    // shaft there.
    const std::vector<std::string> events = stopAndLog();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], "USC_NeedleStopBottom");
    const uint32_t bottom = reachedAt(events[1]);
    EXPECT_TRUE(bottom >= 68 && bottom <= 75) << events[1];
    EXPECT_EQ(lastMove(events), (std::pair<std::string, uint32_t>{"USCT_BigWindow", bottom}))
        << "the needle stays down";
    step(100);
    EXPECT_EQ(rpm(), 0u);
    EXPECT_EQ(position(), bottom);
}

TEST_F(RegulatedSewingTest, ANeedleUpStopEndsWithTheNeedleUp) {
    threads_.runOn(log_, [&] {
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
            MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(
                static_cast<uint16_t>(CSewWithDqp::DQP_NEEDLE_STOP_POSITION_IS_UP), new PARI::CVariant(true))));
    });
    EXPECT_EQ(run({sew_}), Lines{});
    step(100);
    step(200, 0.255);
    EXPECT_EQ(state(), CSewWithDqp::sewingActive);

    const std::vector<std::string> events = stopAndLog();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], "USC_NeedleStopTop");
    const uint32_t top = reachedAt(events[1]);
    EXPECT_TRUE(top >= 140 || top <= 3) << events[1];
    EXPECT_EQ(lastMove(events), (std::pair<std::string, uint32_t>{"USCT_BigWindow", top})) << "the needle stays up";
    step(100);
    EXPECT_EQ(rpm(), 0u);
    EXPECT_EQ(position(), top);
}

}  // namespace asl_tests
