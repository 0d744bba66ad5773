#pragma once
// The tapering style of the current pattern: 0 to 3 stand for pairs of centre-line position and
// angle, 4 for a style the parameters do not describe. One instance for the program.
#include <cstdint>

#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "uif/cuifvaluemodel.h"

namespace UICSew {

class CUICSewModelTaperingStyles : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                                   public UIF::CUIFValueModel,
                                   public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr int32_t kCenterLinePosition = 302;
    static constexpr int32_t kAngle = 303;

    // Made on the first call, on the thread that is to receive its notices.
    static CUICSewModelTaperingStyles* instance();

    CUICSewModelTaperingStyles();
    ~CUICSewModelTaperingStyles() override;

    float maximum() override { return 4; }
    float minimum() override { return 0; }
    float value() override { return static_cast<float>(style_); }
    // Requests the style's centre line, then its angle; style 4 requests nothing.
    void setValue(float value) override;
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;

private:
    int32_t style_ = 0;

    static inline CUICSewModelTaperingStyles* instance_ = nullptr;
};

}  // namespace UICSew
