#include "uicsew/cuicsewapp.h"

namespace UICSew {

CUICSewApp::CUICSewApp(OMThread* thread, const char* className) : IUISubApp(thread, className) {}

CUICSewApp::~CUICSewApp() = default;

void CUICSewApp::showMainWindow(int32_t runMode, int32_t subMode) {
    shownRunMode_ = runMode;
    shownSubMode_ = subMode;
}

void CUICSewApp::onInitialize(UICI::CUIConfirmationTokenRef) {}

void CUICSewApp::onDeinitialize(UICI::CUIConfirmationTokenRef) {}

}  // namespace UICSew
