#pragma once
// Whether the bobbin winder is switched on (value 1, else 0), while enabled;
// its window's parameter adapters come from the model's cache.
#include <cstdint>
#include <memory>

#include "framework/ommemorymanager.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/paramids.h"
#include "uici/iuireactiveandmsghandler.h"
#include "uif/cuifvaluemodel.h"

namespace UICI {
class CUIParamAnnouncements;
class CUIParameters;
}  // namespace UICI

namespace UICUtil {

class CUIModelBobbinWinderSpeed : public UICI::IUIReactiveAndMsgHandler,
                                  public UIF::CUIFValueModel,
                                  public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    static constexpr int32_t kActivated = PARI::TQX_BOBBIN_WINDER_IS_ACTIVATED;

    // The framework's allocation, not the small objects'.
    OM_DECLARE_FRAMEWORK_MEMORY_ALLOCATOR

    explicit CUIModelBobbinWinderSpeed(OMThread* thread);
    ~CUIModelBobbinWinderSpeed() override;

    const char* getName() override { return "CUIModelBobbinWinderSpeed"; }

    bool create() override;

    float value() override { return activated_ ? 1.0f : 0.0f; }
    float maximum() override { return 1; }
    float minimum() override { return 0; }
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    using MSBI::CMsgHandler::isEnabled;
    bool isEnabled() override { return enabled_; }

    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override;

    bool isActivated() const { return activated_; }
    UICI::CUIParameters* parameters() const { return parameters_; }

protected:
    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;
    void terminateChildren() override;
    void destroyIfUnreferenced() override;

private:
    void take(const MMU::CRcPtrConst<PARI::CParameter>& parameter);

    UICI::CUIParameters* parameters_ = nullptr;
    // Every announcement: one missed while disabled counts when repeated.
    std::unique_ptr<UICI::CUIParamAnnouncements> announcements_;
    bool enabled_ = false;
    bool activated_ = false;
    bool ending_ = false;
};

}  // namespace UICUtil
