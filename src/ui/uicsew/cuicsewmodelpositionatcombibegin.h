#pragma once
// Active while the sewing position stands at the start of the pattern or of the combination;
// false and silent while the upper-shaft security is active. One instance for the program.
#include <cstdint>

#include "pari/paramids.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifpresentationmodel.h"
#include "ussi/cmsgussset.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UICSew {

class CUICSewModelPositionAtCombiBegin : public UIF::CUIFPresentationModel,
                                         public UIF::CUIFModelCB,
                                         public USSI::CMsgUSSSet::CMsgUSSSetReceiver {
public:
    static constexpr int32_t kPatternIndex = 69;
    static constexpr int32_t kSegmentIndex = 70;
    static constexpr int32_t kActionIndex = 71;
    static constexpr int32_t kScaleX = PARI::SEW_SCALE_X;
    static constexpr int32_t kModeIsCombination = PARI::SEW_MODE_IS_COMBINATION;

    // Made on the first call with the cache given; later calls return it whatever they give.
    static CUICSewModelPositionAtCombiBegin* instance(UICI::CUIParameters* parameters);

    // Fatal for a null cache.
    explicit CUICSewModelPositionAtCombiBegin(UICI::CUIParameters* parameters);
    ~CUICSewModelPositionAtCombiBegin() override;

    bool isActive() override;
    void modelChanged() override;
    void onMsgUSSSet(const USSI::CMsgUSSSet& message) override;

private:
    enum { kPattern, kSegment, kAction, kScale, kCombination, kAdapters };

    bool securityActive_ = false;
    UICI::CUIParamAdapter* adapters_[kAdapters] = {};
    UICI::CUIParameters* parameters_;

    static inline CUICSewModelPositionAtCombiBegin* instance_ = nullptr;
};

}  // namespace UICSew
