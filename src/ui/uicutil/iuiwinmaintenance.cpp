#include "uicutil/iuiwinmaintenance.h"

#include "fatal/assertionfailed.h"
#include "uicutil/cuiaudiooutputdevice.h"
#include "uicutil/uiwindialog.h"

namespace UICUtil {

IUIWinMaintenance::IUIWinMaintenance(CUIModelMaintenance* model) : model_(model) {
    TQX_CHECK_AS(model != nullptr, "uicutil/iuiwinmaintenance");
    model_->retain();
    model_->addObserver(this);
}

IUIWinMaintenance::~IUIWinMaintenance() {
    close();
    model_->removeObserver(this);
    model_->release();
}

void IUIWinMaintenance::modelChanged() {
    if (shown_ && !model_->isReminderDue())
        close();
    else if (!shown_ && model_->isReminderDue())
        show();
}

void IUIWinMaintenance::close() {
    if (!shown_) return;
    shown_ = false;
    UIF::CUIFPanel* root = root_;
    root_ = nullptr;
    closeDialog(root);
}

void IUIWinMaintenance::show() {
    if (shown_) return;
    CUIAudioOutputDevice::playFeedback(0);
    shown_ = true;
    UIF::CUIFPanel* root = createRootWidget();
    root_ = root;
    showDialog(root);
    // The dialog and its tree are gone once the run returns, however it ended.
    if (root_ == root) {
        root_ = nullptr;
        shown_ = false;
    }
}

}  // namespace UICUtil
