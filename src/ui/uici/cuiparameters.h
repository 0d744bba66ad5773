#pragma once
// A cache of parameter adapters, one per number, made on first request and
// forgotten when the last holder releases them. It feeds them the published
// changes of their numbers (on the thread that made it) and sends their change
// requests. Beside each number's adapter it keeps, on request, an announcement
// adapter that is passed every announcement, also one that changes nothing. It
// holds no reference to them.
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
    // The same for the number's announcement adapter.
    CUIParamAdapter* announcementAdapter(int32_t number);
    MMU::CRcPtrConst<PARI::CParameter> currentParameter(int32_t number) const;
    // Forgets the adapter and its number's subscription.
    void detach(CUIParamAdapter* adapter);

    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
    // Passed on to the number's adapter unless value, default, maximum and
    // minimum are all as the adapter has them; always to its announcement adapter.
    void onParameterChanged(const MMU::CRcPtrConst<PARI::CParameter>& parameter);

    // Made on first use and held; no reference for the caller.
    IUIAction* clearSettingsAction();
    IUIAction* saveSettingsAction();

    // Adapters of both kinds.
    size_t size() const { return adapters_.size() + announcementAdapters_.size(); }

private:
    using Adapters = std::map<int32_t, CUIParamAdapter*>;

    CUIParamAdapter* make(Adapters& adapters, int32_t number);

    Adapters adapters_;
    Adapters announcementAdapters_;
    CActionClearSettings* clearSettings_ = nullptr;
    CActionSaveSettings* saveSettings_ = nullptr;
};

}  // namespace UICI
