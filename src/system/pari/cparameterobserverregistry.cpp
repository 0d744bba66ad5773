#include "pari/cparameterobserverregistry.h"

#include "pari/clinknode.h"
#include "pari/cparameter.h"
#include "pari/iparamobserver.h"
#include "fatal/assertionfailed.h"

namespace PARI {

CParameterObserverRegistry::CMsgPARChangeAdapter::CMsgPARChangeAdapter(CParameterObserverRegistry* registry)
    : registry_(registry) {
    TQX_CHECK(registry != nullptr);
}

void CParameterObserverRegistry::CMsgPARChangeAdapter::onMsgPARChangeParameter(const CMsgPARChangeParameter& message) {
    MMU::CRcPtrConst<CParameter> p = message.getParameter();
    if (!p.isNull()) registry_->notifyObservers(p);
}

CParameterObserverRegistry::CMsgPARChangedAdapter::CMsgPARChangedAdapter(CParameterObserverRegistry* registry)
    : registry_(registry) {
    TQX_CHECK(registry != nullptr);
}

void CParameterObserverRegistry::CMsgPARChangedAdapter::onMsgPARParameterChanged(
    const CMsgPARParameterChanged& message) {
    MMU::CRcPtrConst<CParameter> p = message.getParameter();
    if (!p.isNull()) registry_->notifyObservers(p);
}

CParameterObserverRegistry::CParameterObserverRegistry() = default;

CParameterObserverRegistry::~CParameterObserverRegistry() {
    unregisterAll();
    delete changeAdapter_;
    delete changedAdapter_;
}

bool CParameterObserverRegistry::hasObservers(int32_t id) const {
    return CParamInfo::isTableId(id) && heads_[id] != nullptr;
}

void CParameterObserverRegistry::subscribeAdapters(int32_t id, bool on) {
    if (changeAdapter_ != nullptr) changeAdapter_->subscribe(id, on);
    if (changedAdapter_ != nullptr) changedAdapter_->subscribe(id, on);
}

bool CParameterObserverRegistry::registerObserver(int32_t id, IParamObserver* observer) {
    if (!CParamInfo::isTableId(id)) return false;
    TQX_CHECK(observer != nullptr);
    CLinkNode* last = nullptr;
    for (CLinkNode* node = heads_[id]; node != nullptr; node = node->getNext()) {
        if (node->holds(observer)) return false;  // registered already
        last = node;
    }
    auto* node = new CLinkNode(last, observer);
    if (last == nullptr) {
        heads_[id] = node;
        subscribeAdapters(id, true);
    }
    return true;
}

bool CParameterObserverRegistry::unregisterObserver(int32_t id, IParamObserver* observer) {
    if (!CParamInfo::isTableId(id)) return false;
    CLinkNode* previous = nullptr;
    for (CLinkNode* node = heads_[id]; node != nullptr; previous = node, node = node->getNext()) {
        if (!node->holds(observer)) continue;
        if (previous == nullptr) {
            heads_[id] = node->getNext();
            if (heads_[id] == nullptr) subscribeAdapters(id, false);
        } else {
            previous->unlinkNext();
        }
        delete node;
        return true;
    }
    return false;
}

void CParameterObserverRegistry::unregisterAll() {
    for (int32_t id = 0; id < CParamInfo::PARAM_ID_LIMIT; ++id) {
        if (heads_[id] == nullptr) continue;
        CLinkNode* node = heads_[id];
        while (node != nullptr) {
            CLinkNode* next = node->getNext();
            delete node;
            node = next;
        }
        heads_[id] = nullptr;
        subscribeAdapters(id, false);
    }
}

void CParameterObserverRegistry::setChangeRequestReception(bool on) {
    if (!on) {
        delete changeAdapter_;
        changeAdapter_ = nullptr;
        return;
    }
    if (changeAdapter_ != nullptr) return;
    changeAdapter_ = new CMsgPARChangeAdapter(this);
    for (int32_t id = 0; id < CParamInfo::PARAM_ID_LIMIT; ++id) {
        if (heads_[id] != nullptr) changeAdapter_->subscribe(id, true);
    }
}

void CParameterObserverRegistry::setChangeNotificationReception(bool on) {
    if (!on) {
        delete changedAdapter_;
        changedAdapter_ = nullptr;
        return;
    }
    if (changedAdapter_ != nullptr) return;
    changedAdapter_ = new CMsgPARChangedAdapter(this);
    for (int32_t id = 0; id < CParamInfo::PARAM_ID_LIMIT; ++id) {
        if (heads_[id] != nullptr) changedAdapter_->subscribe(id, true);
    }
    for (int32_t id = 0; id < CParamInfo::PARAM_ID_LIMIT; ++id) {
        if (heads_[id] == nullptr) continue;
        MMU::CRcPtrConst<CParameter> current = CMsgPARParameterChanged::getCurrentParameter(id);
        if (!current.isNull()) notifyObservers(current);
    }
}

void CParameterObserverRegistry::notifyObservers(const MMU::CRcPtrConst<CParameter>& parameter) {
    if (parameter.isNull()) return;
    const int32_t id = parameter->getId();
    if (!CParamInfo::isTableId(id)) return;
    for (CLinkNode* node = heads_[id]; node != nullptr; node = node->getNext()) node->callChanged(parameter);
}

void CParameterObserverRegistry::notifyObserversRelative(const MMU::CRcPtrConst<CParameter>& parameter) {
    if (parameter.isNull()) return;
    const int32_t id = parameter->getId();
    if (!CParamInfo::isTableId(id)) return;
    for (CLinkNode* node = heads_[id]; node != nullptr; node = node->getNext()) node->callChangedRelative(parameter);
}

}  // namespace PARI
