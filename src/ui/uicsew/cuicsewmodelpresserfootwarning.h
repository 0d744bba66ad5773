#pragma once
// Whether the presser foot on the machine suits the sewing: level 2 when the upper feed is on
// but the foot is no upper-feed foot, 1 when the foot is not recognised and warnings are wanted,
// else 0. Selected at 2, active at 1.
#include <cstdint>

#include "pari/paramids.h"
#include "uici/iuithing.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UICSew {

class CUICSewModelPresserFootWarning : public UICI::IUIThing, public UIF::CUIFModelCB, public UIF::CUIFValueModel {
public:
    static constexpr int32_t kFootRecognized = PARI::TQX_PRESSER_FOOT_RECOGNIZED;
    static constexpr int32_t kFootWarningLevel = PARI::TQX_PRESSER_FOOT_WARNING_LEVEL;
    static constexpr int32_t kFootUpperFeed = PARI::TQX_PRESSER_FOOT_UPPER_FEED;
    static constexpr int32_t kUpperFeedIsActivated = PARI::TQX_UPPER_FEED_IS_ACTIVATED;

    // Fatal for a null cache.
    explicit CUICSewModelPresserFootWarning(UICI::CUIParameters* parameters);

    // Retains the model, observes the four adapters and works the level out; terminate lets
    // them go.
    bool create() override;
    void terminate() override;

    bool isSelected() override { return level_ > 1; }
    bool isActive() override { return level_ == 1; }
    float maximum() override { return 2; }
    float minimum() override { return 0; }
    float value() override { return static_cast<float>(level_); }
    // The level anew, then the observers.
    void modelChanged() override;

    int32_t level() const { return level_; }

private:
    void computeLevel();

    int32_t level_ = 0;
    UICI::CUIParamAdapter* recognized_ = nullptr;
    UICI::CUIParamAdapter* warningLevel_ = nullptr;
    UICI::CUIParamAdapter* upperFeedFoot_ = nullptr;
    UICI::CUIParamAdapter* upperFeedOn_ = nullptr;
    UICI::CUIParameters* parameters_;
};

}  // namespace UICSew
