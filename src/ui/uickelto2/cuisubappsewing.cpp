#include "uickelto2/cuisubappsewing.h"

#include "uickelto2/cuiwinsewing.h"
#include "uickelto2/uikelto2screen.h"

namespace UICKelto2 {

CUISubAppSewing::CUISubAppSewing(OMThread* thread) : CUICSewApp(thread, "CUISubAppSewing") {}

CUISubAppSewing::~CUISubAppSewing() { delete window_; }

bool CUISubAppSewing::create() {
    if (!CUICSewApp::create()) return false;
    window_ = new CUIWinSewing(this);
    return container().create();
}

void CUISubAppSewing::onInitialize(UICI::CUIConfirmationTokenRef token) {
    CUICSewApp::onInitialize(token);
    if (window_ != nullptr) window_->show(screenRoot());
    container().initialize(token);
}

void CUISubAppSewing::onDeinitialize(UICI::CUIConfirmationTokenRef token) {
    CUICSewApp::onDeinitialize(token);
    container().deinitialize(token);
    if (window_ != nullptr) window_->close();
}

void CUISubAppSewing::terminateChildren() {
    delete window_;
    window_ = nullptr;
    CUICSewApp::terminateChildren();
}

}  // namespace UICKelto2
