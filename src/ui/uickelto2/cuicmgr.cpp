/*
 * Passes the system's life-cycle steps to the one main application made in doCreateSubSystem.
 * Steps that carry a token either hand it on wrapped or, with no main application, answer it at
 * once as failed, so that the system is not left waiting. The pointer is null before creation and
 * again after doTerminate, which is why the steps test it.
 */
#include "uickelto2/cuicmgr.h"

#include "msbi/cmsgexception.h"
#include "uici/cuiconfirmationtoken.h"
#include "uickelto2/cuimainapp.h"
#include "uickelto2/uikelto2bus.h"
#include "uuii/iuuimgr.h"

namespace UICKelto2 {

namespace {
UICI::CUIConfirmationTokenRef wrap(SYMI::CConfirmationTokenPtr token) {
    return UICI::CUIConfirmationTokenRef(new UICI::CUIConfirmationToken(token, nullptr));
}
}  // namespace

UICI::IUIMainApp* CUICMGR::getMainApp() { return mainApp_; }

void CUICMGR::doCreateSubSystem() {
    mainApp_ = new CUIMainApp(nullptr);
    (void)mainApp_->create();
}

// Resolving fails while the UUI has no thread owner, since doInitialize takes the UI's thread from
// that owner.
bool CUICMGR::doResolveRelations() {
    if (UUII::getUuiThreadOwner() == nullptr) return false;
    return mainApp_ != nullptr && mainApp_->resolveRelations();
}

bool CUICMGR::doReadConfiguration() { return mainApp_ != nullptr && mainApp_->readConfiguration(); }

void CUICMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    UUII::IUUIMGR* uui = UUII::getUuiThreadOwner();
    OMThread* thread = uui != nullptr ? uui->findThread() : nullptr;
    // The thread is attached before initialize runs; a missing thread or a refused attachment
    // fails the token and nothing gets initialized.
    if (mainApp_ == nullptr || thread == nullptr || !mainApp_->attachThread(thread)) {
        token->confirmFailed();
        return;
    }
    mainApp_->initialize(wrap(token));
}

void CUICMGR::doPrepareModeChangeAndConfirm(SYMI::CConfirmationTokenPtr token) {
    if (mainApp_ == nullptr) {
        token->confirmFailed();
        return;
    }
    mainApp_->prepareModeChange(wrap(token));
}

void CUICMGR::onRunModeEntered(int32_t runMode, int32_t subMode, SYMI::CConfirmationTokenPtr token) {
    if (mainApp_ == nullptr) {
        token->confirmFailed();
        return;
    }
    mainApp_->enterRunMode(runMode, subMode, wrap(token));
}

void CUICMGR::doStart() {
    if (mainApp_ != nullptr) mainApp_->start();
}

void CUICMGR::doPrepareTerminate(SYMI::CConfirmationTokenPtr token) {
    if (mainApp_ == nullptr) {
        token->confirmFailed();
        return;
    }
    mainApp_->deinitialize(wrap(token));
}

void CUICMGR::doTerminate() {
    if (mainApp_ == nullptr) return;
    CUIMainApp* app = mainApp_;
    // Cleared before terminate, because the application ends itself there and the pointer would
    // dangle.
    mainApp_ = nullptr;
    app->terminate();
}

void CUICMGR::onFatalError() { sendBusMsg(new MSBI::CMsgException(-1, 2, kFatalText)); }

}  // namespace UICKelto2
