#include "uicutil/iuiwinbobbinwinderspeed.h"

#include "fatal/assertionfailed.h"
#include "uici/cuiparameters.h"
#include "uicutil/cuiaudiooutputdevice.h"
#include "uicutil/uiwindialog.h"

namespace UICUtil {

IUIWinBobbinWinderSpeed::IUIWinBobbinWinderSpeed(CUIModelBobbinWinderSpeed* model) : model_(model) {
    TQX_CHECK_AS(model != nullptr, "uicutil/iuiwinbobbinwinderspeed");
    static_cast<UIF::CUIFValueModel*>(model_)->retain();
    model_->addObserver(this);
}

IUIWinBobbinWinderSpeed::~IUIWinBobbinWinderSpeed() {
    close();
    model_->removeObserver(this);
    static_cast<UIF::CUIFValueModel*>(model_)->release();
}

void IUIWinBobbinWinderSpeed::close() {
    if (!shown_) return;
    shown_ = false;
    UIF::CUIFPanel* root = root_;
    root_ = nullptr;
    closeDialog(root);
}

// An open window stays as it is while the winder stays on: one tree, hidden
// (and the settings saved) once, when the winder goes off or the user closes it.
void IUIWinBobbinWinderSpeed::modelChanged() {
    if (model_->isActivated())
        show();
    else
        close();
}

void IUIWinBobbinWinderSpeed::show() {
    if (shown_) return;
    CUIAudioOutputDevice::playFeedback(0);
    shown_ = true;
    root_ = createRootWidget();
    if (!openDialog(root_)) root_ = nullptr;
}

UICI::CUIParamAdapter* IUIWinBobbinWinderSpeed::parameterAdapter(int32_t number) {
    if (model_->parameters() == nullptr) return IUIWinAdapter::parameterAdapter(number);
    return model_->parameters()->adapter(number);
}

}  // namespace UICUtil
