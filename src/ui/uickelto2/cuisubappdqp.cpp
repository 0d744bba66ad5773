#include "uickelto2/cuisubappdqp.h"

#include "uicsew/cuiactionsewclearstitchsettings.h"
#include "uicsew/cuiactionsewrewindtostart.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicutil/cuiactionalterparameter.h"
#include "uicutil/cuiactioninvokesymmodefactory.h"
#include "uicutil/cuiactionselectvalue.h"
#include "uicutil/cuivfmactiondelegator.h"
#include "uickelto2/cuiwindqp.h"
#include "uickelto2/uikelto2keys.h"
#include "uickelto2/uikelto2screen.h"
#include "uickelto2/uikelto2sewsettings.h"

namespace UICKelto2 {

CUISubAppDQP::CUISubAppDQP(OMThread* thread) : CUICSewApp(thread, "CUISubAppDQP") {}

CUISubAppDQP::~CUISubAppDQP() { delete window_; }

bool CUISubAppDQP::create() {
    if (!CUICSewApp::create()) return false;
    window_ = new CUIWinDQP(this);
    offsetDown_ = new UICUtil::CUIActionIncrementParameter(Keys::kSewOffsetX, -Keys::kOffsetStep);
    container().add(offsetDown_);
    offsetUp_ = new UICUtil::CUIActionIncrementParameter(Keys::kSewOffsetX, Keys::kOffsetStep);
    container().add(offsetUp_);
    return container().create();
}

void CUISubAppDQP::enterSetup() {
    CUICSewApp::enterSetup();
    if (actionDelegator() != nullptr) actionDelegator()->setEnabled(false);
}

void CUISubAppDQP::exitSetup() {
    CUICSewApp::exitSetup();
    if (actionDelegator() != nullptr) actionDelegator()->setEnabled(true);
}

void CUISubAppDQP::showMainWindow(int32_t runMode, int32_t subMode) {
    CUICSewApp::showMainWindow(runMode, subMode);
    if (control() != nullptr) control()->openDefaultCategory(UICSew::CUICSewControl::kDQP);
}

void CUISubAppDQP::onInitialize(UICI::CUIConfirmationTokenRef token) {
    CUICSewApp::onInitialize(token);
    writeSewDisplaySettings(kStitchRegulatorCombinationWidth);
    if (window_ != nullptr && screenRoot() != nullptr) window_->createWidgets(screenRoot());
    bindKeys();
    container().initialize(token);
}

void CUISubAppDQP::onDeinitialize(UICI::CUIConfirmationTokenRef token) {
    CUICSewApp::onDeinitialize(token);
    container().deinitialize(token);
    if (window_ != nullptr) window_->releaseWidgets();
}

void CUISubAppDQP::bindKeys() {
    UICUtil::CUIVFMActionDelegator* keys = actionDelegator();
    UICUtil::CUIActionInvokeSYMModeFactory* modes = modeFactory();
    if (keys == nullptr || modes == nullptr) return;
    keys->setEnabled(true);
    keys->addRepeatableAction(6, 8, Keys::kOffsetRepeatMs, offsetDown_);
    keys->addRepeatableAction(7, 9, Keys::kOffsetRepeatMs, offsetUp_);
    // In its own run mode the escape key clears the stitch settings, elsewhere it returns to the
    // mode it came from.
    if (runMode() == Keys::kStitchRegulatorRunMode)
        keys->addAction(17, clearStitchSettingsAction());
    else
        keys->addAction(17, modes->createChangeToPreviousSystemMode());
    keys->addAction(18, modes->createChangeMode(Keys::kSetupRunMode, Keys::kIdleSubMode));
    keys->addAction(16, rewindToStartAction());
    if (UICSew::CUICSewControl* sewing = control()) {
        keys->addAction(19, new UICUtil::CUIActionSelectValue(sewing->tutorialIsActiveModel(), 1.0f));
        // Every category key opens the stitch regulator's own patterns.
        for (int32_t function = 23; function <= 27; ++function)
            keys->addAction(function, sewing->createCategoryAction(UICSew::CUICSewControl::kDQP));
    }
}

void CUISubAppDQP::terminateChildren() {
    delete window_;
    window_ = nullptr;
    CUICSewApp::terminateChildren();
}

}  // namespace UICKelto2
