/*
 * Maps each number to at most one adapter of each kind, both fed by a single subscription. make
 * links an adapter to the cache and detach, called from the adapter's destructor, unlinks it.
 * Published messages arrive at onMsgPARParameterChanged and are handed to the number's adapters,
 * the ordinary one first.
 */
#include "uici/cuiparameters.h"

#include "pari/cvariant.h"
#include "uici/cuiparamadapter.h"

namespace UICI {

using PARI::CParameter;
using PARI::CVariant;

void CUIParameters::CActionSaveSettings::performWithValue(float) { send(); }

void CUIParameters::CActionClearSettings::performWithValue(float) { send(CParameter::TEMP); }

CUIParameters::~CUIParameters() {
    for (Adapters* kind : {&adapters_, &announcementAdapters_}) {
        // Adapters belong to their holders and are not deleted here. Clearing the owner keeps a
        // later adapter destructor from calling detach on a cache that is gone.
        Adapters adapters;
        adapters.swap(*kind);
        for (auto& entry : adapters) entry.second->setOwner(nullptr);
    }
    if (clearSettings_) clearSettings_->release();
    if (saveSettings_) saveSettings_->release();
}

CUIParamAdapter* CUIParameters::adapter(int32_t number) { return make(adapters_, number); }

CUIParamAdapter* CUIParameters::announcementAdapter(int32_t number) { return make(announcementAdapters_, number); }

CUIParamAdapter* CUIParameters::make(Adapters& adapters, int32_t number) {
    auto it = adapters.find(number);
    if (it != adapters.end()) return it->second;
    auto* created = new CUIParamAdapter(number);
    created->setOwner(this);
    // Tested before the new entry is added, so only the first adapter of either kind subscribes
    // the number.
    if (!adapters_.contains(number) && !announcementAdapters_.contains(number)) subscribe(number);
    adapters.emplace(number, created);
    // Shows the last publication at once instead of waiting for the next; it may be null, which
    // the adapter accepts.
    created->onParameterChanged(currentParameter(number));
    return created;
}

MMU::CRcPtrConst<CParameter> CUIParameters::currentParameter(int32_t number) const {
    return PARI::CMsgPARParameterChanged::getCurrentParameter(number);
}

void CUIParameters::detach(CUIParamAdapter* adapter) {
    const int32_t number = adapter->parameterNumber();
    for (Adapters* kind : {&adapters_, &announcementAdapters_}) {
        auto it = kind->find(number);
        // The other kind may hold a different adapter for the same number, so the pointer is
        // compared too.
        if (it != kind->end() && it->second == adapter) kind->erase(it);
    }
    // Unsubscribed only when neither kind is left: with both kinds present for number 14, losing
    // one keeps the messages coming for the other.
    if (!adapters_.contains(number) && !announcementAdapters_.contains(number)) subscribe(number, false);
}

void CUIParameters::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    onParameterChanged(message.getParameter());
}

void CUIParameters::onParameterChanged(const MMU::CRcPtrConst<CParameter>& parameter) {
    if (parameter.isNull()) return;
    const int32_t number = parameter->getId();
    auto it = adapters_.find(number);
    if (it != adapters_.end()) {
        CUIParamAdapter* adapter = it->second;
        const MMU::CRcPtrConst<CParameter> held = adapter->parameter();
        // An adapter still without a parameter takes the first one unconditionally, which also
        // keeps the comparisons from reading through null.
        if (held.isNull() ||
            !CVariant::equals(parameter->getValue(CParameter::TEMP, true), held->getValue(CParameter::TEMP, true)) ||
            !CVariant::equals(parameter->getValue(CParameter::DEFAULT, false),
                              held->getValue(CParameter::DEFAULT, false)) ||
            !CVariant::equals(parameter->getMaxValue(), held->getMaxValue()) ||
            !CVariant::equals(parameter->getMinValue(), held->getMinValue()))
            adapter->onParameterChanged(parameter);
    }
    // Looked up after the first: its observers may have made or let go adapters.
    auto announced = announcementAdapters_.find(number);
    if (announced != announcementAdapters_.end()) announced->second->onParameterChanged(parameter);
}

IUIAction* CUIParameters::clearSettingsAction() {
    if (!clearSettings_) {
        clearSettings_ = new CActionClearSettings();
        // The cache's own reference, given back in its destructor, so repeated calls return the
        // same action.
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
