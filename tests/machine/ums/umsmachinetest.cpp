// The main drive on the authored emulated machine (EmulatedMachine1.xml) and
// its authored configuration, with a manual tick: the shaft turns at the rpm
// the drive writes, the windows announce every crossing, the speed and the
// current are published, and an overloaded motor blocks the drive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "iopi/idigitalinput.h"
#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pfe/cmachinepositioninputpoint.h"
#include "support/authoreddrive.h"
#include "support/emulatedmachine.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "ums/ccurrentobserver.h"
#include "ums/cdrive.h"
#include "ums/chammerobserver.h"
#include "ums/cmanager2encoder.h"
#include "ums/cspeedmsghandler.h"
#include "ums/cwindowencodermanager.h"
#include "ums/umstrace.h"
#include "umsi/cmsgumspositionwindowreached.h"
#include "umstestsupport.h"

namespace ums_tests {

using namespace UMS;

namespace {

struct Crossing {
    std::string name;
    bool in;
    int32_t direction;
    bool operator==(const Crossing&) const = default;
};

class Windows : public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
public:
    void onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& m) override {
        seen.add({m.getWindowName(), m.isInWindow(), m.getDirection()});
    }
    msgitest::Log<Crossing> seen;
};

class MachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        pfe_ = threads_.thread("PFE", 15);
        ums_ = threads_.thread("UMS", 13);
        user_ = threads_.thread("MAC", 25);
        machine_ = std::make_unique<testsupport::EmulatedMachine>(
            threads_, pfe_,
            std::vector<std::string>{"MainShaftRotor", "HandwheelTurn_In", "aoMainMotor", "MainShaftBlocked_In",
                                     "MainMotorOverload_In", "doMainMotorDirection"});
        mainDrive_ = std::make_unique<testsupport::AuthoredDrive>(
            threads_, ums_, outcome_,
            testsupport::AuthoredDrive::Options{.speedConversion = true, .currentObserver = true});
        ASSERT_TRUE(mainDrive_->built());
        threads_.runOn(ums_, [&] {
            speed_ = std::make_unique<CSpeedMsgHandler>(ums_);
            speed_->start();
        });
        threads_.drain();
    }
    void TearDown() override {
        threads_.runOn(user_, [&] { receiver_.reset(); });
        threads_.runOn(ums_, [&] { speed_.reset(); });
        mainDrive_.reset();
        machine_.reset();
        IOPI::IIOPointMGR::deleteInstance();
    }
    PFE::CExpression* top(const char* name) { return machine_->top(name); }
    // n ticks of 10 ms: the framework's (timers, timeouts), then the emulator's.
    void step(int n) { machine_->step(n); }
    void setItem(const char* key, double value) { machine_->setItem(key, value); }
    void setSpeed(int32_t rpm) {
        threads_.runOn(ums_, [&] { mainDrive_->drive().setSpeed(rpm, 0); });
    }
    uint32_t digital(const char* name) {
        uint32_t value = 0;
        IOPI::IDigitalInput::fromIOPoint(IOPI::IIOPointMGR::getInstance()->getIOPoint(name))->getValue(value);
        return value;
    }
    double brake() { return top("doMainMotorBrake")->getValue(); }
    uint32_t position() {
        uint32_t p = 0;
        mainDrive_->windows().getPosition(p);
        return p;
    }
    void watch(std::initializer_list<const char*> names) {
        threads_.runOn(user_, [&] {
            receiver_ = std::make_unique<Windows>();
            for (const char* name : names) receiver_->registerWindow(name, 0);
        });
        threads_.drain();
    }

    msgitest::Threads threads_;
    OMThread* pfe_ = nullptr;
    OMThread* ums_ = nullptr;
    OMThread* user_ = nullptr;
    std::unique_ptr<testsupport::EmulatedMachine> machine_;
    umstest::Outcome outcome_;
    std::unique_ptr<testsupport::AuthoredDrive> mainDrive_;
    std::unique_ptr<CSpeedMsgHandler> speed_;
    std::unique_ptr<Windows> receiver_;
};

}  // namespace

TEST_F(MachineTest, TheAuthoredWindowsFitTheEncoderAndNameEveryWindowInUse) {
    EXPECT_EQ(outcome_.failed, 0);
    auto* encoder = dynamic_cast<PFE::CMachinePositionInputPoint*>(
        IOPI::IIOPointMGR::getInstance()->getIOPoint("IO_MachinePosition"));
    ASSERT_NE(encoder, nullptr);
    EXPECT_EQ(mainDrive_->windows().getEncoderSize(), encoder->getRangeMax() + 1);
    for (const char* name : {"FFY_SpeedLimit",
                             "FFY_Enable",
                             "FFX_WorkMotion",
                             "FFX_FreeMotion",
                             "NPX_Enable",
                             "USC_Kickback",
                             "USC_NeedleStopTop",
                             "USC_NeedleStopBottom",
                             "USCT_BigWindow",
                             "EMC_NeedleStopTop",
                             "BX_NeedleUp",
                             "BX_NeedleDown",
                             "UMS_ObserveHammer",
                             "MMP_SpeedMeasuring",
                             "ASL_NeedlePositionUp",
                             "ASL_NeedlePositionDown",
                             "ASL_NeedlePositionUpFabric",
                             "CCV_NeedleTop",
                             "CCV_NeedleBottom",
                             "LMS_ReadPosition",
                             "LTO_ObservingTrigger",
                             "EMM_MoveEnabledDefaultFabric",
                             "EMM_MoveEnabledMediumFabric",
                             "EMM_MoveEnabledThickFabric",
                             "EMM_TriggeredMoveControl",
                             "MAC_Stitchcounter",
                             "UMS_ExceptionStop",
                             "NPX_MoveThin",
                             "NPX_MoveMedium",
                             "NPX_MoveThick",
                             "NBC_Set",
                             "NBC_State",
                             "TTA_DynamicCalculation",
                             "TTA_DynamicAdjustment",
                             "PFP_Clearance"}) {
        EXPECT_EQ(mainDrive_->windows().getWindows().count(name), 1u) << name;
    }
    // Top dead centre is in the stop window at the top; the bottom at 72.
    EXPECT_TRUE(mainDrive_->windows().getWindows().at("USC_NeedleStopTop")->getSize() == 8);
    EXPECT_TRUE(mainDrive_->windows().isSynchronised());
}

TEST_F(MachineTest, TheHandWheelSwitchesTheWindows) {
    watch({"USC_NeedleStopTop", "USC_NeedleStopBottom"});
    EXPECT_EQ(receiver_->seen.values(),
              (std::vector<Crossing>{{"USC_NeedleStopTop", true, 0}, {"USC_NeedleStopBottom", false, 0}}));
    setItem("HandwheelTurn_In", 0.5);
    EXPECT_EQ(position(), 72u);
    EXPECT_EQ(receiver_->seen.values(), (std::vector<Crossing>{{"USC_NeedleStopTop", true, 0},
                                                               {"USC_NeedleStopBottom", false, 0},
                                                               {"USC_NeedleStopTop", false, 1},
                                                               {"USC_NeedleStopBottom", true, 1}}));
}

TEST_F(MachineTest, OneTurnEntersAndLeavesTheStitchClockOnce) {
    // "NPX_Enable" 104..35: entered at 104 (the needle-side step), left at 36 (the feed-side step).
    watch({"NPX_Enable"});
    for (double turn : {0.25, 0.5, 0.75, 0.0}) setItem("HandwheelTurn_In", turn);
    EXPECT_EQ(receiver_->seen.values(),
              (std::vector<Crossing>{{"NPX_Enable", true, 0}, {"NPX_Enable", false, 1}, {"NPX_Enable", true, 1}}));
}

TEST_F(MachineTest, TheShaftTurnsAtTheDrivesSpeedAndItIsPublished) {
    testsupport::TraceCapture trace;
    watch({"USC_NeedleStopTop"});
    setSpeed(600);
    step(29);  // the change of direction: 100 + 150 + 50 ms with the motor at 0
    EXPECT_EQ(position(), 0u);
    step(1);  // the value is written at the 30th tick and the shaft turns with it
    EXPECT_EQ(position(), 14u);
    EXPECT_EQ(digital("diSpeed2"), 600u);
    EXPECT_EQ(digital("diUmsAbDirection"), 1u);
    step(10);  // 14.4 positions per tick: one turn
    const auto crossings = receiver_->seen.values();
    ASSERT_GE(crossings.size(), 3u);
    EXPECT_EQ(crossings[1], (Crossing{"USC_NeedleStopTop", false, 1}));
    EXPECT_EQ(crossings[2], (Crossing{"USC_NeedleStopTop", true, 1}));

    // Measured over 800 ms and published as the shaft's rpm.
    step(200);
    EXPECT_NEAR(speed_->getLastPublished(), 600, 3);
    // A few hundred mA while it turns.
    EXPECT_GT(mainDrive_->current().getLastCurrent(), 100);
    EXPECT_LT(mainDrive_->current().getLastCurrent(), 400);

    // Reverse: the change of direction again, then the windows are crossed backwards.
    setSpeed(-300);
    step(32);
    EXPECT_EQ(digital("diUmsAbDirection"), 0u);
    EXPECT_EQ(digital("diSpeed2"), 300u);
    step(30);
    EXPECT_EQ(receiver_->seen.values().back().direction, -1);
    setSpeed(0);
    step(2);
    EXPECT_EQ(digital("diSpeed2"), 0u);
    EXPECT_FALSE(trace.contains("zweimal Inwindow!"));
}

TEST_F(MachineTest, AnOverloadedMotorBlocksTheDriveAfterTheWarmUp) {
    testsupport::TraceCapture trace;
    setSpeed(1200);
    step(40);
    EXPECT_EQ(digital("diSpeed2"), 1200u);
    setItem("MainMotorOverload_In", 1);
    step(300);
    EXPECT_EQ(trace.count("Main Motor Blocked: Current overflow or Overheat"), 0);
    step(20);
    EXPECT_EQ(trace.count("Main Motor Blocked: Current overflow or Overheat"), 1);
    EXPECT_EQ(mainDrive_->current().getState(), CCurrentObserver::overCurrent);
}

TEST_F(MachineTest, AShaftStuckInTheHammerWindowIsHammeredAndThenDeclaredBlocked) {
    testsupport::TraceCapture trace;
    hammerTrace.source().setThreshold(TCSI::TL_INFO);
    auto* hammer = mainDrive_->drive().getHammerObserver();
    ASSERT_TRUE(hammer->isInUse());
    EXPECT_EQ(hammer->getState(), CHammerObserver::deactivated);
    setItem("HandwheelTurn_In", 60.0 / 144);
    EXPECT_EQ(position(), 60u);
    setItem("MainShaftBlocked_In", 1);
    setSpeed(300);
    step(31);  // the change of direction, then idle with the observation
    EXPECT_EQ(hammer->getState(), CHammerObserver::Idle);
    EXPECT_FALSE(trace.contains("start Hammer!"));
    step(5);  // the first check, 50 ms after the window was entered
    EXPECT_EQ(trace.count("start Hammer!"), 1);
    EXPECT_EQ(hammer->getState(), CHammerObserver::Hammer);
    // The brake pulses a 50 ms cycle: off for two ticks, on for three.
    std::vector<double> pulses;
    for (int i = 0; i < 10; ++i) {
        step(1);
        pulses.push_back(brake());
    }
    EXPECT_EQ(std::count(pulses.begin(), pulses.end(), 1.0), 6);
    EXPECT_TRUE(std::equal(pulses.begin(), pulses.begin() + 5, pulses.begin() + 5));
    step(282);
    EXPECT_FALSE(trace.contains("Main Motor Blocked"));
    step(10);
    EXPECT_EQ(trace.count("Main Motor Blocked: Blocked in Hammer Mode"), 1);
    EXPECT_EQ(trace.count("stop Hammer!"), 1);
    EXPECT_EQ(hammer->getState(), CHammerObserver::HammerTimeOut);
    EXPECT_EQ(brake(), 0.0);

    // Freed, the shaft leaves the window; stopping the drive ends the observation.
    setItem("MainShaftBlocked_In", 0);
    step(10);
    EXPECT_NE(hammer->getState(), CHammerObserver::HammerTimeOut);
    setSpeed(0);
    step(2);
    EXPECT_EQ(hammer->getState(), CHammerObserver::deactivated);
    EXPECT_EQ(trace.count("stop Observe"), 1);
    hammerTrace.source().resetThreshold();
}

TEST_F(MachineTest, AShaftTurningThroughTheHammerWindowIsNeverHammered) {
    testsupport::TraceCapture trace;
    setSpeed(300);
    step(200);
    EXPECT_FALSE(trace.contains("Hammer"));
    EXPECT_NE(mainDrive_->drive().getHammerObserver()->getState(), CHammerObserver::Hammer);
    // Below 100 rpm there is no observation at all.
    setSpeed(60);
    step(40);
    EXPECT_EQ(mainDrive_->drive().getHammerObserver()->getState(), CHammerObserver::deactivated);
}

}  // namespace ums_tests
