#pragma once
// The main drive of the authored emulated machine on a working thread of the
// test: the encoder windows, the drive and, when asked, the current observer
// and the position controller with its minimum-time manager, read from the
// authored working folder, initialised and started on the thread, and deleted
// there again.
#include <gtest/gtest.h>

#include <memory>

#include "support/threadrunner.h"

class OMThread;

namespace SYMI {
class IManagerCB;
}

namespace UMS {
class CCurrentObserver;
class CDrive;
class CMinTimeManager;
class CPositionController;
class CWindowEncoderManager;
}  // namespace UMS

namespace testsupport {

class AuthoredDrive {
public:
    struct Options {
        // The drive's speed conversion as the object store gives it, over the authored drive.
        bool speedConversion = false;
        // A current observer of the drive with its authored configuration.
        bool currentObserver = false;
        // The position controller, which carries out the move requests, and its
        // minimum-time manager (the condition set "UMS" and the upper shaft
        // security are asked as the machine asks them: the test answers).
        bool positionController = false;
    };

    // Builds and starts the drive on the thread; the confirmations of the
    // initialisations go to outcome.
    AuthoredDrive(msgitest::Threads& threads, OMThread* thread, SYMI::IManagerCB& outcome, Options options);
    // Deletes the position controller, the drive, the current observer, the
    // minimum-time manager and the windows on the thread, in that order.
    ~AuthoredDrive();
    AuthoredDrive(const AuthoredDrive&) = delete;
    AuthoredDrive& operator=(const AuthoredDrive&) = delete;

    // Success when every text was read whole and the drive's behaviour started.
    const ::testing::AssertionResult& built() const { return built_; }

    UMS::CDrive& drive() { return *drive_; }
    UMS::CWindowEncoderManager& windows() { return *windows_; }
    UMS::CCurrentObserver& current() { return *current_; }
    UMS::CPositionController& positionController() { return *controller_; }

private:
    ::testing::AssertionResult build(SYMI::IManagerCB& outcome, Options options);

    msgitest::Threads& threads_;
    OMThread* thread_;
    std::unique_ptr<UMS::CWindowEncoderManager> windows_;
    std::unique_ptr<UMS::CDrive> drive_;
    std::unique_ptr<UMS::CCurrentObserver> current_;
    std::unique_ptr<UMS::CMinTimeManager> minTime_;
    std::unique_ptr<UMS::CPositionController> controller_;
    ::testing::AssertionResult built_ = ::testing::AssertionFailure() << "not built";
};

}  // namespace testsupport
