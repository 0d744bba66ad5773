/*
 * Holds a retained value model and a number fixed at construction, and writes that number on every
 * perform. A null model makes perform do nothing.
 */
#include "uif/cuifactionselectvalue.h"

#include "uif/cuifvaluemodel.h"

namespace UIF {

CUIFActionSelectValue::CUIFActionSelectValue(CUIFValueModel* model, float value) : value_(value) {
    exchangeRetained(model_, model);
}

CUIFActionSelectValue::~CUIFActionSelectValue() { exchangeRetained(model_, static_cast<CUIFValueModel*>(nullptr)); }

void CUIFActionSelectValue::perform(peg::PegThing*) {
    if (model_) model_->setValue(value_);
}

}  // namespace UIF
