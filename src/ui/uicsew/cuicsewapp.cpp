#include "uicsew/cuicsewapp.h"

#include "uici/cuithingcontainer.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicutil/cuiactioninvokesymmodefactory.h"
#include "uicutil/cuivfmactiondelegator.h"

namespace UICSew {

CUICSewApp::CUICSewApp(OMThread* thread, const char* className) : IUISubApp(thread, className) {}

CUICSewApp::~CUICSewApp() = default;

bool CUICSewApp::create() {
    control_ = new CUICSewControl(nullptr);
    container().add(control_);
    actionDelegator_ = new UICUtil::CUIVFMActionDelegator(nullptr);
    container().add(actionDelegator_);
    modeFactory_ = new UICUtil::CUIActionInvokeSYMModeFactory();
    container().add(modeFactory_);
    return true;
}

void CUICSewApp::showMainWindow(int32_t runMode, int32_t subMode) {
    shownRunMode_ = runMode;
    shownSubMode_ = subMode;
}

void CUICSewApp::onInitialize(UICI::CUIConfirmationTokenRef) {}

void CUICSewApp::onDeinitialize(UICI::CUIConfirmationTokenRef) {}

void CUICSewApp::terminateChildren() {
    IUISubApp::terminateChildren();
    control_ = nullptr;
    actionDelegator_ = nullptr;
    modeFactory_ = nullptr;
}

}  // namespace UICSew
