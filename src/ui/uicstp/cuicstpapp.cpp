#include "uicstp/cuicstpapp.h"

#include "uici/cuithingcontainer.h"
#include "uicutil/cuiactioninvokesymmodefactory.h"
#include "uicutil/cuiactionparamapplyandsave.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uicutil/cuivfmactiondelegator.h"

namespace UICStp {

CUICStpApp::CUICStpApp(OMThread* thread, const char* className) : IUISubApp(thread, className) {}

CUICStpApp::~CUICStpApp() {
    if (modeCardModel_ != nullptr) modeCardModel_->release();
}

bool CUICStpApp::create() {
    actionDelegator_ = new UICUtil::CUIVFMActionDelegator(nullptr);
    container().add(actionDelegator_);
    modeFactory_ = new UICUtil::CUIActionInvokeSYMModeFactory();
    container().add(modeFactory_);
    applyAndSaveAction_ = new UICUtil::CUIActionParamApplyAndSave();
    container().add(applyAndSaveAction_);
    if (modeCardModel_ == nullptr) {
        modeCardModel_ = new UIF::CUIFDefaultValueModel();
        modeCardModel_->setMaximum(2);
        modeCardModel_->retain();
    }
    return true;
}

int32_t CUICStpApp::modeCardOf(int32_t subMode) {
    switch (subMode) {
        case 0:  // Default
        case 1:  // Idle
            return 0;
        case 22:  // AutomaticUpdateRestoreUserSettings
            return 1;
        case 160:  // Home
            return 2;
        default:
            return -1;
    }
}

void CUICStpApp::showMainWindow(int32_t runMode, int32_t subMode) {
    shownRunMode_ = runMode;
    shownSubMode_ = subMode;
    const int32_t card = modeCardOf(subMode);
    if (card >= 0 && modeCardModel_ != nullptr) modeCardModel_->setValue(static_cast<float>(card));
}

void CUICStpApp::onInitialize(UICI::CUIConfirmationTokenRef) {}

void CUICStpApp::onDeinitialize(UICI::CUIConfirmationTokenRef) {}

void CUICStpApp::terminateChildren() {
    IUISubApp::terminateChildren();
    actionDelegator_ = nullptr;
    modeFactory_ = nullptr;
    applyAndSaveAction_ = nullptr;
}

}  // namespace UICStp
