#include "uicutil/cuimodelparams.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "pari/cparameter.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "uicutil/iuiwinmsgbox.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "uif/cuifwidget.h"

namespace UICUtil {

namespace {

void copyInto(char* target, size_t size, const char* text) { std::snprintf(target, size, "%s", text); }

// The grey of a row whose parameter has no live object, lighter than the 70 of a row with objects.
constexpr uint8_t kNoInstanceGrey = 180;

}  // namespace

CUIModelParams::CParamItemModel::CParamItemModel(int32_t id) : id_(id) {
    subscribe(id_);
    updateLabel();
}

CUIModelParams::CParamItemModel::~CParamItemModel() {
    if (labelProvider_) labelProvider_->release();
    if (valueProvider_) valueProvider_->release();
}

void CUIModelParams::CParamItemModel::updateLabel() {
    const char* name = PARI::CParamInfo::getName(static_cast<uint16_t>(id_));
    const uint16_t id = static_cast<uint16_t>(id_);
    const uint32_t live = PARI::CParameter::getInstanceCount(id);
    const uint32_t peak = PARI::CParameter::getPeakInstanceCount(id);
    if (peak <= 100)
        std::snprintf(label_, sizeof label_, "%s(%d)", name ? name : "", static_cast<int>(live));
    else
        std::snprintf(label_, sizeof label_, "%s(%d/%d)", name ? name : "", static_cast<int>(live),
                      static_cast<int>(peak));
}

void CUIModelParams::CParamItemModel::updateValueText() {
    valueStale_ = false;
    value_[0] = '\0';
    const MMU::CRcPtrConst<PARI::CParameter> current = PARI::CMsgPARParameterChanged::getCurrentParameter(id_);
    if (!PARI::parameterHasValue(current, PARI::CParameter::TEMP, true)) return;
    const PARI::CVariant* value = current->getValue(PARI::CParameter::TEMP, true);
    switch (value->getType()) {
        case PARI::CVariant::TYPE_STRING:
            copyInto(value_, sizeof value_, value->asString().c_str());
            break;
        case PARI::CVariant::TYPE_BOOL:
            copyInto(value_, sizeof value_, value->asBool() ? "true" : "false");
            break;
        case PARI::CVariant::TYPE_LONG:
            std::snprintf(value_, sizeof value_, "%d", static_cast<int>(value->asLong()));
            break;
        case PARI::CVariant::TYPE_FLOAT:
            std::snprintf(value_, sizeof value_, "%.2f", static_cast<double>(value->asFloat()));
            break;
        default: {
            std::string text;
            value->toString(text);
            copyInto(value_, sizeof value_, text.c_str());
            break;
        }
    }
}

const char* CUIModelParams::CParamItemModel::valueText() {
    if (valueStale_) updateValueText();
    return value_;
}

UIF::IUIFTextProvider* CUIModelParams::CParamItemModel::labelText() {
    if (!labelProvider_) {
        labelProvider_ = new UIF::CUIFSimpleTextProvider(label_, false);
        labelProvider_->retain();
    }
    return labelProvider_;
}

UIF::IUIFTextProvider* CUIModelParams::CParamItemModel::textProvider() {
    if (!valueProvider_) {
        valueProvider_ = new UIF::CUIFSimpleTextProvider(value_, false);
        valueProvider_->retain();
    }
    valueText();
    return valueProvider_;
}

bool CUIModelParams::CParamItemModel::isEnabled() {
    return PARI::parameterHasValue(PARI::CMsgPARParameterChanged::getCurrentParameter(id_), PARI::CParameter::TEMP,
                                   true);
}

void CUIModelParams::CParamItemModel::prepareDraw(UIF::CUIFWidget* widget) {
    updateLabel();
    widget->setText(labelText());
    uint8_t grey = 0;
    if (!isEnabled()) grey = PARI::CParameter::getInstanceCount(static_cast<uint16_t>(id_)) > 0 ? 70 : kNoInstanceGrey;
    if (UIF::CUIFVisualAspect* aspect = widget->currentAspect()) aspect->text()->color().setRGB(grey, grey, grey);
}

void CUIModelParams::CParamItemModel::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged&) {
    valueStale_ = true;
    notifyObservers();
}

int32_t CUIModelParams::idOfIndex(float index) {
    if (!(index >= 0 && index < kCount)) return -1;
    const char* name = PARI::CParamInfo::getNameOfIndex(static_cast<int16_t>(index));
    if (name == nullptr) return -1;
    return PARI::CParamInfo::getId(name);
}

UIF::CUIFPresentationModel* CUIModelParams::modelForValue(float index) {
    const int32_t id = idOfIndex(index);
    if (id == -1) return nullptr;
    return new CParamItemModel(id);
}

void CUIModelParams::setValue(float index) {
    const int32_t id = idOfIndex(index);
    if (id == -1) return;
    const MMU::CRcPtrConst<PARI::CParameter> current = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    const IUIWinMsgBox::ParameterPtr edited(current.isNull() ? new PARI::CParameter(static_cast<uint16_t>(id))
                                                             : PARI::CParameter::clone(current.get()));
    if (IUIWinMsgBox::requestBox(5, nullptr, edited) != 0) return;
    CMsgPARChangeParameterSender::send(edited.asConst());
    CMsgPARSaveParameterSettingsSender::send();
}

}  // namespace UICUtil
