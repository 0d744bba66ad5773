/*
 * Owns the parts of the main drive and takes them through creation, wiring, configuration,
 * initialisation and teardown. The later phases dereference the parts without a check, so
 * doCreateSubSystem() has to come first. Wiring hands raw pointers from part to part while the
 * members here stay the owners, so teardown cuts such links before it deletes what they point to.
 * One instance is published through an atomic pointer and made known to the system manager.
 */
#include "ums/cuppermainshaftmgr.h"

#include <atomic>

#include "exmi/iexmmgr.h"
#include "fatal/assertionfailed.h"
#include "symi/isystemmgr.h"
#include "ums/ccurrentobserver.h"
#include "ums/cdrive.h"
#include "ums/cmanager2encoder.h"
#include "ums/cmintimemanager.h"
#include "ums/cmovetowindowfasthandler.h"
#include "ums/cpositioncontroller.h"
#include "ums/cspeedmsghandler.h"
#include "ums/cwindowencodermanager.h"

namespace UMS {

namespace {
std::atomic<CUpperMainShaftMGR*> gManager{nullptr};
}  // namespace

CUpperMainShaftMGR::CUpperMainShaftMGR() = default;
CUpperMainShaftMGR::~CUpperMainShaftMGR() = default;

void CUpperMainShaftMGR::registerInstance(CUpperMainShaftMGR* manager) {
    TQX_CHECK(manager != nullptr);
    CUpperMainShaftMGR* none = nullptr;
    // The exchange succeeds only while the slot is null, so of two racing calls just one can win.
    TQX_CHECK(gManager.compare_exchange_strong(none, manager));
    SYMI::ISystemMGR::instance()->registerSubSystem(manager);
}

void CUpperMainShaftMGR::doCreateSubSystem() {
    OMThread* thread = getThread();
    windowEncoderManager_ = std::make_unique<CWindowEncoderManager>(thread);
    positionController_ = std::make_unique<CPositionController>(thread);
    drive_ = std::make_unique<CDrive>(thread);
    minTimeManager_ = std::make_unique<CMinTimeManager>(thread);
    speedMsgHandler_ = std::make_unique<CSpeedMsgHandler>(thread);
    // Takes the raw pointer of the drive, which therefore has to exist already.
    currentObserver_ = std::make_unique<CCurrentObserver>(drive_.get(), thread);
    fastHandler_ = std::make_unique<CMoveToWindowFastHandler>();
}

bool CUpperMainShaftMGR::doResolveRelations() {
    positionController_->setManager(windowEncoderManager_.get());
    positionController_->setDrive(drive_.get());
    positionController_->setMinTimeManager(minTimeManager_.get());
    drive_->setPositionController(positionController_.get());
    minTimeManager_->setPositionController(positionController_.get());
    // Has to happen before the configuration is read, because create() gives each new window the
    // callback pointer held at that moment.
    windowEncoderManager_->setMinTimeCB(minTimeManager_->getMinTimeCB());
    windowEncoderManager_->resolveRelations();
    drive_->resolveRelations();
    currentObserver_->createPowerEvaluator();
    (void)EXMI::IExmMGR::instance();
    return true;
}

bool CUpperMainShaftMGR::doReadConfiguration() {
    // Every part is asked, whatever the earlier ones answered.
    const bool drive = drive_->readConfiguration();
    const bool windows = windowEncoderManager_->readConfiguration();
    const bool current = currentObserver_->readConfiguration();
    const bool position = positionController_->readConfiguration();
    const bool minTime = minTimeManager_->readConfiguration();
    return drive && windows && current && position && minTime;
}

void CUpperMainShaftMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    drive_->initialize(token);
    windowEncoderManager_->initialize(token);
    positionController_->initialize(token);
    currentObserver_->initialize(token);
    // A part that does not start is fatal, unlike a failed configuration, which is only reported
    // to the caller.
    TQX_CHECK(drive_->startBehavior());
    TQX_CHECK(positionController_->startBehavior());
    TQX_CHECK(minTimeManager_->startBehavior());
    speedMsgHandler_->start();
}

void CUpperMainShaftMGR::doTerminate() {
    // The windows still tell the minimum-time manager while they go.
    minTimeManager_->setPositionController(nullptr);
    drive_->setPositionController(nullptr);
    positionController_.reset();
    drive_.reset();
    speedMsgHandler_.reset();
    currentObserver_.reset();
    // The windows hold their own copies of this pointer, so both the manager's and theirs are
    // cleared before the minimum-time manager goes. A window losing its last callback later would
    // otherwise still call through it.
    windowEncoderManager_->setMinTimeCB(nullptr);
    for (const auto& [name, window] : windowEncoderManager_->getWindows()) window->setMinTimeCB(nullptr);
    minTimeManager_.reset();
    fastHandler_.reset();
    // Deleted after the loop above, which needs its window map.
    windowEncoderManager_.reset();
}

void CUpperMainShaftMGR::onFatalError() {
    // The pointer is null before creation and after teardown, and an error may come at either
    // time.
    if (positionController_) positionController_->onFatalError();
}

}  // namespace UMS
