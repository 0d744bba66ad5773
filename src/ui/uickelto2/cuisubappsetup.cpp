#include "uickelto2/cuisubappsetup.h"

#include "uici/cuithingcontainer.h"
#include "uicstp/cuiactionstpdeletepersonalsewingprogram.h"
#include "uicutil/cuiactioninvokesymmodefactory.h"
#include "uicutil/cuivfmactiondelegator.h"
#include "uickelto2/cuiactioncalibratetouch.h"
#include "uickelto2/cuiwinsetup.h"
#include "uickelto2/uikelto2screen.h"

namespace UICKelto2 {

CUISubAppSetup::CUISubAppSetup(OMThread* thread) : CUICStpApp(thread) {}

CUISubAppSetup::~CUISubAppSetup() { delete window_; }

bool CUISubAppSetup::create() {
    if (!CUICStpApp::create()) return false;
    window_ = new CUIWinSetup(this);
    calibrate_ = new CUIActionCalibrateTouch(nullptr);
    calibrate_->setParameters(&parameters());
    container().add(calibrate_);
    return container().create();
}

void CUISubAppSetup::showMainWindow(int32_t runMode, int32_t subMode) {
    CUICStpApp::showMainWindow(runMode, subMode);
    if (runMode == kCalibrationRunMode) {
        calibrate_->requestReturnToInitialMode();
        calibrate_->perform(nullptr);
        return;
    }
    // Without a screen (a UI without its kit) there is nothing to build into.
    if (screenRoot() != nullptr) window_->buildSetupScreen(screenRoot());
}

void CUISubAppSetup::onInitialize(UICI::CUIConfirmationTokenRef token) {
    UICStp::CUIActionStpDeletePersonalSewingProgram::setSetupInitialized(true);
    // Both keys that lead into setup lead back out of it.
    if (vfmActionDelegator() != nullptr && invokeSYMModeFactory() != nullptr)
        for (int32_t function : {46, 18})
            vfmActionDelegator()->addAction(function, invokeSYMModeFactory()->createPreviousMode());
    container().initialize(token);
}

void CUISubAppSetup::onDeinitialize(UICI::CUIConfirmationTokenRef token) {
    window_->releaseWidgets();
    container().deinitialize(token);
}

void CUISubAppSetup::terminateChildren() {
    delete window_;
    window_ = nullptr;
    CUICStpApp::terminateChildren();
}

}  // namespace UICKelto2
