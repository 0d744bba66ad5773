#include "uicsrc/cuicsrcapp.h"

namespace UICSrc {

CUICSrcApp::CUICSrcApp(OMThread* thread, const char* className) : IUISubApp(thread, className) {}

CUICSrcApp::~CUICSrcApp() = default;

void CUICSrcApp::showMainWindow(int32_t runMode, int32_t subMode) {
    shownRunMode_ = runMode;
    shownSubMode_ = subMode;
}

void CUICSrcApp::onInitialize(UICI::CUIConfirmationTokenRef) {}

void CUICSrcApp::onDeinitialize(UICI::CUIConfirmationTokenRef) {}

}  // namespace UICSrc
