/*
 * Observes the source model through this object's CUIFModelCB side from construction until the
 * destructor exchanges the source for null.
 */
#include "uif/cuifvaluedefaultmodel.h"

namespace UIF {

CUIFValueDefaultModel::CUIFValueDefaultModel(CUIFValueModel* source, float offset) : offset_(offset) {
    exchangeObserved(source_, source, static_cast<CUIFModelCB*>(this));
}

CUIFValueDefaultModel::~CUIFValueDefaultModel() {
    exchangeObserved(source_, static_cast<CUIFValueModel*>(nullptr), static_cast<CUIFModelCB*>(this));
}

}  // namespace UIF
