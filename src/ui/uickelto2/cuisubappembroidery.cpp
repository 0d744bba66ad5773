#include "uickelto2/cuisubappembroidery.h"

#include "uickelto2/cuiwinembroidery.h"
#include "uickelto2/uikelto2screen.h"

namespace UICKelto2 {

CUISubAppEmbroidery::CUISubAppEmbroidery(OMThread* thread) : CUICEbyApp(thread, "CUISubAppEmbroidery") {}

CUISubAppEmbroidery::~CUISubAppEmbroidery() { delete window_; }

bool CUISubAppEmbroidery::create() {
    if (!CUICEbyApp::create()) return false;
    window_ = new CUIWinEmbroidery(this);
    return container().create();
}

void CUISubAppEmbroidery::showMainWindow(int32_t runMode, int32_t subMode) {
    CUICEbyApp::showMainWindow(runMode, subMode);
    if (window_ != nullptr) window_->show(screenRoot());
}

void CUISubAppEmbroidery::onInitialize(UICI::CUIConfirmationTokenRef token) { container().initialize(token); }

void CUISubAppEmbroidery::onDeinitialize(UICI::CUIConfirmationTokenRef token) {
    if (window_ != nullptr) window_->close();
    container().deinitialize(token);
}

void CUISubAppEmbroidery::terminateChildren() {
    delete window_;
    window_ = nullptr;
    CUICEbyApp::terminateChildren();
}

}  // namespace UICKelto2
