#include "ffxi/cmsgffxworkfeedstatechanged.h"

#include <mutex>

#include "ffxi/ffxitrace.h"
#include "seri/attributes.h"

namespace FFXI {

namespace {

std::mutex gLastLock;
std::optional<FFXState> gLast;  // under gLastLock

}  // namespace

void CMsgFFXWorkFeedStateChanged::describeAttributes(SERI::ISerContext& context) {
    SERI::addComplexAttribute(context, "WorkFeedSteps", &workFeedSteps_);
    MSGI::addAttribute(context, "WorkFeedMinSteps", mapping_.minSteps);
    MSGI::addAttribute(context, "WorkFeedMaxSteps", mapping_.maxSteps);
    MSGI::addAttribute(context, "WorkFeedMinMm", mapping_.minMm);
    MSGI::addAttribute(context, "WorkFeedMaxMm", mapping_.maxMm);
    MSGI::addAttribute(context, "WorkFeedMappingStepOrg", mapping_.stepOrg);
    MSGI::addAttribute(context, "WorkFeedMappingMmOrg", mapping_.mmOrg);
}

MSGI::Admission CMsgFFXWorkFeedStateChanged::admit() {
    if (mapping_.isDegenerate()) {
        trace(TCSI::TL_ERROR,
              "CMsgFFXWorkFeedStateChanged: mapping with equal ends or not finite, not kept as last state");
        return MSGI::Admission::Deliver;
    }
    std::lock_guard<std::mutex> guard(gLastLock);
    gLast = FFXState{workFeedSteps_.get(), mapping_};
    return MSGI::Admission::Deliver;
}

std::optional<FFXState> CMsgFFXWorkFeedStateChanged::getLastState() {
    std::lock_guard<std::mutex> guard(gLastLock);
    return gLast;
}

std::optional<int32_t> CMsgFFXWorkFeedStateChanged::mmToSteps(double mm) {
    const std::optional<FFXState> last = getLastState();
    if (!last) return std::nullopt;
    return last->mapping.mmToSteps(mm);
}

std::optional<float> CMsgFFXWorkFeedStateChanged::stepsToMm(int32_t steps) {
    const std::optional<FFXState> last = getLastState();
    if (!last) return std::nullopt;
    return last->mapping.stepsToMm(steps);
}

void CMsgFFXWorkFeedStateChanged::resetLastForTest() {
    std::lock_guard<std::mutex> guard(gLastLock);
    gLast.reset();
}

}  // namespace FFXI
