/*
 * Opens the window when the model's maximum rises above 0 and closes it when the maximum falls
 * back to 0. The model is retained and observed from construction to destruction, and its change
 * notifications drive modelChanged().
 */
#include "uicutil/iuiwinviolatedconditions.h"

#include "fatal/assertionfailed.h"
#include "uicutil/cuiaudiooutputdevice.h"
#include "uicutil/uiwindialog.h"

namespace UICUtil {

IUIWinViolatedConditions::IUIWinViolatedConditions(CUIModelViolatedConditions* model) : model_(model) {
    TQX_CHECK_AS(model != nullptr, "uicutil/iuiwinviolatedconditions");
    static_cast<UIF::CUIFValueModel*>(model_)->retain();
    model_->addObserver(this);
}

IUIWinViolatedConditions::~IUIWinViolatedConditions() {
    close();
    model_->removeObserver(this);
    static_cast<UIF::CUIFValueModel*>(model_)->release();
}

void IUIWinViolatedConditions::close() {
    if (!shown_) return;
    shown_ = false;
    UIF::CUIFPanel* root = root_;
    root_ = nullptr;
    closeDialog(root);
}

void IUIWinViolatedConditions::modelChanged() {
    // Going from 2 conditions to 3 changes neither branch, so an open window stays as it is.
    const bool listed = model_->maximum() > 0;
    if (shown_ && !listed)
        close();
    else if (!shown_ && listed)
        show();
}

void IUIWinViolatedConditions::show() {
    if (shown_) return;
    // Comes after the shown_ check, so the feedback plays once per opening and not for each
    // further condition.
    CUIAudioOutputDevice::playFeedback(0);
    shown_ = true;
    root_ = createRootWidget();
    if (!openDialog(root_)) root_ = nullptr;
}

}  // namespace UICUtil
