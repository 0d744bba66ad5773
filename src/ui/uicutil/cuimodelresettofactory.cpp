#include "uicutil/cuimodelresettofactory.h"

#include "uici/cuiactioncontainer.h"
#include "uici/cuithingcontainer.h"
#include "uicutil/cuiactionparamresetalltofactory.h"

namespace UICUtil {

CUIModelResetToFactory::CUIModelResetToFactory(int32_t scope, UICI::IUIAction* extraAction, PARI::IAppScope* extraScope)
    : scope_(scope), extraScope_(extraScope) {
    if (extraAction == nullptr) return;
    extraAction_ = extraAction;
    extraAction_->retain();
    actionContainer_ = new UICI::CUIActionContainer();
}

CUIModelResetToFactory::~CUIModelResetToFactory() {
    delete actionContainer_;
    if (resetAction_ != nullptr) resetAction_->release();
    if (extraAction_ != nullptr) extraAction_->release();
}

float CUIModelResetToFactory::value() {
    if (scope_ == 4) return 1.0f;
    if (scope_ == 8) return 0.0f;
    return 2.0f;
}

void CUIModelResetToFactory::setValue(float value) {
    // Truncated toward zero: [0, 1) sewing, [1, 2) embroidery, anything else (NaN too) both.
    scope_ = value > -1.0f && value < 1.0f ? 8 : value >= 1.0f && value < 2.0f ? 4 : 12;
    if (resetAction_ != nullptr) resetAction_->setScope(scope_);
    if (extraScope_ != nullptr) extraScope_->setScope(scope_);
    notifyObservers();
}

bool CUIModelResetToFactory::create() {
    retain();
    resetAction_ = new CUIActionParamResetAllToFactory(scope_);
    resetAction_->retain();
    if (extraScope_ != nullptr) extraScope_->setScope(scope_);
    if (actionContainer_ != nullptr) {
        actionContainer_->addAction(extraAction_);
        actionContainer_->addAction(resetAction_);
        actionContainer_->create();
        action_ = actionContainer_;
    } else {
        action_ = resetAction_;
    }
    container().add(resetAction_);
    return container().create();
}

void CUIModelResetToFactory::terminate() {
    container().terminate();
    if (actionContainer_ != nullptr) actionContainer_->terminate();  // its last release empties it
    if (resetAction_ != nullptr) resetAction_->release();
    resetAction_ = nullptr;
    action_ = nullptr;
    release();
}

}  // namespace UICUtil
