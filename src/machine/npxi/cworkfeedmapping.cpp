/*
 * Streams a feed axis's mapping as flat attributes with a WorkFeed prefix.
 */
#include "npxi/cworkfeedmapping.h"

#include "seri/attributes.h"

namespace NPXI {

// Protected in the header, so the fields reach a stream when a deriving class calls this from its
// own description.
void CWorkFeedMapping::describeMapping(SERI::ISerContext& context) {
    SERI::addAttribute(context, "WorkFeedMinSteps", mapping_.minSteps);
    SERI::addAttribute(context, "WorkFeedMaxSteps", mapping_.maxSteps);
    SERI::addAttribute(context, "WorkFeedMinMm", mapping_.minMm);
    SERI::addAttribute(context, "WorkFeedMaxMm", mapping_.maxMm);
    SERI::addAttribute(context, "WorkFeedMappingStepOrg", mapping_.stepOrg);
    SERI::addAttribute(context, "WorkFeedMappingMmOrg", mapping_.mmOrg);
}

}  // namespace NPXI
