#pragma once
// The steps <-> mm mapping that a feed axis's state message carries: its fields as the
// "WorkFeed..." getters and attributes, shared by the fabric feed X and Y and the upper feed Y.
#include <cstdint>

#include "npxi/cmsgnpxstatechanged.h"
#include "seri/isercontext.h"

namespace NPXI {

class CWorkFeedMapping {
public:
    int32_t getWorkFeedMinSteps() const { return mapping_.minSteps; }
    int32_t getWorkFeedMaxSteps() const { return mapping_.maxSteps; }
    float getWorkFeedMinMm() const { return mapping_.minMm; }
    float getWorkFeedMaxMm() const { return mapping_.maxMm; }
    int32_t getWorkFeedMappingStepOrg() const { return mapping_.stepOrg; }
    float getWorkFeedMappingMmOrg() const { return mapping_.mmOrg; }
    const NPXMapping& getMapping() const { return mapping_; }

protected:
    CWorkFeedMapping() = default;
    explicit CWorkFeedMapping(const NPXMapping& mapping) : mapping_(mapping) {}
    // "WorkFeedMinSteps" to "WorkFeedMappingMmOrg", in their order.
    void describeMapping(SERI::ISerContext& context);

    NPXMapping mapping_;
};

}  // namespace NPXI
