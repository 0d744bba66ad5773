/*
 * Sets up an emulated machine and a main drive for stepper tests, and turns the hand wheel by
 * setting an input and stepping the machine. SetUp opens delivery and timers, then installs the
 * IO-point manager, then builds the machine and the drive; TearDown undoes the last three in
 * reverse order.
 */
#include "support/stepperaxis.h"

#include <vector>

#include "iopi/iiopointmgr.h"
#include "iopi/iopiregistration.h"
#include "iopi/istepper.h"
#include "iopmgr/ciopointmgr.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "pfe/cstepperoutputpoint.h"

namespace testsupport {

std::string replacedOnce(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // A missing text is reported without stopping the test, and the input comes back unchanged.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

void WindowMinTimes::onMsgUMSPositionSetMinWindowTime(const UMSI::CMsgUMSPositionSetMinWindowTime& m) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (m.getWindowName().rfind(prefix_, 0) == 0) seen.add({m.getWindowName(), m.getMinTimeUs()});
}

void StepperAxisTest::SetUp() {
    static const bool registered = [] {
        IOPI::registerCreators();  // the ramp strategies
        return true;
    }();
    (void)registered;
    MSGI::IMsgChannel::startDelivery();
    MSGI::CMsgTimer::initTimers();
    IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
    pfe_ = threads_.thread("PFE", 15);
    ums_ = threads_.thread("UMS", 13);
    machine_ =
        std::make_unique<EmulatedMachine>(threads_, pfe_,
                                          std::vector<std::string>{"MainShaftRotor", "HandwheelTurn_In", "aoMainMotor",
                                                                   "doMainMotorDirection", stepper_});
    mainDrive_ = std::make_unique<AuthoredDrive>(threads_, ums_, driveOutcome_, driveOptions_);
    ASSERT_TRUE(mainDrive_->built());
}

void StepperAxisTest::TearDown() {
    mainDrive_.reset();
    // Drained while the machine still exists, before its removal.
    threads_.drain();
    machine_.reset();
    IOPI::IIOPointMGR::deleteInstance();
}

void StepperAxisTest::wheel(double turn) {
    machine_->setItem("HandwheelTurn_In", turn);
    machine_->step(10);
}

void StepperAxisTest::turn() {
    // The last quarter is 0.0, the wheel's full turn back at its start; the four moves take 40
    // ticks.
    for (double t : {0.25, 0.5, 0.75, 0.0}) wheel(t);
}

double StepperAxisTest::emulatedSteps() const {
    auto* stepper = dynamic_cast<PFE::CStepperOutputPoint*>(
        IOPI::IStepper::fromIOPoint(IOPI::IIOPointMGR::getInstance()->getIOPoint(stepper_)));
    // A position of 0.5 gives 200 steps. The named point must be a CStepperOutputPoint, as the
    // cast's result is used directly.
    return stepper->getPosition() * 400.0;
}

}  // namespace testsupport
