/*
 * Observes one or two models and answers each state as true when either model does; both are
 * exchanged for null at destruction.
 */
#include "uif/cuifcombinedvaluemodel.h"

namespace UIF {

CUIFCombinedValueModel::CUIFCombinedValueModel(CUIFValueModel* source, CUIFValueModel* second) {
    exchangeObserved(source_, source, static_cast<CUIFModelCB*>(this));
    exchangeObserved(second_, second, static_cast<CUIFModelCB*>(this));
}

CUIFCombinedValueModel::~CUIFCombinedValueModel() {
    exchangeObserved(source_, static_cast<CUIFValueModel*>(nullptr), static_cast<CUIFModelCB*>(this));
    exchangeObserved(second_, static_cast<CUIFValueModel*>(nullptr), static_cast<CUIFModelCB*>(this));
}

bool CUIFCombinedValueModel::isSelected() {
    return (source_ && source_->isSelected()) || (second_ && second_->isSelected());
}
bool CUIFCombinedValueModel::isEnabled() {
    return (source_ && source_->isEnabled()) || (second_ && second_->isEnabled());
}
bool CUIFCombinedValueModel::isActive() { return (source_ && source_->isActive()) || (second_ && second_->isActive()); }
bool CUIFCombinedValueModel::isVisible() {
    // Unlike the other states, a missing source counts as true here: with no models at all the
    // result is visible, but not selected, enabled or active.
    return (!source_ || source_->isVisible()) || (second_ && second_->isVisible());
}

}  // namespace UIF
