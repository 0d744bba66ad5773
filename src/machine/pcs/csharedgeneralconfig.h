#pragma once
// What every strategy shares: the trace period, the foot-position sensor's
// resolution, the feed dog's stroke and the presser-foot spring (preload and
// rate), the spring values replaced by their parameters once these are published.
#include <cstdint>

#include "pcs/cbasepcsconfig.h"

namespace PCS {

class CSharedGeneralConfig : public CBasePCSConfig {
public:
    const char* getClassName() override { return "PCS_CSharedGeneralConfig"; }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getTrace() const { return trace_; }
    float getResolutionPosEncoder() const { return resolutionPosEncoder_; }
    float getFeedDogHub() const { return feedDogHub_; }
    // Newtons: "TQX_PFP_SPRING_MIN_PRESSURE" when it has a value, else "SpringF0".
    float getSpringF0() const;
    // N/mm: "TQX_PFP_SPRING_RATE" when it has a value, else "SpringRate".
    float getSpringRate() const;

private:
    int32_t trace_ = 0;
    float resolutionPosEncoder_ = 0.16f;
    float feedDogHub_ = 1.05f;
    int32_t springF0_ = 3000;  // mN
    float springRate_ = 0.635f;
};

}  // namespace PCS
