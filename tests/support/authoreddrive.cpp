#include "support/authoreddrive.h"

#include "support/emulatedmachine.h"
#include "support/textstore.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "ums/ccurrentobserver.h"
#include "ums/cdrive.h"
#include "ums/cmanager2encoder.h"
#include "ums/cmintimemanager.h"
#include "ums/cpositioncontroller.h"
#include "ums/cwindowencodermanager.h"

namespace testsupport {

AuthoredDrive::AuthoredDrive(msgitest::Threads& threads, OMThread* thread, SYMI::IManagerCB& outcome, Options options)
    : threads_(threads), thread_(thread) {
    threads_.runOn(thread_, [&] { built_ = build(outcome, options); });
}

AuthoredDrive::~AuthoredDrive() {
    threads_.runOn(thread_, [&] {
        if (controller_) {
            minTime_->setPositionController(nullptr);
            drive_->setPositionController(nullptr);
            controller_.reset();
        }
        drive_.reset();
        current_.reset();
        if (minTime_) {
            windows_->setMinTimeCB(nullptr);
            for (const auto& [name, window] : windows_->getWindows()) window->setMinTimeCB(nullptr);
            minTime_.reset();
        }
        windows_.reset();
    });
}

::testing::AssertionResult AuthoredDrive::build(SYMI::IManagerCB& outcome, Options options) {
    auto token = [&] { return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)); };
    windows_ = std::make_unique<UMS::CWindowEncoderManager>(thread_);
    drive_ = std::make_unique<UMS::CDrive>(thread_);
    if (options.currentObserver) current_ = std::make_unique<UMS::CCurrentObserver>(drive_.get(), thread_);
    if (options.positionController) {
        controller_ = std::make_unique<UMS::CPositionController>(thread_);
        minTime_ = std::make_unique<UMS::CMinTimeManager>(thread_);
        controller_->setManager(windows_.get());
        controller_->setDrive(drive_.get());
        controller_->setMinTimeManager(minTime_.get());
        drive_->setPositionController(controller_.get());
        minTime_->setPositionController(controller_.get());
        windows_->setMinTimeCB(minTime_->getMinTimeCB());
    }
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
    if (controller_ && !loadText(authoredText("UMS_CPositionController1.xml"), *controller_))
        return ::testing::AssertionFailure() << "UMS_CPositionController1.xml";
    if (minTime_ && !loadText(authoredText("UMS_CMinTimeManager1.xml"), *minTime_))
        return ::testing::AssertionFailure() << "UMS_CMinTimeManager1.xml";
    drive_->initialize(token());
    windows_->initialize(token());
    if (current_) current_->initialize(token());
    if (controller_) controller_->initialize(token());
    if (!drive_->startBehavior()) return ::testing::AssertionFailure() << "the drive did not start";
    if (controller_ && !controller_->startBehavior())
        return ::testing::AssertionFailure() << "the position controller did not start";
    if (minTime_ && !minTime_->startBehavior())
        return ::testing::AssertionFailure() << "the minimum-time manager did not start";
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
