#include "support/authoreddrive.h"

#include "support/emulatedmachine.h"
#include "support/textstore.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "ums/ccurrentobserver.h"
#include "ums/cdrive.h"
#include "ums/cwindowencodermanager.h"

namespace testsupport {

AuthoredDrive::AuthoredDrive(msgitest::Threads& threads, OMThread* thread, SYMI::IManagerCB& outcome, Options options)
    : threads_(threads), thread_(thread) {
    threads_.runOn(thread_, [&] { built_ = build(outcome, options); });
}

AuthoredDrive::~AuthoredDrive() {
    threads_.runOn(thread_, [&] {
        drive_.reset();
        current_.reset();
        windows_.reset();
    });
}

::testing::AssertionResult AuthoredDrive::build(SYMI::IManagerCB& outcome, Options options) {
    auto token = [&] { return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)); };
    windows_ = std::make_unique<UMS::CWindowEncoderManager>(thread_);
    drive_ = std::make_unique<UMS::CDrive>(thread_);
    if (options.currentObserver) current_ = std::make_unique<UMS::CCurrentObserver>(drive_.get(), thread_);
    drive_->resolveRelations();
    if (current_) current_->createPowerEvaluator();
    if (!loadText(authoredText("UMS_CDrive1.xml"), *drive_)) return ::testing::AssertionFailure() << "UMS_CDrive1.xml";
    // The conversion takes the group SRC_CALIBRATION_SPEED; without the object
    // store its stored values stand in for it.
    if (options.speedConversion && !loadText(kDriveSpeedConversion, *drive_))
        return ::testing::AssertionFailure() << "the speed conversion";
    if (!loadText(authoredText("UMS_WindowEncoderManager1.xml"), *windows_))
        return ::testing::AssertionFailure() << "UMS_WindowEncoderManager1.xml";
    if (current_ && !loadText(authoredText("UMS_CCurrentObserverConfig1.xml"), *current_))
        return ::testing::AssertionFailure() << "UMS_CCurrentObserverConfig1.xml";
    drive_->initialize(token());
    windows_->initialize(token());
    if (current_) current_->initialize(token());
    if (!drive_->startBehavior()) return ::testing::AssertionFailure() << "the drive did not start";
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
