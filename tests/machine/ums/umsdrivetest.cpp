// The drive with its ramp and brake, and the current observer: the analog
// values, the change of direction, braking, ramps, brake pulses and the
// over-current block, on the drive's thread with a manual tick.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "ums/cbrakeobserver.h"
#include "ums/cbrakepwm.h"
#include "ums/ccurrentobserver.h"
#include "ums/cdrive.h"
#include "ums/cpowerevaluator.h"
#include "ums/cspeeddistancemanager.h"
#include "ums/cspeedmsghandler.h"
#include "ums/cspeedramp.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umstestsupport.h"

namespace ums_tests {

using namespace UMS;

namespace {

// The drive's defaults with a ceiling of 2000 rpm.
const char* kDrive =
    "<root><UMS_CDrive ID=\"1\" VERSION=\"0\"><MaxSpeed>2000 </MaxSpeed>"
    "<HammerObserver v=\"UMS_CHammerObserver\"></HammerObserver>"
    "<BrakeObserver v=\"UMS_CBrakeObserver\"></BrakeObserver></UMS_CDrive></root>";

class DriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        ums_ = threads_.thread("UMS", 13);
        user_ = threads_.thread("MAC", 25);
        IOPI::IIOPointMGR::setInstance(points_ = new IOPMgr::CIOPointMGR());
        points_->registerIOPoint("doMainMotorDirection", &direction_);
        points_->registerIOPoint("doMainMotorBrake", &brake_);
        points_->registerIOPoint("aoMainMotor", &motor_);
        points_->registerIOPoint("diSpeed2", &speed_);
        points_->registerIOPoint("doLowSpeedHighCurrent", &lowSpeed_);
        points_->registerIOPoint("aiMainMotorCurrent", &current_);
    }
    void TearDown() override {
        on([&] {
            observer_.reset();
            drive_.reset();
        });
        IOPI::IIOPointMGR::deleteInstance();
    }
    void on(testsupport::FunctionRef fn) { threads_.runOn(ums_, fn); }
    void startDrive(const std::string& text = kDrive) {
        on([&] {
            drive_ = std::make_unique<CDrive>(ums_);
            drive_->resolveRelations();
            ASSERT_TRUE(testsupport::loadText(text, *drive_));
            drive_->initialize(token());
            ASSERT_TRUE(drive_->startBehavior());
        });
    }
    SYMI::CConfirmationTokenPtr token() { return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome_)); }
    void setSpeed(int32_t speed, uint32_t ramp) {
        on([&] { drive_->setSpeed(speed, ramp); });
    }
    CDrive::EState state() { return drive_->getState(); }
    // From stopped to running at the speed: the change of direction first (300 ms).
    void runAt(int32_t speed) {
        setSpeed(speed, 0);
        threads_.advance(30);
        speed_.value = static_cast<uint32_t>(speed < 0 ? -speed : speed);
    }

    msgitest::Threads threads_;
    OMThread* ums_ = nullptr;
    OMThread* user_ = nullptr;
    IOPMgr::CIOPointMGR* points_ = nullptr;
    umstest::Output direction_, brake_, lowSpeed_;
    umstest::AnalogOutput motor_;
    umstest::Input speed_;
    umstest::AnalogInput current_;
    umstest::Outcome outcome_;
    std::unique_ptr<CDrive> drive_;
    std::unique_ptr<CCurrentObserver> observer_;
};

}  // namespace

TEST_F(DriveTest, SpeedsConvertToAnalogValuesInBothRanges) {
    startDrive();
    EXPECT_EQ(outcome_.failed, 0);
    EXPECT_EQ(direction_.value, 1u);  // prepared and set at initialisation
    struct Case {
        uint32_t speed, dac, lowSpeed;
    };
    const Case cases[] = {
        {10, 3068, 1},      // low range: 3070 - 2
        {55, 3070, 1},      // the 55-rpm value exactly
        {99, 3072, 1},      // 3070 + 2
        {0, 0, 1},          // 0 leaves the low-speed output as it is
        {100, 5500, 0},     // normal range: the low-speed output off again
        {1000, 52750, 0},   // (900 x 525 + 55000) / 10
        {3000, 105250, 0},  // converted as MaxSpeed 2000
    };
    on([&] {
        for (const Case& c : cases) {
            EXPECT_EQ(drive_->speedToDac(c.speed), c.dac) << c.speed;
            EXPECT_EQ(lowSpeed_.value, c.lowSpeed) << c.speed;
        }
    });
    // At 100 hundredths of an rpm per step the half step added before the division shows: below
    // 55 rpm the value is one step nearer the 55-rpm value than the plain quotient would give.
    on([&] { drive_.reset(); });
    startDrive(
        "<root><UMS_CDrive ID=\"1\" VERSION=\"0\"><MaxSpeed>2000 </MaxSpeed><RpmPerBit>100 </RpmPerBit>"
        "<HammerObserver v=\"UMS_CHammerObserver\"></HammerObserver>"
        "<BrakeObserver v=\"UMS_CBrakeObserver\"></BrakeObserver></UMS_CDrive></root>");
    const Case fine[] = {
        {1, 3017, 1},   // (-5400 + 50) / 100 = -53
        {10, 3026, 1},  // (-4500 + 50) / 100 = -44
        {54, 3070, 1},  // (-100 + 50) / 100 = 0
        {56, 3071, 1},  // (100 + 50) / 100 = 1
        {99, 3114, 1},  // (4400 + 50) / 100 = 44
    };
    on([&] {
        for (const Case& c : fine) EXPECT_EQ(drive_->speedToDac(c.speed), c.dac) << c.speed;
    });
    // A value above the output's range is written as its upper end.
    on([&] { drive_.reset(); });
    umstest::AnalogOutput small(4095);
    points_->unregisterIOPoint("aoMainMotor");
    points_->registerIOPoint("aoMainMotor", &small);
    startDrive();
    testsupport::TraceCapture trace;
    on([&] { drive_->setReferenceSpeed(1000); });
    EXPECT_EQ(small.value, 4095u);
    EXPECT_TRUE(trace.contains("Calculation Error valueDAC"));
    on([&] { drive_.reset(); });
}

TEST_F(DriveTest, TheFirstRequestChangesDirectionBeforeTheShaftTurns) {
    startDrive();
    EXPECT_EQ(state(), CDrive::stopped);
    setSpeed(0, 0);  // toStopDrive in stopped: nothing
    EXPECT_EQ(state(), CDrive::stopped);
    setSpeed(300, 0);
    EXPECT_EQ(state(), CDrive::preChangeDir);
    EXPECT_EQ(motor_.value, 0u);
    EXPECT_EQ(brake_.value, 0u);  // UseBrakeAtDirChange false
    threads_.advance(10);
    EXPECT_EQ(state(), CDrive::changeDir);
    EXPECT_EQ(brake_.value, 1u);
    threads_.advance(15);
    EXPECT_EQ(state(), CDrive::postChangeDir);
    EXPECT_EQ(brake_.value, 0u);
    threads_.advance(5);
    EXPECT_EQ(state(), CDrive::idle);
    EXPECT_EQ(motor_.value, 16000u);  // (200 x 525 + 55000) / 10
    EXPECT_EQ(direction_.value, 1u);

    // Reversing runs the sequence again; a stop during it ends it in stopped.
    setSpeed(-300, 0);
    EXPECT_EQ(state(), CDrive::preChangeDir);
    threads_.advance(10);
    EXPECT_EQ(direction_.value, 0u);
    setSpeed(0, 0);
    threads_.advance(20);
    EXPECT_EQ(state(), CDrive::stopped);
    EXPECT_EQ(motor_.value, 0u);
}

TEST_F(DriveTest, BrakesWhenTheSpeedMustFallAndRampsOtherwise) {
    startDrive();
    runAt(1000);
    // 950 is within the tolerance of 10 percent: no braking.
    setSpeed(950, 0);
    EXPECT_EQ(state(), CDrive::idle);
    setSpeed(1000, 0);
    setSpeed(500, 0);
    EXPECT_EQ(state(), CDrive::braking);
    EXPECT_EQ(brake_.value, 1u);
    EXPECT_EQ(motor_.value, drive_->speedToDac(500));
    threads_.advance(3);  // the shaft still turns at 1000
    EXPECT_EQ(state(), CDrive::braking);
    speed_.value = 540;  // within 500 + 50
    threads_.advance(1);
    EXPECT_EQ(state(), CDrive::idle);
    EXPECT_EQ(brake_.value, 0u);
    // With a ramp the speed falls without the brake.
    setSpeed(1000, 0);
    setSpeed(500, 20);
    EXPECT_EQ(state(), CDrive::idle);
    EXPECT_TRUE(drive_->getSpeedRamp()->isActive());
    // When the speed cannot be read, braking is left only by another event.
    speed_.readable = false;
    setSpeed(1000, 0);
    setSpeed(300, 0);
    threads_.advance(5);
    EXPECT_EQ(state(), CDrive::braking);
    // A stop writes 0 and keeps the brake on.
    setSpeed(0, 0);
    EXPECT_EQ(state(), CDrive::stopped);
    EXPECT_EQ(motor_.value, 0u);
    EXPECT_EQ(brake_.value, 1u);
}

TEST_F(DriveTest, TheRampStepsEvery20Ms) {
    startDrive();
    CSpeedRamp* ramp = drive_->getSpeedRamp();
    int32_t current = 0;
    on([&] { ramp->startRamp(0, 1000, 20); });
    EXPECT_EQ(drive_->getReferenceSpeed(), 120);
    threads_.advance(2);
    EXPECT_EQ(drive_->getReferenceSpeed(), 140);
    threads_.advance(84);
    EXPECT_EQ(drive_->getReferenceSpeed(), 980);
    EXPECT_TRUE(ramp->getCurrentSpeed(current));
    threads_.advance(2);  // 880 ms after the start
    EXPECT_EQ(drive_->getReferenceSpeed(), 1000);
    EXPECT_FALSE(ramp->getCurrentSpeed(current));

    on([&] { ramp->startRamp(1000, 50, 20); });  // target below 100: down to 0
    threads_.advance(200);
    EXPECT_EQ(drive_->getReferenceSpeed(), 0);
    EXPECT_FALSE(ramp->isActive());
    on([&] { ramp->startRamp(50, 80, 5); });  // both below 100: at once
    EXPECT_EQ(drive_->getReferenceSpeed(), 80);
    EXPECT_FALSE(ramp->isActive());
    on([&] { ramp->startRamp(300, 300, 10); });  // done at the first step
    EXPECT_EQ(drive_->getReferenceSpeed(), 300);
    EXPECT_FALSE(ramp->getCurrentSpeed(current));
}

TEST_F(DriveTest, BrakePulsesAndTheBrakeObserversWindow) {
    startDrive();
    CBrakePWM* pwm = drive_->getBrakePWM();
    brake_.history.clear();
    on([&] { pwm->start(50); });  // on 6 ticks, off 6 ticks
    threads_.advance(24);
    EXPECT_EQ(brake_.history, (std::vector<uint32_t>{1, 0, 1, 0, 1}));
    on([&] { pwm->stop(); });
    EXPECT_EQ(brake_.value, 0u);
    on([&] { pwm->start(100); });  // on until stopped, no timer
    threads_.advance(30);
    EXPECT_EQ(brake_.value, 1u);
    EXPECT_FALSE(pwm->isRunning());
    on([&] { pwm->stop(); });

    // A window of 2 s with 100 ms allowed; an out-of-range window is clamped.
    testsupport::TraceCapture trace;
    CBrakeObserver* observer = drive_->getBrakeObserver();
    on([&] {
        ASSERT_TRUE(
            testsupport::loadText("<root><UMS_CBrakeObserver ID=\"1\" VERSION=\"0\"><ObservingTimeS>5000 "
                                  "</ObservingTimeS></UMS_CBrakeObserver></root>",
                                  *observer));
        EXPECT_EQ(observer->getObservingTimeS(), 1000);
        ASSERT_TRUE(
            testsupport::loadText("<root><UMS_CBrakeObserver ID=\"1\" VERSION=\"0\"><MaxBrakeTimeMs>100 "
                                  "</MaxBrakeTimeMs><ObservingTimeS>2 </ObservingTimeS></UMS_CBrakeObserver></root>",
                                  *observer));
        observer->addBrakeTime(150);
    });
    EXPECT_TRUE(trace.contains("ObservingTimeS 5000"));
    threads_.advance(100);
    EXPECT_TRUE(observer->isOverheated());
    EXPECT_EQ(trace.count("Main Motor Blocked: Brake Overheat"), 1);
    // Every drive state repeats the block while it lasts.
    threads_.runOn(user_, [] { UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender().send(1); });
    threads_.drain();
    EXPECT_EQ(trace.count("Main Motor Blocked: Brake Overheat"), 2);
    threads_.advance(200);  // the slot has left the window
    EXPECT_FALSE(observer->isOverheated());
}

TEST_F(DriveTest, OverCurrentBeyondTheWarmUpBlocksUntilCooledDown) {
    startDrive();
    testsupport::TraceCapture trace;
    on([&] {
        observer_ = std::make_unique<CCurrentObserver>(drive_.get(), ums_);
        observer_->createPowerEvaluator();
        observer_->initialize(token());
    });
    EXPECT_TRUE(observer_->isSampling());
    // 1000 of 4095 at 3300 mV: 805 mV, 5787 mA, above 5200; 2916: about 0 mA.
    const int32_t over = 1000;
    const int32_t normal = 2916;
    // The sampling timer reads the same value meanwhile.
    auto sample = [&](int32_t raw) {
        current_.value = static_cast<uint32_t>(raw);
        on([&] { observer_->processCurrentSample(raw); });
    };
    sample(over);
    EXPECT_EQ(observer_->getState(), CCurrentObserver::warmUp);
    sample(normal);
    EXPECT_EQ(observer_->getState(), CCurrentObserver::idle);
    sample(over);
    threads_.advance(299);
    EXPECT_EQ(observer_->getState(), CCurrentObserver::warmUp);
    threads_.advance(1);
    EXPECT_EQ(observer_->getState(), CCurrentObserver::overCurrent);
    EXPECT_EQ(trace.count("Main Motor Blocked: Current overflow or Overheat"), 1);
    threads_.runOn(user_, [] { UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender().send(1); });
    threads_.drain();
    EXPECT_EQ(trace.count("Main Motor Blocked: Current overflow or Overheat"), 2);
    sample(normal);
    EXPECT_EQ(observer_->getState(), CCurrentObserver::coolDown);
    sample(over);
    EXPECT_EQ(observer_->getState(), CCurrentObserver::overCurrent);
    sample(normal);
    threads_.advance(600);
    EXPECT_EQ(observer_->getState(), CCurrentObserver::idle);

    // The average is published when it moved by more than 50 mA.
    on([&] {
        observer_.reset();
        observer_ = std::make_unique<CCurrentObserver>(drive_.get(), ums_);
        observer_->initialize(token());
    });
    sample(normal);  // one of ten: the empty ring pulls the average up
    EXPECT_EQ(observer_->getLastPublished(), -3746 * (2916 / 10 * 3300 / 4095) / 1000 + 8802);
    EXPECT_EQ(observer_->getLastCurrent(), -3746 * (2916 * 3300 / 4095) / 1000 + 8802);

    // Without its input the observer samples nothing; the rest runs.
    on([&] { observer_.reset(); });
    points_->unregisterIOPoint("aiMainMotorCurrent");
    trace.clear();
    on([&] {
        observer_ = std::make_unique<CCurrentObserver>(drive_.get(), ums_);
        observer_->initialize(token());
    });
    EXPECT_FALSE(observer_->isSampling());
    EXPECT_TRUE(trace.contains("current not sampled"));
    threads_.advance(20);
    EXPECT_EQ(outcome_.failed, 0);
}

TEST_F(DriveTest, PowerFromTheAveragedCurrentAndThePublishedSpeed) {
    std::unique_ptr<CPowerEvaluator> power;
    auto evaluate = [&](int32_t milliAmperes) {
        on([&] {
            power->restart(0);
            power->addCurrent(milliAmperes);
            power->evaluate();
        });
    };
    on([&] {
        power = std::make_unique<CPowerEvaluator>();
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender speed;
        speed.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(158, new PARI::CVariant(int32_t{600}))));
    });
    evaluate(1530);  // (0 + 1530) / 2 = 765 mA
    const double expected = 2 * 3.142 * 600 / 60 * 8.33 * (0.765 - 0.53) / 39.2;
    EXPECT_NEAR(power->getPower(), expected, 1e-9);
    on([&] { power->evaluate(); });  // a period without samples changes nothing
    EXPECT_NEAR(power->getPower(), expected, 1e-9);
    on([&] {
        ASSERT_TRUE(
            testsupport::loadText("<root><UMS_CPowerEvaluator ID=\"1\" VERSION=\"0\"><ConstantTorque>0 "
                                  "</ConstantTorque></UMS_CPowerEvaluator></root>",
                                  *power));
    });
    evaluate(1530);  // a torque constant of 0 is taken as 1
    EXPECT_NEAR(power->getPower(), expected * 39.2, 1e-9);
    on([&] { power.reset(); });
}

TEST(StoppingTable, AnswersTheEntryOfADistanceAndNoLimitBeyondTheTable) {
    CSpeedDistanceManager table;
    ASSERT_TRUE(
        testsupport::loadText("<root><UMS_CSpeedDistanceManager ID=\"1\" VERSION=\"0\"><MaxSpeed><e>10 </e><e>20 </e>"
                              "<e>140 </e></MaxSpeed></UMS_CSpeedDistanceManager></root>",
                              table));
    const struct {
        uint32_t distance;
        uint32_t speed;
    } cases[] = {
        {0, 10}, {1, 20}, {2, 140}, {3, CSpeedDistanceManager::kNoLimit}, {1000, CSpeedDistanceManager::kNoLimit}};
    for (const auto& c : cases) EXPECT_EQ(table.getMaxSpeed(c.distance), c.speed) << c.distance;
    // The authored table covers a whole turn with the flat approach speed.
    CSpeedDistanceManager authoredTable;
    const std::string text = testsupport::authoredText("UMS_CPositionController1.xml");
    const size_t from = text.find("<SpeedDistanceManager");
    const size_t to = text.find("</SpeedDistanceManager>");
    ASSERT_NE(std::string::npos, from);
    ASSERT_NE(std::string::npos, to);
    const std::string body = text.substr(text.find('>', from) + 1, to - text.find('>', from) - 1);
    ASSERT_TRUE(testsupport::loadText(
        "<root><UMS_CSpeedDistanceManager ID=\"1\" VERSION=\"0\">" + body + "</UMS_CSpeedDistanceManager></root>",
        authoredTable));
    EXPECT_EQ(authoredTable.getTable().size(), 144u);
    EXPECT_EQ(authoredTable.getMaxSpeed(143), 140u);
    EXPECT_EQ(authoredTable.getMaxSpeed(144), CSpeedDistanceManager::kNoLimit);
}

// A standstill is published also when the measurement before it was within
// the hysteresis of 0 (the shaft crept into its stop position).
TEST_F(DriveTest, TheSpeedIsPublishedWhenItMovedByMoreThanTwoRpmOrFellToZero) {
    std::unique_ptr<CSpeedMsgHandler> handler;
    on([&] { handler = std::make_unique<CSpeedMsgHandler>(ums_); });
    const struct {
        int32_t measured;
        int32_t published;
    } steps[] = {{2, 0},     {-2, 0},    {3, 3},     {5, 3}, {6, 6}, {4, 6}, {3, 3}, {1, 3},  {0, 0},
                 {600, 600}, {598, 600}, {597, 597}, {1, 1}, {0, 0}, {2, 0}, {0, 0}, {-1, 0}, {0, 0}};
    for (const auto& s : steps) {
        on([&] { handler->onSpeed(s.measured); });
        EXPECT_EQ(handler->getLastPublished(), s.published) << s.measured;
    }
    on([&] { handler.reset(); });
}

}  // namespace ums_tests
