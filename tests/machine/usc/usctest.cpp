// The upper shaft control's manager and the sewing strategy on a test owner thread,
// against a test main drive, a test condition checker and a test foot control.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bti/itypedreader.h"
#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/cmsgccvcheckconditionset.h"
#include "ccvi/cmsgccvconditionsetresult.h"
#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "mmu/cgenericrcptr.h"
#include "msgi/imsgchannel.h"
#include "mssi/cmsgmssresult.h"
#include "mssi/cmsgmssset.h"
#include "mssi/cmsgmsstogglestopposition.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/cstringbufferreader.h"
#include "seri/ctextfileinput.h"
#include "support/emulatedmachine.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "ums/cdrive.h"
#include "ums/cmanager2encoder.h"
#include "ums/cmintimemanager.h"
#include "ums/cpositioncontroller.h"
#include "ums/cwindowencodermanager.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumsmovetowindow.h"
#include "umsi/cmsgumspositionwindowreached.h"
#include "umsi/cmsgumsresult.h"
#include "usc/cuppershaftcontrolmgr.h"
#include "usc/cuppershaftcontrolswc.h"
#include "usci/cmsguscstate.h"
#include "usci/iuppershaftcontrolcb.h"
#include "ussi/cmsgussstate.h"

using namespace USC;

namespace {

struct Move {
    std::string window;
    int32_t direction;
    uint32_t rotations;
    uint32_t speed;
    bool operator==(const Move&) const = default;
};

// The main drive: records the move requests; the test answers them.
class TestDrive : public UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowReceiver,
                  public UMSI::CMsgUMSResult::CMsgUMSResultSender {
public:
    void onMsgUMSMoveToWindow(const UMSI::CMsgUMSMoveToWindow& message) override {
        moves.add({message.getWindowName(), message.getDirection(), message.getRotations(), message.getSpeed()});
        lastId = static_cast<int32_t>(message.getSerialNumber());
    }
    msgitest::Log<Move> moves;
    int32_t lastId = 0;
};

// The condition checker: answers every check with the configured result.
class TestConditions : public CCVI::CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetReceiver,
                       public CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultSender {
public:
    void onMsgCCVCheckConditionSet(CCVI::CMsgCCVCheckConditionSet* message) override {
        checked.add(message->getConditionName());
        CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultSender::send(message->getConditionName(), ok);
    }
    msgitest::Log<std::string> checked;
    bool ok = true;
};

// The foot control: sends requests, records the answers.
class TestSensor : public MSSI::CMsgMSSSet::CMsgMSSSetSender, public MSSI::CMsgMSSResult::CMsgMSSResultReceiver {
public:
    void onMsgMSSResult(const MSSI::CMsgMSSResult& message) override { results.add(message.getState()); }
    msgitest::Log<int32_t> results;
};

class Owner : public USCI::IUpperShaftControlCB {
public:
    void notifyMachineStarted() override { events.add("started"); }
    void notifyMachineStopped(bool softStop) override { events.add(softStop ? "soft stopped" : "stopped"); }
    msgitest::Log<std::string> events;
};

class UscTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        swc_ = threads_.thread("SWC", 21);
        ums_ = threads_.thread("UMS", 13);
        mss_ = threads_.thread("MSS", 22);
        threads_.runOn(ums_, [&] {
            drive_ = std::make_unique<TestDrive>();
            conditions_ = std::make_unique<TestConditions>();
        });
        threads_.runOn(mss_, [&] { sensor_ = std::make_unique<TestSensor>(); });
        publishSpeedLimit(1000);
    }
    void TearDown() override {
        threads_.runOn(swc_, [&] {
            manager_.destroy(swc_);
            CUpperShaftControl::releaseParameterSet();
        });
        threads_.drain();
        threads_.runOn(ums_, [&] {
            drive_.reset();
            conditions_.reset();
        });
        threads_.runOn(mss_, [&] { sensor_.reset(); });
        threads_.drain();
        PARI::CMsgPARParameterChanged::channel().resetForTest();
        KICI::CMsgKICActivateLED::channel().resetForTest();
    }

    void publishSpeedLimit(int32_t rpm) {
        threads_.runOn(ums_, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(
                new PARI::CParameter(CUpperShaftControl::kTqxSpeedLimitId, new PARI::CVariant(rpm))));
        });
    }
    CUpperShaftControlSWC* create() {
        threads_.runOn(swc_, [&] {
            strategy_ = static_cast<CUpperShaftControlSWC*>(manager_.create(0, swc_));
            strategy_->setCallback(&owner_);
            strategy_->setSecondCallback(&owner_);
        });
        threads_.drain();
        return strategy_;
    }
    void request(int32_t state, uint32_t value) {
        threads_.runOn(mss_, [&] { sensor_->send(state, value); });
        threads_.drain();
    }
    void answer(int32_t state, int32_t reason, int32_t id = 0) {
        threads_.runOn(ums_, [&] { drive_->send(id ? id : drive_->lastId, state, 0, reason); });
        threads_.drain();
    }
    void onStrategy(const std::function<void(CUpperShaftControlSWC&)>& fn) {
        threads_.runOn(swc_, [&] { fn(*strategy_); });
        threads_.drain();
    }
    std::string state() {
        std::string name;
        threads_.runOn(swc_, [&] { name = strategy_->getStateName(); });
        return name;
    }
    // Stopped, then running at the given percentage.
    void start(uint32_t percent) {
        request(0, 0);
        request(1, percent);
        answer(1, 0);
    }

    msgitest::Threads threads_;
    OMThread* swc_ = nullptr;
    OMThread* ums_ = nullptr;
    OMThread* mss_ = nullptr;
    std::unique_ptr<TestDrive> drive_;
    std::unique_ptr<TestConditions> conditions_;
    std::unique_ptr<TestSensor> sensor_;
    CUpperShaftControlMGR manager_;
    CUpperShaftControlSWC* strategy_ = nullptr;
    Owner owner_;
    const std::string sd_;
};

}  // namespace

TEST_F(UscTest, ManagerHoldsOneStrategyForItsOwner) {
    OMThread* other = threads_.thread("SCR", 24);
    threads_.runOn(swc_, [&] {
        EXPECT_EQ(manager_.create(4, swc_), nullptr);
        EXPECT_EQ(manager_.create(1, swc_), nullptr);  // embroidery comes later
        USCI::IUpperShaftControl* first = manager_.create(0, swc_);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(manager_.create(0, swc_), nullptr);
        EXPECT_EQ(manager_.get(swc_), first);
    });
    threads_.runOn(other, [&] {
        EXPECT_EQ(manager_.get(other), nullptr);
        EXPECT_FALSE(manager_.destroy(other));
    });
    threads_.runOn(swc_, [&] {
        EXPECT_NE(manager_.get(swc_), nullptr);
        EXPECT_TRUE(manager_.destroy(swc_));
        EXPECT_FALSE(manager_.destroy(swc_));
        EXPECT_EQ(manager_.get(swc_), nullptr);
    });
    threads_.drain();
    // A destroyed strategy releases the sensor (5) after taking it over (7).
    EXPECT_EQ(sensor_->results.values(), (std::vector<int32_t>{7, 5}));
}

TEST_F(UscTest, StartSpeedChangeAndStopAtTheChosenNeedlePosition) {
    create();
    EXPECT_EQ(state(), sd_ + "Init");
    request(0, 0);
    EXPECT_EQ(state(), sd_ + "stopZero");
    EXPECT_TRUE(KICI::CMsgKICActivateLED::getLastLEDState(4));  // ready

    // 5 + (1000 - 5) * 50 / 100
    request(1, 50);
    EXPECT_EQ(conditions_->checked.values(), (std::vector<std::string>{"USC_Default"}));
    EXPECT_EQ(state(), sd_ + "speed");
    EXPECT_EQ(drive_->moves.values(), (std::vector<Move>{{"", 1, 1, 502}}));
    EXPECT_TRUE(owner_.events.values().empty());
    answer(1, 0);
    answer(1, 0);
    EXPECT_EQ(owner_.events.values(), (std::vector<std::string>{"started"}));
    EXPECT_TRUE(USCI::CMsgUSCState::getLastStarted());

    request(3, 100);
    publishSpeedLimit(800);
    threads_.drain();
    request(2, 100);  // a start while running changes nothing
    request(0, 0);
    EXPECT_EQ(state(), sd_ + "posMSS");
    answer(0, 0);
    EXPECT_EQ(state(), sd_ + "stopNoZero");
    EXPECT_EQ(
        drive_->moves.values(),
        (std::vector<Move>{
            {"", 1, 1, 502}, {"", 1, 1, 1000}, {"", 1, 0, 800}, {CUpperShaftControl::kNeedleStopBottom, 1, 1, 25}}));
    EXPECT_EQ(sensor_->results.values(), (std::vector<int32_t>{7, 0, 1, 8}));
    EXPECT_EQ(owner_.events.values(), (std::vector<std::string>{"started", "stopped"}));
    EXPECT_FALSE(USCI::CMsgUSCState::getLastStarted());
}

TEST_F(UscTest, StopOperationsOfTheSewingControllerAndRefusedSoftStop) {
    create();
    start(100);
    testsupport::TraceCapture capture;
    onStrategy([](CUpperShaftControlSWC& s) { s.stopAtTop(true); });
    EXPECT_EQ(state(), sd_ + "speed");
    EXPECT_TRUE(capture.contains("soft stop not supported"));
    onStrategy([](CUpperShaftControlSWC& s) { s.stopAtTop(false); });
    EXPECT_EQ(state(), sd_ + "posSWC");
    EXPECT_EQ(drive_->moves.values().back(), (Move{CUpperShaftControl::kNeedleStopTop, 1, 1, 25}));
    answer(0, 0);
    EXPECT_EQ(state(), sd_ + "stopZero");
    EXPECT_EQ(sensor_->results.values().back(), 0);
}

TEST_F(UscTest, FailedRunConditionStopsAtTheBigWindowThenSlowlyAtTheTop) {
    create();
    start(100);
    threads_.runOn(ums_, [&] {
        conditions_->CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultSender::send("USC_Default", false);
    });
    threads_.drain();
    EXPECT_EQ(state(), sd_ + "posCondFailed");
    EXPECT_EQ(drive_->moves.values().back(), (Move{CUpperShaftControl::kBigWindow, 0, 0, 25}));
    answer(0, 5);
    EXPECT_EQ(state(), sd_ + "waitCond");
    EXPECT_EQ(owner_.events.values(), (std::vector<std::string>{"started", "soft stopped"}));
    EXPECT_TRUE(USCI::CMsgUSCState::getLastSoftStop());
    threads_.advance(50);
    EXPECT_EQ(state(), sd_ + "posCond");
    EXPECT_EQ(drive_->moves.values().back(), (Move{CUpperShaftControl::kNeedleStopTop, 0, 0, 55}));
    answer(0, 0);
    EXPECT_EQ(state(), sd_ + "stopZero");
    EXPECT_EQ(owner_.events.values(), (std::vector<std::string>{"started", "soft stopped", "stopped"}));
}

TEST_F(UscTest, ControlLostIgnoresTheSensorUntilAStopResult) {
    create();
    start(100);
    const int32_t id = drive_->lastId;
    answer(-1, 3);
    EXPECT_EQ(state(), sd_ + "controlLost");
    request(0, 0);
    request(1, 30);
    EXPECT_EQ(state(), sd_ + "controlLost");
    answer(0, 0, id - 1);  // an older request: ignored
    EXPECT_EQ(state(), sd_ + "controlLost");
    answer(0, 0, id + 100);  // a newer request of someone else ended: the shaft stands
    EXPECT_EQ(state(), sd_ + "stopZero");
}

TEST_F(UscTest, FadingStartsAStoppedMachineUnderTheFadingLimit) {
    create();
    request(0, 0);
    request(3, 100);
    onStrategy([](CUpperShaftControlSWC& s) { s.startFading(); });
    EXPECT_EQ(state(), sd_ + "speed");
    EXPECT_EQ(drive_->moves.values().back(), (Move{"", 1, 1, 60}));
    // A new limit keeps the fading override; updateMaxSpeed ends it.
    onStrategy([](CUpperShaftControlSWC& s) { s.setSpeedLimit(900); });
    EXPECT_EQ(drive_->moves.values().back(), (Move{"", 1, 0, 60}));
    onStrategy([](CUpperShaftControlSWC& s) { s.updateMaxSpeed(); });
    EXPECT_EQ(drive_->moves.values().back(), (Move{"", 1, 0, 900}));
}

TEST_F(UscTest, KickbackInsideTheWindowMovesToTheNeedleUpStop) {
    create();
    request(0, 0);
    request(6, 1);
    EXPECT_EQ(state(), sd_ + "waitPos");
    threads_.runOn(ums_, [&] {
        UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender window;
        window.send("USC_Kickback", true, 1, 0);
    });
    threads_.drain();
    EXPECT_EQ(state(), sd_ + "waitEnd");
    EXPECT_EQ(drive_->moves.values().back(), (Move{CUpperShaftControl::kNeedleStopTop, 1, 0, 25}));
    // The kick-back is still held: the stop result does not end it, the timeout does.
    answer(0, 0);
    EXPECT_EQ(state(), sd_ + "waitEnd");
    threads_.advance(50);
    EXPECT_EQ(state(), sd_ + "stopZero");
}

TEST_F(UscTest, UnknownSensorStateIsDropped) {
    create();
    request(0, 0);
    testsupport::TraceCapture capture;
    request(42, 0);
    EXPECT_TRUE(capture.contains("unknown State 42"));
    EXPECT_EQ(state(), sd_ + "stopZero");
}

namespace {

// The owner of the parameters: records the change requests.
class ParameterOwner : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    ParameterOwner() { subscribe(CUpperShaftControl::kNeedleStopIsUpId); }
    void onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* message) override {
        MMU::CRcPtrConst<PARI::CParameter> parameter = message->getParameter();
        const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
        requests.add({parameter->getId(), value != nullptr && value->asLong() != 0});
    }
    msgitest::Log<std::pair<int32_t, bool>> requests;
};

}  // namespace

TEST_F(UscTest, TheToggleKeyAsksForTheOtherNeedleStop) {
    create();
    request(0, 0);
    std::unique_ptr<ParameterOwner> parameters;
    threads_.runOn(ums_, [&] { parameters = std::make_unique<ParameterOwner>(); });
    auto toggle = [&] {
        threads_.runOn(mss_, [] { MSSI::CMsgMSSToggleStopPosition::CMsgMSSToggleStopPositionSender().send(); });
        threads_.drain();
    };
    auto publish = [&](bool up) {
        threads_.runOn(ums_, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(
                new PARI::CParameter(CUpperShaftControl::kNeedleStopIsUpId, new PARI::CVariant(up))));
        });
        threads_.drain();
    };
    // Never published: taken as down, so up is asked for.
    toggle();
    publish(true);
    toggle();
    publish(false);
    toggle();
    using Request = std::pair<int32_t, bool>;
    const int32_t id = CUpperShaftControl::kNeedleStopIsUpId;
    EXPECT_EQ(parameters->requests.values(), (std::vector<Request>{{id, true}, {id, false}, {id, true}}));
    // The strategy's state is not touched.
    EXPECT_EQ(state(), sd_ + "stopZero");
    threads_.runOn(ums_, [&] { parameters.reset(); });
}

namespace {

std::string authored(const std::string& file) {
    std::ifstream in(std::string(TQX_APPDATA_SOURCE) + "/" + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool load(const std::string& text, SERI::IComplexType& object) {
    MMU::CGenericRcPtr<BTI::ITypedReader> reader(
        new SERI::CStringBufferReader(text.c_str(), static_cast<int32_t>(text.size())));
    SERI::CTextFileInput input(reader, 2);
    if (!input.isGood()) return false;
    input.streamComplexType(&object);
    return input.getState() == SERI::IStreamer::eGood;
}

struct Phases : SYMI::IManagerCB {
    void confirmDone() override {}
    void confirmFailed() override { ++failed; }
    int failed = 0;
};

// The sewing strategy on the real main drive: the position controller, the
// drive and the encoder windows on the authored emulated machine, turned by
// a manual tick; the condition checker and the foot control are the test's.
class UscOnTheDriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        pfe_ = threads_.thread("PFE", 15);
        ums_ = threads_.thread("UMS", 13);
        swc_ = threads_.thread("SWC", 21);
        mss_ = threads_.thread("MSS", 22);
        machine_ = std::make_unique<testsupport::EmulatedMachine>(
            threads_, pfe_,
            std::vector<std::string>{"MainShaftRotor", "HandwheelTurn_In", "aoMainMotor", "doMainMotorDirection"});
        threads_.runOn(mss_, [&] {
            sensor_ = std::make_unique<TestSensor>();
            moves_ = std::make_unique<TestDrive>();
            security_ = std::make_unique<USSI::CMsgUSSState::CMsgUSSStateSender>();
        });
        threads_.runOn(ums_, [&] {
            conditions_ = std::make_unique<TestConditions>();
            windows_ = std::make_unique<UMS::CWindowEncoderManager>(ums_);
            controller_ = std::make_unique<UMS::CPositionController>(ums_);
            drive_ = std::make_unique<UMS::CDrive>(ums_);
            minTime_ = std::make_unique<UMS::CMinTimeManager>(ums_);
            controller_->setManager(windows_.get());
            controller_->setDrive(drive_.get());
            controller_->setMinTimeManager(minTime_.get());
            drive_->setPositionController(controller_.get());
            minTime_->setPositionController(controller_.get());
            windows_->setMinTimeCB(minTime_->getMinTimeCB());
            drive_->resolveRelations();
            ASSERT_TRUE(load(authored("UMS_CDrive1.xml"), *drive_));
            ASSERT_TRUE(load(authored("UMS_WindowEncoderManager1.xml"), *windows_));
            ASSERT_TRUE(load(authored("UMS_CPositionController1.xml"), *controller_));
            ASSERT_TRUE(load(authored("UMS_CMinTimeManager1.xml"), *minTime_));
            drive_->initialize(token());
            windows_->initialize(token());
            controller_->initialize(token());
            ASSERT_TRUE(drive_->startBehavior());
            ASSERT_TRUE(controller_->startBehavior());
            ASSERT_TRUE(minTime_->startBehavior());
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(
                new PARI::CParameter(CUpperShaftControl::kTqxSpeedLimitId, new PARI::CVariant(int32_t{1200}))));
        });
        threads_.runOn(mss_, [&] { security_->send(true); });
        threads_.runOn(swc_, [&] { strategy_ = static_cast<CUpperShaftControlSWC*>(manager_.create(0, swc_)); });
        threads_.drain();
        ASSERT_EQ(phases_.failed, 0);
    }
    void TearDown() override {
        threads_.runOn(swc_, [&] {
            manager_.destroy(swc_);
            CUpperShaftControl::releaseParameterSet();
        });
        threads_.drain();
        threads_.runOn(ums_, [&] {
            minTime_->setPositionController(nullptr);
            drive_->setPositionController(nullptr);
            controller_.reset();
            drive_.reset();
            windows_->setMinTimeCB(nullptr);
            for (const auto& [name, window] : windows_->getWindows()) window->setMinTimeCB(nullptr);
            minTime_.reset();
            windows_.reset();
            conditions_.reset();
        });
        threads_.runOn(mss_, [&] {
            sensor_.reset();
            moves_.reset();
            security_.reset();
        });
        machine_.reset();
        threads_.drain();
        PARI::CMsgPARParameterChanged::channel().resetForTest();
        CCVI::CMsgCCVConditionItemStateChanged::channel().resetForTest();
        KICI::CMsgKICActivateLED::channel().resetForTest();
        USSI::CMsgUSSState::channel().resetForTest();
        UMSI::CMsgUMSDriveState::channel().resetForTest();
        IOPI::IIOPointMGR::deleteInstance();
    }
    SYMI::CConfirmationTokenPtr token() { return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&phases_)); }
    PFE::CExpression* top(const char* name) { return machine_->top(name); }
    void step(int n) { machine_->step(n); }
    void request(int32_t state, uint32_t value) {
        threads_.runOn(mss_, [&] { sensor_->send(state, value); });
        threads_.drain();
    }
    std::string state() {
        std::string name;
        threads_.runOn(swc_, [&] { name = strategy_->getStateName(); });
        return name;
    }
    uint32_t position() {
        uint32_t p = 0;
        windows_->getPosition(p);
        return p;
    }
    bool inWindow(const char* name) { return windows_->getWindows().at(name)->isInWindow(); }
    // Ticks until the shaft has stood still for a while (at most limit ticks).
    void untilStill(int limit) {
        uint32_t last = position();
        int still = 0;
        for (int i = 0; i < limit && still < 20; ++i) {
            step(1);
            still = position() == last ? still + 1 : 0;
            last = position();
        }
    }

    msgitest::Threads threads_;
    OMThread* pfe_ = nullptr;
    OMThread* ums_ = nullptr;
    OMThread* swc_ = nullptr;
    OMThread* mss_ = nullptr;
    Phases phases_;
    std::unique_ptr<testsupport::EmulatedMachine> machine_;
    std::unique_ptr<TestSensor> sensor_;
    std::unique_ptr<TestDrive> moves_;
    std::unique_ptr<USSI::CMsgUSSState::CMsgUSSStateSender> security_;
    std::unique_ptr<TestConditions> conditions_;
    std::unique_ptr<UMS::CWindowEncoderManager> windows_;
    std::unique_ptr<UMS::CPositionController> controller_;
    std::unique_ptr<UMS::CDrive> drive_;
    std::unique_ptr<UMS::CMinTimeManager> minTime_;
    CUpperShaftControlMGR manager_;
    CUpperShaftControlSWC* strategy_ = nullptr;
};

}  // namespace

// Outside the kick-back window the needle is down: after the kick-back
// conditions the shaft turns forward to the bottom stop; from there, inside the
// window, a kick-back turns it up to the top stop without a check.
TEST_F(UscOnTheDriveTest, AKickbackTurnsTheShaftToTheStopOnItsSideOfTheWindow) {
    request(0, 0);
    ASSERT_EQ(state(), "stopZero");
    ASSERT_EQ(position(), 0u);  // top dead centre, outside the kick-back window
    request(6, 1);
    EXPECT_EQ(conditions_->checked.values(), std::vector<std::string>{"USC_Kickback"});
    EXPECT_EQ(moves_->moves.values(), (std::vector<Move>{{CUpperShaftControl::kNeedleStopBottom, 1, 0, 25}}));
    EXPECT_EQ(state(), "waitEnd");
    step(50);
    // The kick-back ends after its hold; the shaft goes on to its stop.
    EXPECT_EQ(state(), "stopZero");
    EXPECT_EQ(sensor_->results.values().back(), 0);
    untilStill(400);
    EXPECT_TRUE(inWindow(CUpperShaftControl::kNeedleStopBottom)) << position();

    request(0, 0);
    request(6, 1);
    EXPECT_EQ(conditions_->checked.size(), 1u);
    EXPECT_EQ(moves_->moves.values().back(), (Move{CUpperShaftControl::kNeedleStopTop, 1, 0, 25}));
    step(50);
    EXPECT_EQ(state(), "stopZero");
    untilStill(600);
    EXPECT_TRUE(inWindow(CUpperShaftControl::kNeedleStopTop)) << position();
}
