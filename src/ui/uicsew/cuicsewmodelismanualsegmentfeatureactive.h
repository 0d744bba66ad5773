#pragma once
// Which of the manual-segment and tapering features is on: 2 tapering, 1 manual segment, 0
// none. Setting 0 dismisses the indicator until either parameter is announced again.
#include <memory>

#include "pari/paramids.h"
#include "uici/cuiparamannouncements.h"
#include "uici/iuithing.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UICSew {

class CUICSewModelIsManualSegmentFeatureActive : public UICI::IUIThing,
                                                 public UIF::CUIFValueModel,
                                                 public UIF::CUIFModelCB {
public:
    static constexpr int32_t kManualIsActive = PARI::SEW_MANUAL_IS_ACTIVE;
    static constexpr int32_t kTaperingIsActive = PARI::SEW_TAPERING_IS_ACTIVE;

    // Fatal for a null cache.
    explicit CUICSewModelIsManualSegmentFeatureActive(UICI::CUIParameters* parameters);

    // Retains the model, observes both adapters and follows both ids' announcements; terminate
    // lets them go.
    bool create() override;
    void terminate() override;

    float maximum() override { return 2; }
    float minimum() override { return 0; }
    float value() override;
    void setValue(float x) override;
    void modelChanged() override { notifyObservers(); }

    bool isDismissed() const { return dismissed_; }

private:
    bool dismissed_ = false;
    UICI::CUIParameters* parameters_;
    UICI::CUIParamAdapter* manual_ = nullptr;
    UICI::CUIParamAdapter* tapering_ = nullptr;
    // An announcement that changes nothing ends the dismissal too.
    std::unique_ptr<UICI::CUIParamAnnouncements> announcements_;
};

}  // namespace UICSew
