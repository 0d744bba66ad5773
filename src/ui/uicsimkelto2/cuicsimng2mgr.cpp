#include "uicsimkelto2/cuicsimng2mgr.h"

#include "symi/cmanagerinstance.h"
#include "uici/cuiconfirmationtoken.h"
#include "uicsim/cuisimulation.h"
#include "uicsimkelto2/cuiwinsimulation.h"
#include "uuii/iuuimgr.h"

namespace UICSimKelto2 {

namespace {
constinit SYMI::CManagerInstance<CUICSimNG2MGR> published{"uicsimkelto2/cuicsimng2mgr"};

UICI::CUIConfirmationTokenRef wrapped(SYMI::CConfirmationTokenPtr token) {
    return UICI::CUIConfirmationTokenRef(new UICI::CUIConfirmationToken(token, nullptr));
}

// The window and the sub-application stay for the rest of the run: the UI host may still ask the
// window while it ends, and the sub-application ends itself once terminated.
UICSim::CUISimulation* keptSimulation = nullptr;
CUIWinSimulation* keptWindow = nullptr;
}  // namespace

CUICSimNG2MGR::~CUICSimNG2MGR() = default;

void CUICSimNG2MGR::registerInstance(CUICSimNG2MGR* manager) { published.set(manager); }

CUICSimNG2MGR* CUICSimNG2MGR::instance() { return published.getAndRelate(); }

void CUICSimNG2MGR::clearInstance() { published.clear(); }

void CUICSimNG2MGR::doCreateSubSystem() {
    simulation_ = new UICSim::CUISimulation(nullptr);
    simulation_->create();
    window_ = new CUIWinSimulation(simulation_);
    keptSimulation = simulation_;
    keptWindow = window_;
}

bool CUICSimNG2MGR::doResolveRelations() {
    if (UUII::getUuiThreadOwner() == nullptr) return false;
    if (!simulation_->resolveRelations()) return false;
    return window_->registerWindowManager();
}

void CUICSimNG2MGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    UUII::IUUIMGR* host = UUII::getUuiThreadOwner();
    OMThread* thread = host != nullptr ? host->findThread() : nullptr;
    if (thread == nullptr || !simulation_->attachThread(thread)) {
        token->confirmFailed();
        return;
    }
    attached_ = true;
    simulation_->initialize(wrapped(token));
}

// A run ended before the initialise step: the sub-application has no thread to take the steps,
// and the token is released on return.
void CUICSimNG2MGR::doStart() {
    if (attached_) simulation_->start();
}

void CUICSimNG2MGR::doPrepareTerminate(SYMI::CConfirmationTokenPtr token) {
    if (attached_) simulation_->deinitialize(wrapped(token));
}

void CUICSimNG2MGR::doTerminate() {
    if (attached_) simulation_->terminate();
}

void CUICSimNG2MGR::onEmbroideryModeEntered(SYMI::CConfirmationTokenPtr) { send("EmbroideryModule", 1); }

void CUICSimNG2MGR::onSewingModeEntered(SYMI::CConfirmationTokenPtr) { send("EmbroideryModule", 0); }

}  // namespace UICSimKelto2
