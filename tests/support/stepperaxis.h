#pragma once
// What the tests of a stepper axis share: the authored emulated machine with
// the axis's stepper, the authored main drive with its encoder windows, a
// new IO-point manager, and the main drive's messages about its windows.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "support/authoreddrive.h"
#include "support/emulatedmachine.h"
#include "support/threadrunner.h"
#include "symi/imanagercb.h"
#include "umsi/cmsgumspositionsetminwindowtime.h"

class OMThread;

namespace testsupport {

// The text with the first `from` replaced by `to`; a text without it fails the test.
std::string replacedOnce(std::string text, const std::string& from, const std::string& to);

// A manager phase's confirmations, counted.
struct PhaseCount : SYMI::IManagerCB {
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    int done = 0;
    int failed = 0;
};

// The minimum window times the main drive is told for the windows whose names
// begin with the prefix.
class WindowMinTimes : public UMSI::CMsgUMSPositionSetMinWindowTime::CMsgUMSPositionSetMinWindowTimeReceiver {
public:
    explicit WindowMinTimes(std::string prefix) : prefix_(std::move(prefix)) {}
    void onMsgUMSPositionSetMinWindowTime(const UMSI::CMsgUMSPositionSetMinWindowTime& m) override;
    msgitest::Log<std::pair<std::string, uint32_t>> seen;

private:
    std::string prefix_;
};

// The fixture of an axis's tests: delivery open with the message timers,
// every message channel reset, a new IO-point manager, the authored emulated
// machine on "PFE" (the stored values of the main shaft's items and of the
// stepper forgotten) and the authored main drive on "UMS". A derived SetUp
// prepares what they read, calls this one and then makes the axis; a derived
// TearDown deletes the axis and then calls this one.
class StepperAxisTest : public ::testing::Test {
protected:
    explicit StepperAxisTest(std::string stepper, AuthoredDrive::Options drive = {})
        : stepper_(std::move(stepper)), driveOptions_(drive) {}
    void SetUp() override;
    // Deletes the drive and the machine, resets the channels and deletes the IO-point manager.
    void TearDown() override;

    // The hand wheel to the fraction of a turn, then ten ticks.
    void wheel(double turn);
    // One turn of the hand wheel in quarters.
    void turn();
    // The emulated stepper's position, 400 to its unit (an axis's half steps).
    double emulatedSteps() const;
    // Sends from the main drive's thread.
    template <class Sender, class... Args>
    void send(Args... args) {
        threads_.runOn(ums_, [&] {
            Sender sender;
            sender.send(args...);
        });
        threads_.drain();
    }

    msgitest::Threads threads_;
    OMThread* pfe_ = nullptr;
    OMThread* ums_ = nullptr;
    // The confirmations of the drive's initialisations.
    PhaseCount driveOutcome_;
    std::unique_ptr<EmulatedMachine> machine_;
    std::unique_ptr<AuthoredDrive> mainDrive_;

private:
    std::string stepper_;
    AuthoredDrive::Options driveOptions_;
};

}  // namespace testsupport
