/*
 * Converts positions between steps and millimetres, decides whether a position lies within the
 * axis's travel, and streams the state that holds this mapping. On delivery admit() inspects the
 * mapping, and only a usable one becomes the last state. The static conversions and the move
 * messages' refusals work from that kept state, so they have nothing to go on until a first usable
 * state arrives.
 */
#include "npxi/cmsgnpxstatechanged.h"

#include <algorithm>
#include <cmath>

#include "npxi/npxitrace.h"
#include "seri/attributes.h"

namespace NPXI {

bool NPXMapping::isDegenerate() const {
    // Equal ends would make one of the two conversions divide by zero.
    return minSteps == maxSteps || minMm == maxMm || !std::isfinite(minMm) || !std::isfinite(maxMm) ||
           !std::isfinite(mmOrg);
}

std::optional<int32_t> NPXMapping::mmToSteps(double mm) const {
    if (!std::isfinite(mm) || isDegenerate()) return std::nullopt;
    // With 0..1000 steps over 0..10 mm and origins 500 and 5, 5.126 mm gives q = 12.6, r = 13 and
    // step 513; 4.874 mm gives -12.6, -13 and step 487.
    const double d = mm - static_cast<double>(mmOrg);
    const float q = static_cast<float>(static_cast<double>(maxSteps - minSteps) * d /
                                       (static_cast<double>(maxMm) - static_cast<double>(minMm)));
    // The bound keeps the cast below within int32_t, since casting an out-of-range float is
    // undefined behaviour.
    if (!std::isfinite(q) || std::fabs(q) > 1.0e9f) return std::nullopt;
    const int32_t r = static_cast<int32_t>(q >= 0.0f ? q + 0.5f : q - 0.5f);
    return stepOrg + r;
}

bool NPXMapping::reaches(int64_t steps) const {
    // min and max allow for an axis whose steps fall as its mm rise, so minSteps may exceed
    // maxSteps.
    return steps >= std::min(minSteps, maxSteps) && steps <= std::max(minSteps, maxSteps);
}

std::string NPXMapping::refusalOf(const std::string& what, int64_t steps) const {
    if (reaches(steps)) return {};
    return what + " lies beyond the axis's travel of " + std::to_string(std::min(minSteps, maxSteps)) + " to " +
           std::to_string(std::max(minSteps, maxSteps)) + " steps";
}

std::string NPXMapping::refusalOfMm(const std::string& what, double mm) const {
    if (!std::isfinite(mm)) return what + " is not a finite number";
    const std::optional<int32_t> steps = mmToSteps(mm);
    return steps ? refusalOf(what, *steps) : what + " lies beyond the axis's travel";
}

float NPXMapping::stepsToMm(int32_t steps) const {
    // Divides by the step span, so the mapping's ends must differ; admit() keeps degenerate
    // mappings out of the last state.
    return static_cast<float>(static_cast<double>(mmOrg) + (static_cast<double>(maxMm) - static_cast<double>(minMm)) *
                                                               static_cast<double>(steps - stepOrg) /
                                                               static_cast<double>(maxSteps - minSteps));
}

void CMsgNPXStateChanged::describeAttributes(SERI::ISerContext& context) {
    SERI::addComplexAttribute(context, "PositionSteps", &positionSteps_);
    MSGI::addAttribute(context, "MinSteps", mapping_.minSteps);
    MSGI::addAttribute(context, "MaxSteps", mapping_.maxSteps);
    MSGI::addAttribute(context, "MinMm", mapping_.minMm);
    MSGI::addAttribute(context, "MaxMm", mapping_.maxMm);
    MSGI::addAttribute(context, "MappingStepOrg", mapping_.stepOrg);
    MSGI::addAttribute(context, "MappingMmOrg", mapping_.mmOrg);
}

MSGI::Admission CMsgNPXStateChanged::admit() {
    if (mapping_.isDegenerate()) {
        trace(TCSI::TL_ERROR, "CMsgNPXStateChanged: mapping with equal ends or not finite, not kept as last state");
        return MSGI::Admission::Offer;
    }
    return MSGI::Admission::Deliver;
}

std::optional<int32_t> CMsgNPXStateChanged::mmToSteps(double mm) {
    const MMU::CRcPtr<CMsgNPXStateChanged> last = getLastMessage();
    if (last.isNull()) return std::nullopt;
    return last->mapping_.mmToSteps(mm);
}

std::optional<float> CMsgNPXStateChanged::stepsToMm(int32_t steps) {
    const MMU::CRcPtr<CMsgNPXStateChanged> last = getLastMessage();
    if (last.isNull()) return std::nullopt;
    return last->mapping_.stepsToMm(steps);
}

}  // namespace NPXI
