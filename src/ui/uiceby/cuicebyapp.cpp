#include "uiceby/cuicebyapp.h"

#include "uepi/iuepmgr.h"
#include "uici/cuithingcontainer.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebythreadbrand.h"
#include "uicutil/cuiactioninvokesymmodefactory.h"
#include "uicutil/cuivfmactiondelegator.h"

namespace UICEby {

CUICEbyApp::CUICEbyApp(OMThread* thread, const char* className) : IUISubApp(thread, className) {}

CUICEbyApp::~CUICEbyApp() {
    // The thread charts leave the design's observers before it goes.
    if (combinedDesign_ != nullptr) terminateChildren();
}

bool CUICEbyApp::create() {
    combinedDesign_ = new CUICEbyCombinedDesign();
    container().add(combinedDesign_);
    if (UEPI::IUepMGR::getInstance() != nullptr) combinedDesign_->isStarted();
    threadBrand_ = new CUICEbyThreadBrand(combinedDesign_);
    container().add(threadBrand_);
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
    threadBrand_ = nullptr;  // deleted itself
    delete combinedDesign_;
    combinedDesign_ = nullptr;
}

}  // namespace UICEby
