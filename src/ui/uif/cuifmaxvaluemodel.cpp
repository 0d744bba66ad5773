/*
 * Ties the model to its source: the constructor registers it as an observer, and the destructor
 * ends that registration.
 */
#include "uif/cuifmaxvaluemodel.h"

namespace UIF {

CUIFMaxValueModel::CUIFMaxValueModel(CUIFValueModel* source, float offset) : offset_(offset) {
    exchangeObserved(source_, source, static_cast<CUIFModelCB*>(this));
}

CUIFMaxValueModel::~CUIFMaxValueModel() {
    exchangeObserved(source_, static_cast<CUIFValueModel*>(nullptr), static_cast<CUIFModelCB*>(this));
}

}  // namespace UIF
