#include "uicutil/iuiwinexceptions.h"

#include "fatal/assertionfailed.h"
#include "uicutil/cuiaudiooutputdevice.h"
#include "uicutil/uiwindialog.h"

namespace UICUtil {

IUIWinExceptions::IUIWinExceptions(CUIModelExceptions* model) : model_(model), traceLog_(new CUITraceLog()) {
    TQX_CHECK_AS(model != nullptr, "uicutil/iuiwinexceptions");
    static_cast<UIF::CUIFValueModel*>(model_)->retain();
    model_->addObserver(this);
    traceLog_->create();
}

IUIWinExceptions::~IUIWinExceptions() {
    close();
    model_->removeObserver(this);
    static_cast<UIF::CUIFValueModel*>(model_)->release();
    traceLog_->terminate();
}

void IUIWinExceptions::close() {
    if (!shown_) return;
    shown_ = false;
    UIF::CUIFPanel* root = root_;
    root_ = nullptr;
    closeDialog(root);
}

void IUIWinExceptions::modelChanged() {
    const bool listed = model_->maximum() > 0;
    if (shown_ && !listed)
        close();
    else if (!shown_ && listed)
        show();
}

void IUIWinExceptions::show() {
    if (shown_) return;
    CUIAudioOutputDevice::playFeedback(0);
    shown_ = true;
    root_ = createRootWidget();
    if (!openDialog(root_)) root_ = nullptr;
}

}  // namespace UICUtil
