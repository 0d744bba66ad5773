#include "pari/cpublicparamsetpacker.h"

#include <algorithm>

#include "pari/cparamsetpacker.h"
#include "pari/creadparamset.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "pari/iparamsetstore.h"
#include "pari/paritrace.h"
#include "fatal/assertionfailed.h"

namespace PARI {

// ----------------------------------------------------------- callback base

MMU::CRcPtrConst<CParameter> CPublicParamSetPacker::CPublicParamSetPackerCB::filterChange(
    const MMU::CRcPtrConst<CParameter>& parameter) {
    return parameter;
}

bool CPublicParamSetPacker::CPublicParamSetPackerCB::isChangeAllowed(const MMU::CRcPtrConst<CParameter>&, int32_t) {
    return true;
}

void CPublicParamSetPacker::CPublicParamSetPackerCB::onParameterChanged(const MMU::CRcPtrConst<CParameter>&) {}

bool CPublicParamSetPacker::CPublicParamSetPackerCB::isStoreAllowed() { return true; }

// ---------------------------------------------------------------- handler

CPublicParamSetPacker::CParamSetMsgHandler::CParamSetMsgHandler(CParamSetPacker* packer,
                                                                CPublicParamSetPacker* publicPacker)
    : packer_(packer), publicPacker_(publicPacker) {
    TQX_CHECK(packer != nullptr);
}

void CPublicParamSetPacker::CParamSetMsgHandler::onMsgPARChangeParameter(const CMsgPARChangeParameter& message) {
    applyChangeRequest(message.getParameter());
}

void CPublicParamSetPacker::CParamSetMsgHandler::onMsgPARClearParameterLayer(
    const CMsgPARClearParameterLayer& message) {
    clearLayer(message.getLayer());
}

void CPublicParamSetPacker::CParamSetMsgHandler::onMsgPARResetParameterToFactory(
    const CMsgPARResetParameterToFactory& message) {
    resetToFactory(message.getAppScope());
}

void CPublicParamSetPacker::CParamSetMsgHandler::onMsgPARSaveParameterSettings(const CMsgPARSaveParameterSettings&) {
    if (publicPacker_ != nullptr) publicPacker_->save();
}

void CPublicParamSetPacker::CParamSetMsgHandler::applyChangeRequest(const MMU::CRcPtrConst<CParameter>& parameter) {
    if (parameter.isNull()) return;
    if (!packer_->getParameterSet().contains(parameter->getId())) return;
    MMU::CRcPtrConst<CParameter> request =
        publicPacker_ != nullptr ? publicPacker_->filterChange(parameter) : parameter;
    if (request.isNull()) return;
    if (request->getValue(CParameter::TEMP, true) == nullptr) {
        // Requests from outside (host, scripts) may carry no value at all.
        trace(TCSI::TL_ERROR, std::string("Change request without a value refused: ") + request->getName());
        return;
    }
    MMU::CRcPtrConst<CParameter> changed = packer_->changeParameter(request);
    if (changed.isNull()) return;
    send(changed);
    if (publicPacker_ != nullptr) publicPacker_->notifyParameterChanged(changed);
}

void CPublicParamSetPacker::CParamSetMsgHandler::clearLayer(int32_t layer) {
    if (layer != CParameter::USER && layer != CParameter::TEMP) {
        trace(TCSI::TL_ERROR, "Clear request for layer " + std::to_string(layer) + " refused");
        return;
    }
    CReadParamSet collected;
    CRwParamSet& set = packer_->getParameterSet();
    IParameterSet::CIterator it;
    set.begin(it);
    while (set.isValid(it)) {
        CParameter* p = set.IParameterSet::getNext(it);
        MMU::CRcPtrConst<CParameter> cp(p);
        if (!p->isLayerSet(layer)) continue;
        if (publicPacker_ != nullptr && !publicPacker_->isChangeAllowed(cp, layer)) continue;
        packer_->clearParameterLayer(p->getId(), layer);
        collected.addParameterObject(p);
    }
    if (collected.getSize() == 0) return;
    sendAll(collected);
    if (publicPacker_ != nullptr) publicPacker_->notifyParametersChanged(collected);
}

void CPublicParamSetPacker::CParamSetMsgHandler::resetToFactory(int32_t scopeMask) {
    CReadParamSet changed;
    packer_->resetToFactory(changed, static_cast<uint32_t>(scopeMask));
    if (changed.getSize() == 0) return;
    if (publicPacker_ != nullptr && publicPacker_->isStoreAllowed()) publicPacker_->store();
    sendAll(changed);
    if (publicPacker_ != nullptr) publicPacker_->notifyParametersChanged(changed);
}

void CPublicParamSetPacker::CParamSetMsgHandler::subscribeParameters() {
    CRwParamSet& set = packer_->getParameterSet();
    IParameterSet::CIterator it;
    set.begin(it);
    for (int32_t id = set.getNextId(it); id != -1; id = set.getNextId(it)) subscribe(id, true);
}

void CPublicParamSetPacker::CParamSetMsgHandler::publishParameters() { sendAll(packer_->getParameterSet()); }

// ----------------------------------------------------------- public packer

CPublicParamSetPacker::CPublicParamSetPacker(const std::string& groupName)
    : persistent_(true), packer_(new CParamSetPacker(groupName)) {
    msgHandler_ = new CParamSetMsgHandler(packer_, this);
}

CPublicParamSetPacker::CPublicParamSetPacker(const IParameterSet& set)
    : persistent_(false), packer_(new CParamSetPacker(set)) {
    msgHandler_ = new CParamSetMsgHandler(packer_, this);
    msgHandler_->subscribeParameters();
    msgHandler_->publishParameters();
}

CPublicParamSetPacker::~CPublicParamSetPacker() {
    delete msgHandler_;
    delete packer_;
}

CParamSetPacker& CPublicParamSetPacker::getPacker() const {
    TQX_CHECK(packer_ != nullptr);
    return *packer_;
}

CRwParamSet& CPublicParamSetPacker::getParameterSet() const { return getPacker().getParameterSet(); }

MMU::CRcPtrConst<CParameter> CPublicParamSetPacker::getParameter(int32_t id) const {
    return getPacker().getParameterConst(id);
}

void CPublicParamSetPacker::addCallback(CPublicParamSetPackerCB* callback) {
    if (callback == nullptr) return;
    if (std::find(callbacks_.begin(), callbacks_.end(), callback) != callbacks_.end()) return;
    callbacks_.push_back(callback);
}

void CPublicParamSetPacker::removeCallback(CPublicParamSetPackerCB* callback) {
    if (callback == nullptr) return;
    callbacks_.erase(std::remove(callbacks_.begin(), callbacks_.end(), callback), callbacks_.end());
}

void CPublicParamSetPacker::applyChangeRequest(const MMU::CRcPtrConst<CParameter>& parameter) {
    msgHandler_->applyChangeRequest(parameter);
}

bool CPublicParamSetPacker::load() {
    TQX_CHECK(persistent_);
    IParamSetStore* store = IParamSetStore::getInstance();
    const bool loaded = store != nullptr && store->loadObject(*packer_);
    msgHandler_->subscribeParameters();
    msgHandler_->publishParameters();
    return loaded;
}

bool CPublicParamSetPacker::store() {
    IParamSetStore* store = IParamSetStore::getInstance();
    const bool stored = store != nullptr && store->storeObject(*packer_);
    if (!stored) trace(TCSI::TL_ERROR, std::string("Parameter group not stored: ") + packer_->getClassName());
    return stored;
}

bool CPublicParamSetPacker::save() {
    if (!packer_->isDirty()) return true;
    CReadParamSet collected;
    packer_->commitTempValues(collected);
    packer_->clearLayer(CParameter::TEMP, collected);
    if (isStoreAllowed()) store();
    return true;
}

MMU::CRcPtrConst<CParameter> CPublicParamSetPacker::filterChange(const MMU::CRcPtrConst<CParameter>& parameter) {
    MMU::CRcPtrConst<CParameter> result = parameter;
    const std::vector<CPublicParamSetPackerCB*> callbacks = callbacks_;
    for (CPublicParamSetPackerCB* cb : callbacks) {
        if (result.isNull()) break;
        result = cb->filterChange(result);
    }
    return result;
}

bool CPublicParamSetPacker::isChangeAllowed(const MMU::CRcPtrConst<CParameter>& parameter, int32_t layer) {
    const std::vector<CPublicParamSetPackerCB*> callbacks = callbacks_;
    for (CPublicParamSetPackerCB* cb : callbacks) {
        if (!cb->isChangeAllowed(parameter, layer)) return false;
    }
    return true;
}

void CPublicParamSetPacker::notifyParameterChanged(const MMU::CRcPtrConst<CParameter>& parameter) {
    const std::vector<CPublicParamSetPackerCB*> callbacks = callbacks_;
    for (CPublicParamSetPackerCB* cb : callbacks) cb->onParameterChanged(parameter);
    if (autoSave_) save();
}

void CPublicParamSetPacker::notifyParametersChanged(const IParameterSet& set) {
    const std::vector<CPublicParamSetPackerCB*> callbacks = callbacks_;
    IParameterSet::CIterator it;
    set.begin(it);
    while (set.isValid(it)) {
        MMU::CRcPtrConst<CParameter> p(set.getNext(it));
        for (CPublicParamSetPackerCB* cb : callbacks) cb->onParameterChanged(p);
    }
    if (autoSave_) save();
}

bool CPublicParamSetPacker::isStoreAllowed() {
    if (!persistent_) return false;
    const std::vector<CPublicParamSetPackerCB*> callbacks = callbacks_;
    for (CPublicParamSetPackerCB* cb : callbacks) {
        if (!cb->isStoreAllowed()) return false;
    }
    return true;
}

}  // namespace PARI
