#include "ums/cuppermainshaftmgr.h"

#include <atomic>

#include "exmi/iexmmgr.h"
#include "fatal/assertionfailed.h"
#include "symi/isystemmgr.h"
#include "ums/ccurrentobserver.h"
#include "ums/cdrive.h"
#include "ums/cspeedmsghandler.h"
#include "ums/cwindowencodermanager.h"

namespace UMS {

namespace {
std::atomic<CUpperMainShaftMGR*> gInstance{nullptr};
}  // namespace

CUpperMainShaftMGR::CUpperMainShaftMGR() = default;
CUpperMainShaftMGR::~CUpperMainShaftMGR() = default;

void CUpperMainShaftMGR::registerInstance(CUpperMainShaftMGR* manager) {
    TQX_CHECK(manager != nullptr);
    CUpperMainShaftMGR* none = nullptr;
    TQX_CHECK(gInstance.compare_exchange_strong(none, manager));
    SYMI::ISystemMGR::instance()->registerSubSystem(manager);
}

void CUpperMainShaftMGR::doCreateSubSystem() {
    OMThread* thread = getThread();
    windowEncoderManager_ = std::make_unique<CWindowEncoderManager>(thread);
    drive_ = std::make_unique<CDrive>(thread);
    speedMsgHandler_ = std::make_unique<CSpeedMsgHandler>(thread);
    currentObserver_ = std::make_unique<CCurrentObserver>(drive_.get(), thread);
}

bool CUpperMainShaftMGR::doResolveRelations() {
    // The position controller and the minimum-time manager join here; until
    // then the windows have no minimum-time callback.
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
    return drive && windows && current;
}

void CUpperMainShaftMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    drive_->initialize(token);
    windowEncoderManager_->initialize(token);
    currentObserver_->initialize(token);
    TQX_CHECK(drive_->startBehavior());
    speedMsgHandler_->start();
}

void CUpperMainShaftMGR::doTerminate() {
    drive_.reset();
    speedMsgHandler_.reset();
    currentObserver_.reset();
    windowEncoderManager_.reset();
}

}  // namespace UMS
