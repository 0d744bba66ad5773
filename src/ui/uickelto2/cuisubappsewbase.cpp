#include "uickelto2/cuisubappsewbase.h"

#include "uici/cuithingcontainer.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewwin.h"
#include "uicutil/cuiactionalterparameter.h"
#include "uicutil/cuivfmactiondelegator.h"
#include "uickelto2/uikelto2keys.h"

namespace UICKelto2 {

CUISubAppSewBase::CUISubAppSewBase(OMThread* thread, const char* className, int32_t defaultCategory)
    : CUICSewApp(thread, className), defaultCategory_(defaultCategory) {}

CUISubAppSewBase::~CUISubAppSewBase() { delete window_; }

bool CUISubAppSewBase::create() {
    if (!CUICSewApp::create()) return false;
    window_ = makeWindow();
    offsetDown_ = new UICUtil::CUIActionIncrementParameter(Keys::kSewOffsetX, -Keys::kOffsetStep);
    container().add(offsetDown_);
    offsetUp_ = new UICUtil::CUIActionIncrementParameter(Keys::kSewOffsetX, Keys::kOffsetStep);
    container().add(offsetUp_);
    return container().create();
}

void CUISubAppSewBase::enterSetup() {
    CUICSewApp::enterSetup();
    if (actionDelegator() != nullptr) actionDelegator()->setEnabled(false);
}

void CUISubAppSewBase::exitSetup() {
    CUICSewApp::exitSetup();
    if (actionDelegator() != nullptr) actionDelegator()->setEnabled(true);
}

void CUISubAppSewBase::showMainWindow(int32_t runMode, int32_t subMode) {
    CUICSewApp::showMainWindow(runMode, subMode);
    if (control() != nullptr) control()->openDefaultCategory(defaultCategory_);
}

void CUISubAppSewBase::onDeinitialize(UICI::CUIConfirmationTokenRef token) {
    CUICSewApp::onDeinitialize(token);
    container().deinitialize(token);
    if (window_ != nullptr) window_->close();
}

void CUISubAppSewBase::terminateChildren() {
    delete window_;
    window_ = nullptr;
    CUICSewApp::terminateChildren();
}

UICUtil::CUIVFMActionDelegator* CUISubAppSewBase::bindOffsetKeys() {
    UICUtil::CUIVFMActionDelegator* keys = actionDelegator();
    if (keys == nullptr || modeFactory() == nullptr) return nullptr;
    keys->setEnabled(true);
    keys->addRepeatableAction(6, 8, Keys::kOffsetRepeatMs, offsetDown_);
    keys->addRepeatableAction(7, 9, Keys::kOffsetRepeatMs, offsetUp_);
    return keys;
}

}  // namespace UICKelto2
