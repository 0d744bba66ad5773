#include "uif/cuifselectedvaluemodel.h"

namespace UIF {

CUIFSelectedValueModel::CUIFSelectedValueModel(CUIFPresentationModel* source, bool useSelected)
    : useSelected_(useSelected) {
    exchangeObserved(source_, source, static_cast<CUIFModelCB*>(this));
}

CUIFSelectedValueModel::~CUIFSelectedValueModel() {
    exchangeObserved(source_, static_cast<CUIFPresentationModel*>(nullptr), static_cast<CUIFModelCB*>(this));
}

float CUIFSelectedValueModel::value() {
    if (!source_) return 0;
    return (useSelected_ ? source_->isSelected() : source_->isActive()) ? 1.0f : 0.0f;
}

}  // namespace UIF
