#pragma once
// Chains of observers per parameter id; optionally listens on the message bus
// for change requests and change announcements of the ids that have observers.
#include <cstdint>

#include "mmu/crcptrconst.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparaminfo.h"

namespace PARI {

class CLinkNode;
class CParameter;
class IParamObserver;

class CParameterObserverRegistry {
public:
    class CMsgPARChangeAdapter : public CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
    public:
        explicit CMsgPARChangeAdapter(CParameterObserverRegistry* registry);
        void onMsgPARChangeParameter(const CMsgPARChangeParameter& message) override;

    private:
        CParameterObserverRegistry* registry_;
    };

    class CMsgPARChangedAdapter : public CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
    public:
        explicit CMsgPARChangedAdapter(CParameterObserverRegistry* registry);
        void onMsgPARParameterChanged(const CMsgPARParameterChanged& message) override;

    private:
        CParameterObserverRegistry* registry_;
    };

    CParameterObserverRegistry();
    ~CParameterObserverRegistry();
    CParameterObserverRegistry(const CParameterObserverRegistry&) = delete;
    CParameterObserverRegistry& operator=(const CParameterObserverRegistry&) = delete;

    bool registerObserver(int32_t id, IParamObserver* observer);
    bool unregisterObserver(int32_t id, IParamObserver* observer);
    void unregisterAll();
    void setChangeRequestReception(bool on);
    void setChangeNotificationReception(bool on);
    void notifyObservers(const MMU::CRcPtrConst<CParameter>& parameter);
    void notifyObserversRelative(const MMU::CRcPtrConst<CParameter>& parameter);

    bool hasObservers(int32_t id) const;

private:
    void subscribeAdapters(int32_t id, bool on);

    // First node of each id's chain; chains are linked by pointers.
    CLinkNode* heads_[CParamInfo::PARAM_ID_LIMIT] = {};
    CMsgPARChangeAdapter* changeAdapter_ = nullptr;
    CMsgPARChangedAdapter* changedAdapter_ = nullptr;
};

}  // namespace PARI
