#pragma once
// The packer through which a subsystem owns its group of parameters: it answers
// the parameter messages, announces every change and loads and stores the group.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "mmu/crcptrconst.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparclearparameterlayer.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparresetparametertofactory.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "pari/cparameter.h"

namespace PARI {

class CParamSetPacker;
class CReadParamSet;
class CRwParamSet;
class IParameterSet;

class CPublicParamSetPacker : public CParameter::CParameterCB {
public:
    class CPublicParamSetPackerCB {
    public:
        virtual ~CPublicParamSetPackerCB() = default;
        // The request to apply; null rejects it.
        virtual MMU::CRcPtrConst<CParameter> filterChange(const MMU::CRcPtrConst<CParameter>& parameter);
        virtual bool isChangeAllowed(const MMU::CRcPtrConst<CParameter>& parameter, int32_t layer);
        virtual void onParameterChanged(const MMU::CRcPtrConst<CParameter>& parameter);
        virtual bool isStoreAllowed();
    };

    // The message side; its receivers are bound to the thread that builds it.
    class CParamSetMsgHandler : public CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                                public CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                                public CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactoryReceiver,
                                public CMsgPARClearParameterLayer::CMsgPARClearParameterLayerReceiver,
                                public CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver {
    public:
        CParamSetMsgHandler(CParamSetPacker* packer, CPublicParamSetPacker* publicPacker);

        void onMsgPARChangeParameter(const CMsgPARChangeParameter& message) override;
        void onMsgPARClearParameterLayer(const CMsgPARClearParameterLayer& message) override;
        void onMsgPARResetParameterToFactory(const CMsgPARResetParameterToFactory& message) override;
        void onMsgPARSaveParameterSettings(const CMsgPARSaveParameterSettings& message) override;

        void applyChangeRequest(const MMU::CRcPtrConst<CParameter>& parameter);
        void clearLayer(int32_t layer);
        void resetToFactory(int32_t scopeMask);
        void subscribeParameters();
        void publishParameters();

    private:
        CParamSetPacker* packer_;
        CPublicParamSetPacker* publicPacker_;
    };

    // Persistent; the group stays empty until load.
    explicit CPublicParamSetPacker(const std::string& groupName);
    // Not persistent: holds a copy of the set, subscribes and publishes it at once.
    explicit CPublicParamSetPacker(const IParameterSet& set);
    ~CPublicParamSetPacker() override;
    CPublicParamSetPacker(const CPublicParamSetPacker&) = delete;
    CPublicParamSetPacker& operator=(const CPublicParamSetPacker&) = delete;

    bool load();
    bool save();

    CParamSetPacker& getPacker() const;
    CRwParamSet& getParameterSet() const;
    MMU::CRcPtrConst<CParameter> getParameter(int32_t id) const;
    CParamSetMsgHandler& getMsgHandler() const { return *msgHandler_; }

    void addCallback(CPublicParamSetPackerCB* callback);
    void removeCallback(CPublicParamSetPackerCB* callback);
    void setAutoSave(bool autoSave) { autoSave_ = autoSave; }
    bool isPersistent() const { return persistent_; }

    void applyChangeRequest(const MMU::CRcPtrConst<CParameter>& parameter);

    MMU::CRcPtrConst<CParameter> filterChange(const MMU::CRcPtrConst<CParameter>& parameter);
    bool isChangeAllowed(const MMU::CRcPtrConst<CParameter>& parameter, int32_t layer);
    void notifyParameterChanged(const MMU::CRcPtrConst<CParameter>& parameter);
    void notifyParametersChanged(const IParameterSet& set);
    bool isStoreAllowed();

private:
    friend class CParamSetMsgHandler;
    bool store();

    bool autoSave_ = false;
    bool persistent_;
    CParamSetMsgHandler* msgHandler_ = nullptr;
    CParamSetPacker* packer_ = nullptr;
    std::vector<CPublicParamSetPackerCB*> callbacks_;
};

}  // namespace PARI
