/*
 * Copies one value model's value into another when performed. The source is read at that moment,
 * not at construction, so the target gets the current value. Both models are retained until
 * destruction.
 */
#include "uif/cuifactionselectvaluefrommodel.h"

#include "uif/cuifvaluemodel.h"

namespace UIF {

CUIFActionSelectValueFromModel::CUIFActionSelectValueFromModel(CUIFValueModel* target, CUIFValueModel* source) {
    exchangeRetained(target_, target);
    exchangeRetained(source_, source);
}

CUIFActionSelectValueFromModel::~CUIFActionSelectValueFromModel() {
    exchangeRetained(target_, static_cast<CUIFValueModel*>(nullptr));
    exchangeRetained(source_, static_cast<CUIFValueModel*>(nullptr));
}

void CUIFActionSelectValueFromModel::perform(peg::PegThing*) {
    if (target_ && source_) target_->setValue(source_->value());
}

}  // namespace UIF
