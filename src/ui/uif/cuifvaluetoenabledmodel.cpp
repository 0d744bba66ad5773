/*
 * Works out both flags from the source at each call; a null source is allowed and gives disabled
 * and invisible.
 */
#include "uif/cuifvaluetoenabledmodel.h"

#include "fatal/assertionfailed.h"
#include "uif/cuifvaluemodel.h"

namespace UIF {

CUIFValueToEnabledModel::CUIFValueToEnabledModel(CUIFValueModel* valueSource, int32_t comparison, float comparedValue)
    : compared_(comparedValue), comparison_(comparison) {
    exchangeObserved(source_, valueSource, static_cast<CUIFModelCB*>(this));
}

CUIFValueToEnabledModel::~CUIFValueToEnabledModel() {
    exchangeObserved(source_, static_cast<CUIFValueModel*>(nullptr), static_cast<CUIFModelCB*>(this));
}

bool CUIFValueToEnabledModel::isEnabled() {
    if (!source_) return false;
    // Compared exactly, without the tolerance of CUIFValueButton::differ.
    if (comparison_ == kEnabledWhenEqual) return source_->value() == compared_;
    if (comparison_ == kEnabledWhenDifferent) return source_->value() != compared_;
    // Another comparison number is fatal, at the first query with a source, not at construction.
    TQX_FATAL();
}

bool CUIFValueToEnabledModel::isVisible() { return source_ && source_->isVisible(); }

}  // namespace UIF
