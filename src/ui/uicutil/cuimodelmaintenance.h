#pragma once
// Whether lubrication (1) or maintenance (2) is due, from the stitch counters'
// parameters, while enabled; its confirm action resets the due counter.
#include <cstdint>

#include "pari/cmsgparchangeparameter.h"
#include "pari/cparameter.h"
#include "uici/cuiparamannouncements.h"
#include "uici/iuiaction.h"
#include "uici/iuithing.h"
#include "uif/cuifvaluemodel.h"

namespace UICUtil {

class CUIModelMaintenance : public UIF::CUIFValueModel,
                            public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                            public UICI::IUIBehavior {
public:
    static constexpr int32_t kLubrication = 254;
    static constexpr int32_t kMaintenance = 252;
    enum : int32_t { kNothingDue = 0, kLubricationDue = 1, kMaintenanceDue = 2 };

    class CActionConfirmMaintenance : public UICI::IUIAction {
    public:
        // Fatal for null.
        explicit CActionConfirmMaintenance(CUIModelMaintenance* model);
        void performWithValue(float value) override;

    private:
        CUIModelMaintenance* model_;
    };

    // Follows the counters through a cache of its own.
    CUIModelMaintenance();
    ~CUIModelMaintenance() override;

    const char* getName() const { return "CUIModelMaintenance"; }

    float value() override { return static_cast<float>(reminder_); }
    float maximum() override { return 2; }
    float minimum() override { return 0; }

    bool create() override;
    void initialize(UICI::CUIConfirmationTokenRef token) override;
    void deinitialize(UICI::CUIConfirmationTokenRef token) override;
    void terminate() override;
    bool attachThread(OMThread* thread) override;
    void start() override;

    // Every announcement of a counter, also a repeated one.
    void onParameterAnnounced(const MMU::CRcPtrConst<PARI::CParameter>& parameter);

    void setEnabled(bool enabled) override { enabled_ = enabled; }
    bool isEnabled() override { return enabled_; }
    bool isReminderDue() const { return reminder_ != kNothingDue; }
    int32_t reminder() const { return reminder_; }
    UICI::IUIAction* confirmAction() const { return confirm_; }
    // Asks for the due counter to be reset (fatal for an unknown reminder).
    void confirm();

private:
    void setReminder(int32_t reminder);

    UICI::CUIParamAnnouncements announcements_;
    int32_t reminder_ = kNothingDue;
    CActionConfirmMaintenance* confirm_ = nullptr;
    bool enabled_ = true;
};

}  // namespace UICUtil
