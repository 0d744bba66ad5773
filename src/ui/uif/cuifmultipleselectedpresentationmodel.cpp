/*
 * Joins two presentation models by a logical or: it observes both, and a flag query asks them
 * anew. Either may be null and then counts as false, so with both null the three flags are false.
 */
#include "uif/cuifmultipleselectedpresentationmodel.h"

namespace UIF {

CUIFMultipleSelectedPresentationModel::CUIFMultipleSelectedPresentationModel(CUIFPresentationModel* first,
                                                                             CUIFPresentationModel* second) {
    exchangeObserved(first_, first, static_cast<CUIFModelCB*>(this));
    exchangeObserved(second_, second, static_cast<CUIFModelCB*>(this));
}

// Models list their observers by plain pointer, so both have to drop this one before it goes.
CUIFMultipleSelectedPresentationModel::~CUIFMultipleSelectedPresentationModel() {
    exchangeObserved(first_, static_cast<CUIFPresentationModel*>(nullptr), static_cast<CUIFModelCB*>(this));
    exchangeObserved(second_, static_cast<CUIFPresentationModel*>(nullptr), static_cast<CUIFModelCB*>(this));
}

bool CUIFMultipleSelectedPresentationModel::isEnabled() {
    return (first_ && first_->isEnabled()) || (second_ && second_->isEnabled());
}
bool CUIFMultipleSelectedPresentationModel::isActive() {
    return (first_ && first_->isActive()) || (second_ && second_->isActive());
}
bool CUIFMultipleSelectedPresentationModel::isVisible() {
    return (first_ && first_->isVisible()) || (second_ && second_->isVisible());
}

}  // namespace UIF
