/*
 * Keeps a value model's number as formatted text in a fixed buffer. The constructor formats it
 * once, and a change of the value model formats it again before this model's observers are told,
 * so they find the new text.
 */
#include "uif/cuifnumerictextpresentationmodel.h"

#include <cstdio>

#include "fatal/assertionfailed.h"
#include "peg/pegrecords.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuifvaluemodel.h"

namespace UIF {

CUIFNumericTextPresentationModel::CUIFNumericTextPresentationModel(CUIFValueModel* valueModel, const char* format,
                                                                   float resolution)
    : format_(format), resolution_(resolution) {
    // The flag getters and updateText use the value model without a null check, so it has to be
    // there from the start.
    TQX_CHECK(valueModel != nullptr && format != nullptr);
    exchangeRetained(provider_, new CUIFSimpleTextProvider(text_, false));
    exchangeObserved(valueModel_, valueModel, static_cast<CUIFModelCB*>(this));
    updateText();
}

CUIFNumericTextPresentationModel::~CUIFNumericTextPresentationModel() {
    exchangeObserved(valueModel_, static_cast<CUIFValueModel*>(nullptr), static_cast<CUIFModelCB*>(this));
    exchangeRetained(provider_, static_cast<CUIFSimpleTextProvider*>(nullptr));
}

IUIFTextProvider* CUIFNumericTextPresentationModel::textProvider() { return provider_; }
bool CUIFNumericTextPresentationModel::isSelected() { return valueModel_->isSelected(); }
bool CUIFNumericTextPresentationModel::isEnabled() { return valueModel_->isEnabled(); }
bool CUIFNumericTextPresentationModel::isActive() { return valueModel_->isActive(); }
bool CUIFNumericTextPresentationModel::isVisible() { return valueModel_->isVisible(); }

void CUIFNumericTextPresentationModel::modelChanged() {
    updateText();
    notifyObservers();
}

void CUIFNumericTextPresentationModel::updateText() {
    float v = valueModel_->value();
    // Half a step is added away from zero before the conversion to an integer: with resolution
    // 0.5, 1.25 becomes 1.5, n is 3 and 1.5 is shown.
    v = v >= 0 ? v + resolution_ / 2 : v - resolution_ / 2;
    // NaN and values beyond the integer range saturate instead of overflowing.
    const int32_t n = peg::saturateToInt32(static_cast<double>(v / resolution_));
    const float shown = static_cast<float>(n) * resolution_;
    // Longer output is cut to 59 characters and the terminator.
    std::snprintf(text_, sizeof text_, format_, static_cast<double>(shown));
}

}  // namespace UIF
