#include "ffyi/cmsgffyworkfeedstatechanged.h"

#include <cmath>
#include <mutex>

#include "ffyi/ffyitrace.h"
#include "seri/attributes.h"

namespace FFYI {

namespace {

std::mutex gLastLock;
std::optional<FFYState> gLast;  // under gLastLock

}  // namespace

void CMsgFFYWorkFeedStateChanged::describeAttributes(SERI::ISerContext& context) {
    SERI::addComplexAttribute(context, "WorkFeedSteps", &workFeedSteps_);
    SERI::addComplexAttribute(context, "WorkFeedMm", &workFeedMm_);
    MSGI::addAttribute(context, "WorkFeedMinSteps", mapping_.minSteps);
    MSGI::addAttribute(context, "WorkFeedMaxSteps", mapping_.maxSteps);
    MSGI::addAttribute(context, "WorkFeedMinMm", mapping_.minMm);
    MSGI::addAttribute(context, "WorkFeedMaxMm", mapping_.maxMm);
    MSGI::addAttribute(context, "WorkFeedMappingStepOrg", mapping_.stepOrg);
    MSGI::addAttribute(context, "WorkFeedMappingMmOrg", mapping_.mmOrg);
}

MSGI::Admission CMsgFFYWorkFeedStateChanged::admit() {
    const std::optional<double> mm = workFeedMm_.get();
    if (mapping_.isDegenerate() || (mm && !std::isfinite(*mm))) {
        trace(TCSI::TL_ERROR,
              "CMsgFFYWorkFeedStateChanged: mapping with equal ends or values not finite, not kept as last state");
        return MSGI::Admission::Deliver;
    }
    std::lock_guard<std::mutex> guard(gLastLock);
    gLast = FFYState{workFeedSteps_.get(), mm, mapping_};
    return MSGI::Admission::Deliver;
}

std::optional<FFYState> CMsgFFYWorkFeedStateChanged::getLastState() {
    std::lock_guard<std::mutex> guard(gLastLock);
    return gLast;
}

std::optional<double> CMsgFFYWorkFeedStateChanged::getCurrentWorkFeedMm() {
    std::lock_guard<std::mutex> guard(gLastLock);
    return gLast ? gLast->workFeedMm : std::nullopt;
}

void CMsgFFYWorkFeedStateChanged::resetLastForTest() {
    std::lock_guard<std::mutex> guard(gLastLock);
    gLast.reset();
}

}  // namespace FFYI
