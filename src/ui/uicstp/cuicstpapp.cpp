#include "uicstp/cuicstpapp.h"

namespace UICStp {

CUICStpApp::CUICStpApp(OMThread* thread, const char* className) : IUISubApp(thread, className) {}

CUICStpApp::~CUICStpApp() = default;

void CUICStpApp::showMainWindow(int32_t runMode, int32_t subMode) {
    shownRunMode_ = runMode;
    shownSubMode_ = subMode;
}

void CUICStpApp::onInitialize(UICI::CUIConfirmationTokenRef) {}

void CUICStpApp::onDeinitialize(UICI::CUIConfirmationTokenRef) {}

}  // namespace UICStp
