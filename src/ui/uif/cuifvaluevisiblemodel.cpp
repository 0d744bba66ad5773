/*
 * Observes its source for the object's whole life; the source must not be null, as value and
 * isEnabled call it unchecked.
 */
#include "uif/cuifvaluevisiblemodel.h"

#include "fatal/assertionfailed.h"

namespace UIF {

CUIFValueVisibleModel::CUIFValueVisibleModel(CUIFPresentationModel* source) {
    TQX_CHECK(source != nullptr);
    exchangeObserved(source_, source, static_cast<CUIFModelCB*>(this));
}

CUIFValueVisibleModel::~CUIFValueVisibleModel() {
    exchangeObserved(source_, static_cast<CUIFPresentationModel*>(nullptr), static_cast<CUIFModelCB*>(this));
}

}  // namespace UIF
