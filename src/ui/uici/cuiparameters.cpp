#include "uici/cuiparameters.h"

#include "pari/cvariant.h"
#include "uici/cuiparamadapter.h"

namespace UICI {

using PARI::CParameter;
using PARI::CVariant;

void CUIParameters::CActionSaveSettings::performWithValue(float) { send(); }

void CUIParameters::CActionClearSettings::performWithValue(float) { send(CParameter::TEMP); }

CUIParameters::~CUIParameters() {
    std::map<int32_t, CUIParamAdapter*> adapters;
    adapters.swap(adapters_);
    for (auto& entry : adapters) entry.second->setOwner(nullptr);
    if (clearSettings_) clearSettings_->release();
    if (saveSettings_) saveSettings_->release();
}

CUIParamAdapter* CUIParameters::adapter(int32_t number) {
    auto it = adapters_.find(number);
    if (it != adapters_.end()) return it->second;
    auto* created = new CUIParamAdapter(number);
    created->setOwner(this);
    subscribe(number);
    adapters_.emplace(number, created);
    created->onParameterChanged(currentParameter(number));
    return created;
}

MMU::CRcPtrConst<CParameter> CUIParameters::currentParameter(int32_t number) const {
    return PARI::CMsgPARParameterChanged::getCurrentParameter(number);
}

void CUIParameters::detach(CUIParamAdapter* adapter) {
    const int32_t number = adapter->parameterNumber();
    subscribe(number, false);
    adapters_.erase(number);
}

void CUIParameters::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    onParameterChanged(message.getParameter());
}

void CUIParameters::onParameterChanged(const MMU::CRcPtrConst<CParameter>& parameter) {
    if (parameter.isNull()) return;
    auto it = adapters_.find(parameter->getId());
    if (it == adapters_.end()) return;
    CUIParamAdapter* adapter = it->second;
    const MMU::CRcPtrConst<CParameter> held = adapter->parameter();
    if (!held.isNull() &&
        CVariant::equals(parameter->getValue(CParameter::TEMP, true), held->getValue(CParameter::TEMP, true)) &&
        CVariant::equals(parameter->getValue(CParameter::DEFAULT, false), held->getValue(CParameter::DEFAULT, false)) &&
        CVariant::equals(parameter->getMaxValue(), held->getMaxValue()) &&
        CVariant::equals(parameter->getMinValue(), held->getMinValue()))
        return;
    adapter->onParameterChanged(parameter);
}

IUIAction* CUIParameters::clearSettingsAction() {
    if (!clearSettings_) {
        clearSettings_ = new CActionClearSettings();
        clearSettings_->retain();
    }
    return clearSettings_;
}

IUIAction* CUIParameters::saveSettingsAction() {
    if (!saveSettings_) {
        saveSettings_ = new CActionSaveSettings();
        saveSettings_->retain();
    }
    return saveSettings_;
}

}  // namespace UICI
