#include "uicutil/cuiactionselectvalue.h"

#include "uif/cuifvaluemodel.h"

namespace UICUtil {

CUIActionSelectValue::CUIActionSelectValue(UIF::CUIFValueModel* model, float value) : value_(value), model_(model) {
    if (model_ != nullptr) model_->retain();
}

CUIActionSelectValue::~CUIActionSelectValue() {
    if (model_ != nullptr) model_->release();
}

void CUIActionSelectValue::performWithValue(float) {
    if (model_ != nullptr) model_->setValue(value_);
}

bool CUIActionSelectValue::create() {
    retain();
    return true;
}

void CUIActionSelectValue::terminate() { release(); }

}  // namespace UICUtil
