#include "uickelto2/cuisubappsewing.h"

#include "uicsew/cuicsewcontrol.h"
#include "uicutil/cuiactionalterparameter.h"
#include "uicutil/cuiactioninvokesymmodefactory.h"
#include "uicutil/cuivfmactiondelegator.h"
#include "uickelto2/cuiwinsewing.h"
#include "uickelto2/uikelto2keys.h"
#include "uickelto2/uikelto2screen.h"

namespace UICKelto2 {

CUISubAppSewing::CUISubAppSewing(OMThread* thread) : CUICSewApp(thread, "CUISubAppSewing") {}

CUISubAppSewing::~CUISubAppSewing() { delete window_; }

bool CUISubAppSewing::create() {
    if (!CUICSewApp::create()) return false;
    window_ = new CUIWinSewing(this);
    offsetDown_ = new UICUtil::CUIActionIncrementParameter(Keys::kSewOffsetX, -Keys::kOffsetStep);
    container().add(offsetDown_);
    offsetUp_ = new UICUtil::CUIActionIncrementParameter(Keys::kSewOffsetX, Keys::kOffsetStep);
    container().add(offsetUp_);
    return container().create();
}

void CUISubAppSewing::enterSetup() {
    CUICSewApp::enterSetup();
    if (actionDelegator() != nullptr) actionDelegator()->setEnabled(false);
}

void CUISubAppSewing::exitSetup() {
    CUICSewApp::exitSetup();
    if (actionDelegator() != nullptr) actionDelegator()->setEnabled(true);
}

void CUISubAppSewing::showMainWindow(int32_t runMode, int32_t subMode) {
    CUICSewApp::showMainWindow(runMode, subMode);
    if (control() != nullptr) control()->openDefaultCategory(UICSew::CUICSewControl::kPractical);
}

void CUISubAppSewing::onInitialize(UICI::CUIConfirmationTokenRef token) {
    CUICSewApp::onInitialize(token);
    if (window_ != nullptr) window_->show(screenRoot());
    bindKeys();
    container().initialize(token);
}

void CUISubAppSewing::onDeinitialize(UICI::CUIConfirmationTokenRef token) {
    CUICSewApp::onDeinitialize(token);
    container().deinitialize(token);
    if (window_ != nullptr) window_->close();
}

void CUISubAppSewing::bindKeys() {
    UICUtil::CUIVFMActionDelegator* keys = actionDelegator();
    UICUtil::CUIActionInvokeSYMModeFactory* modes = modeFactory();
    if (keys == nullptr || modes == nullptr) return;
    keys->setEnabled(true);
    keys->addRepeatableAction(6, 8, Keys::kOffsetRepeatMs, offsetDown_);
    keys->addRepeatableAction(7, 9, Keys::kOffsetRepeatMs, offsetUp_);
    keys->addAction(46, modes->createChangeMode(Keys::kSetupRunMode, Keys::kHomeSubMode));
    keys->addAction(18, modes->createChangeMode(Keys::kSetupRunMode, Keys::kIdleSubMode));
    keys->addAction(22, modes->createChangeMode(Keys::kEmbroideryRunMode, Keys::kDefaultSubMode));
    // Sewing over the user's own program, the escape key returns to the mode it came from.
    if (subMode() == Keys::kUserSewingSubMode) keys->addAction(17, modes->createChangeToPreviousSystemMode());
}

void CUISubAppSewing::terminateChildren() {
    delete window_;
    window_ = nullptr;
    CUICSewApp::terminateChildren();
}

}  // namespace UICKelto2
