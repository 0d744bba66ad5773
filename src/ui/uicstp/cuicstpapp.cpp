#include "uicstp/cuicstpapp.h"

#include "uici/cuithingcontainer.h"
#include "uicutil/cuiactioninvokesymmodefactory.h"
#include "uicutil/cuivfmactiondelegator.h"

namespace UICStp {

CUICStpApp::CUICStpApp(OMThread* thread, const char* className) : IUISubApp(thread, className) {}

CUICStpApp::~CUICStpApp() = default;

bool CUICStpApp::create() {
    actionDelegator_ = new UICUtil::CUIVFMActionDelegator(nullptr);
    container().add(actionDelegator_);
    modeFactory_ = new UICUtil::CUIActionInvokeSYMModeFactory();
    container().add(modeFactory_);
    return true;
}

void CUICStpApp::showMainWindow(int32_t runMode, int32_t subMode) {
    shownRunMode_ = runMode;
    shownSubMode_ = subMode;
}

void CUICStpApp::onInitialize(UICI::CUIConfirmationTokenRef) {}

void CUICStpApp::onDeinitialize(UICI::CUIConfirmationTokenRef) {}

void CUICStpApp::terminateChildren() {
    IUISubApp::terminateChildren();
    actionDelegator_ = nullptr;
    modeFactory_ = nullptr;
}

}  // namespace UICStp
