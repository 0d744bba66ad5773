#include "uicutil/iuiwinlist.h"

#include "fatal/assertionfailed.h"
#include "uicutil/cuiaudiooutputdevice.h"
#include "uicutil/uiwindialog.h"
#include "uif/cuifvaluemodel.h"

namespace UICUtil {

IUIWinList::IUIWinList(UIF::CUIFValueModel* list, const char* checkName) : list_(list) {
    TQX_CHECK_AS(list != nullptr, checkName);
    list_->retain();
    list_->addObserver(this);
}

IUIWinList::~IUIWinList() {
    close();
    list_->removeObserver(this);
    list_->release();
}

void IUIWinList::close() {
    if (!shown_) return;
    shown_ = false;
    UIF::CUIFPanel* root = root_;
    root_ = nullptr;
    closeDialog(root);
}

void IUIWinList::modelChanged() {
    const bool listed = list_->maximum() > 0;
    if (shown_ && !listed)
        close();
    else if (!shown_ && listed)
        show();
}

void IUIWinList::show() {
    if (shown_) return;
    CUIAudioOutputDevice::playFeedback(0);
    shown_ = true;
    root_ = createRootWidget();
    if (!openDialog(root_)) root_ = nullptr;
}

}  // namespace UICUtil
