#pragma once
// The tapering style of the current pattern: 0 to 3 stand for pairs of centre-line position and
// angle, 4 for a style the parameters do not describe. One instance for the program.
#include <cstdint>

#include "pari/cmsgparchangeparameter.h"
#include "pari/paramids.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UICSew {

class CUICSewModelTaperingStyles : public UIF::CUIFValueModel,
                                   public UIF::CUIFModelCB,
                                   public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr int32_t kCenterLinePosition = PARI::SEW_PATTERN_TAPERING_CENTER_LINE_POSITION;
    static constexpr int32_t kAngle = PARI::SEW_PATTERN_TAPERING_ANGLE;

    // Made on the first call with the cache given; later calls return it whatever they give.
    static CUICSewModelTaperingStyles* instance(UICI::CUIParameters* parameters);

    // Observes the cache's adapters of both ids; fatal for a null cache.
    explicit CUICSewModelTaperingStyles(UICI::CUIParameters* parameters);
    ~CUICSewModelTaperingStyles() override;

    float maximum() override { return 4; }
    float minimum() override { return 0; }
    float value() override { return static_cast<float>(style_); }
    // Requests the style's centre line, then its angle; style 4 requests nothing.
    void setValue(float value) override;
    // Takes the style of the announced pair (unless the style is 4) and notifies.
    void modelChanged() override;

private:
    int32_t style_ = 0;
    UICI::CUIParamAdapter* centerLine_ = nullptr;
    UICI::CUIParamAdapter* angle_ = nullptr;

    static inline CUICSewModelTaperingStyles* instance_ = nullptr;
};

}  // namespace UICSew
