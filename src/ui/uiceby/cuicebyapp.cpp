#include "uiceby/cuicebyapp.h"

#include "uici/cuithingcontainer.h"
#include "uicutil/cuiactioninvokesymmodefactory.h"
#include "uicutil/cuivfmactiondelegator.h"

namespace UICEby {

CUICEbyApp::CUICEbyApp(OMThread* thread, const char* className) : IUISubApp(thread, className) {}

CUICEbyApp::~CUICEbyApp() = default;

bool CUICEbyApp::create() {
    actionDelegator_ = new UICUtil::CUIVFMActionDelegator(nullptr);
    container().add(actionDelegator_);
    modeFactory_ = new UICUtil::CUIActionInvokeSYMModeFactory();
    container().add(modeFactory_);
    return true;
}

void CUICEbyApp::showMainWindow(int32_t runMode, int32_t subMode) {
    shownRunMode_ = runMode;
    shownSubMode_ = subMode;
}

void CUICEbyApp::onInitialize(UICI::CUIConfirmationTokenRef) {}

void CUICEbyApp::onDeinitialize(UICI::CUIConfirmationTokenRef) {}

void CUICEbyApp::terminateChildren() {
    IUISubApp::terminateChildren();
    actionDelegator_ = nullptr;
    modeFactory_ = nullptr;
}

}  // namespace UICEby
