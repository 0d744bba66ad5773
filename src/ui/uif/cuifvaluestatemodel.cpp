/*
 * Registers this object with both sources, so that a change of either reaches its observers
 * through modelChanged; neither may be null, since the forwarding methods use them unchecked.
 */
#include "uif/cuifvaluestatemodel.h"

#include "fatal/assertionfailed.h"

namespace UIF {

CUIFValueStateModel::CUIFValueStateModel(CUIFValueModel* valueSource, CUIFPresentationModel* stateSource) {
    TQX_CHECK(valueSource != nullptr && stateSource != nullptr);
    exchangeObserved(value_, valueSource, static_cast<CUIFModelCB*>(this));
    exchangeObserved(state_, stateSource, static_cast<CUIFModelCB*>(this));
}

CUIFValueStateModel::~CUIFValueStateModel() {
    exchangeObserved(value_, static_cast<CUIFValueModel*>(nullptr), static_cast<CUIFModelCB*>(this));
    exchangeObserved(state_, static_cast<CUIFPresentationModel*>(nullptr), static_cast<CUIFModelCB*>(this));
}

}  // namespace UIF
