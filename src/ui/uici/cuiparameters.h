#pragma once
// A cache of parameter adapters, one per number, made on first request and
// forgotten when the last holder releases them. It feeds them the published
// changes of their numbers (on the thread that made it) and sends their change
// requests. It holds no reference to them.
#include <cstdint>
#include <map>

#include "mmu/crcptrconst.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparclearparameterlayer.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "pari/cparameter.h"
#include "uici/iuiaction.h"

namespace UICI {

class CUIParamAdapter;

class CUIParameters : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    // Asks every owner to store its settings.
    class CActionSaveSettings : public IUIAction,
                                public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender {
    public:
        void performWithValue(float value) override;
    };
    // Asks every owner to clear its TEMP layer.
    class CActionClearSettings : public PARI::CMsgPARClearParameterLayer::CMsgPARClearParameterLayerSender,
                                 public IUIAction {
    public:
        void performWithValue(float value) override;
    };

    CUIParameters() = default;
    CUIParameters(const CUIParameters&) = delete;
    CUIParameters& operator=(const CUIParameters&) = delete;
    // The adapters lose their owner and stay as read-only views.
    ~CUIParameters() override;

    // The number's adapter, made and subscribed on first request; no reference
    // for the caller.
    CUIParamAdapter* adapter(int32_t number);
    MMU::CRcPtrConst<PARI::CParameter> currentParameter(int32_t number) const;
    // Forgets the adapter and its number's subscription.
    void detach(CUIParamAdapter* adapter);

    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
    // Passed on to the number's adapter unless value, default, maximum and
    // minimum are all as the adapter has them.
    void onParameterChanged(const MMU::CRcPtrConst<PARI::CParameter>& parameter);

    // Made on first use and held; no reference for the caller.
    IUIAction* clearSettingsAction();
    IUIAction* saveSettingsAction();

    size_t size() const { return adapters_.size(); }

private:
    std::map<int32_t, CUIParamAdapter*> adapters_;
    CActionClearSettings* clearSettings_ = nullptr;
    CActionSaveSettings* saveSettings_ = nullptr;
};

}  // namespace UICI
