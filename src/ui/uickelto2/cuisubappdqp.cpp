#include "uickelto2/cuisubappdqp.h"

#include "uickelto2/cuiwindqp.h"
#include "uickelto2/uikelto2screen.h"

namespace UICKelto2 {

CUISubAppDQP::CUISubAppDQP(OMThread* thread) : CUICSewApp(thread, "CUISubAppDQP") {}

CUISubAppDQP::~CUISubAppDQP() { delete window_; }

bool CUISubAppDQP::create() {
    if (!CUICSewApp::create()) return false;
    window_ = new CUIWinDQP(this);
    return container().create();
}

void CUISubAppDQP::onInitialize(UICI::CUIConfirmationTokenRef token) {
    CUICSewApp::onInitialize(token);
    if (window_ != nullptr) window_->show(screenRoot());
    container().initialize(token);
}

void CUISubAppDQP::onDeinitialize(UICI::CUIConfirmationTokenRef token) {
    CUICSewApp::onDeinitialize(token);
    container().deinitialize(token);
    if (window_ != nullptr) window_->close();
}

void CUISubAppDQP::terminateChildren() {
    delete window_;
    window_ = nullptr;
    CUICSewApp::terminateChildren();
}

}  // namespace UICKelto2
