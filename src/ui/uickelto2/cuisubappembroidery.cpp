#include "uickelto2/cuisubappembroidery.h"

#include "uiceby/cuiactionebystitchout.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/uicebyproductlayout.h"
#include "uiceby/cuicebycontrol.h"
#include "uiceby/cuicebycontrolmodels.h"
#include "uicutil/cuiactioninvokesymmodefactory.h"
#include "uicutil/cuiactionselectvalue.h"
#include "uicutil/cuivfmactiondelegator.h"
#include "uickelto2/cuiwinembroidery.h"
#include "uickelto2/uikelto2keys.h"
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
    if (window_ != nullptr) window_->createWidgets(screenRoot());
}

void CUISubAppEmbroidery::enterSetup() {
    CUICEbyApp::enterSetup();
    if (actionDelegator() != nullptr) actionDelegator()->setEnabled(false);
}

void CUISubAppEmbroidery::exitSetup() {
    CUICEbyApp::exitSetup();
    if (actionDelegator() != nullptr) actionDelegator()->setEnabled(true);
}

void CUISubAppEmbroidery::onInitialize(UICI::CUIConfirmationTokenRef token) {
    UICEby::gEbyProductLayout = true;
    // The design pictures of the browser's 130-pixel tiles leave the tile's name above them clear.
    UICEby::CUICEbyCombinedDesign::setThumbnailSize(90, 90);
    UICUtil::CUIVFMActionDelegator* keys = actionDelegator();
    UICUtil::CUIActionInvokeSYMModeFactory* modes = modeFactory();
    if (keys != nullptr && modes != nullptr) {
        keys->setEnabled(true);
        keys->addAction(46, modes->createChangeMode(Keys::kSetupRunMode, Keys::kHomeSubMode));
        keys->addAction(18, modes->createChangeMode(Keys::kSetupRunMode, Keys::kIdleSubMode));
        keys->addAction(21, modes->createChangeMode(Keys::kSewingRunMode, Keys::kDefaultSubMode));
        if (getStitchOutAction() != nullptr) keys->addAction(32, getStitchOutAction());
        // The tutorial key toggles the embroidery tutorial only in the embroidery run mode itself.
        if (runMode() == Keys::kEmbroideryRunMode && getControl() != nullptr)
            keys->addAction(19, new UICUtil::CUIActionSelectValue(getControl()->getTutorialIsActiveModel(), 1.0f));
        // Embroidering the user's own design, the escape key returns to the mode it came from.
        if (subMode() == Keys::kUserEbyTestPatternSubMode || subMode() == Keys::kUserEmbroiderySubMode)
            keys->addAction(17, modes->createChangeToPreviousSystemMode());
    }
    container().initialize(token);
}

void CUISubAppEmbroidery::onDeinitialize(UICI::CUIConfirmationTokenRef token) {
    // The tree goes first, so that none of its timers outlives its widgets.
    if (window_ != nullptr) window_->releaseWidgets();
    container().deinitialize(token);
}

void CUISubAppEmbroidery::terminateChildren() {
    delete window_;
    window_ = nullptr;
    CUICEbyApp::terminateChildren();
}

}  // namespace UICKelto2
