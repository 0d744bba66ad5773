// The segment's repeat conditions, built from its parameters each time its repeat links are set
// up, and the counts the length measurement and the repeat-count snapshot read from them.
#include "usp/csegment.h"

#include <cmath>

#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "usp/cconstantoperation.h"
#include "usp/cequaloperation.h"
#include "usp/cproductoperation.h"
#include "usp/crepeatconditioncompared.h"
#include "usp/crepeatconditioncountedascending.h"
#include "usp/crepeatconditioncounteddescending.h"
#include "usp/crepeatconditionobserved.h"
#include "usp/crepeatconditionswitched.h"
#include "usp/crepeatconditiontriggered.h"
#include "usp/uspparamids.h"

namespace USP {

namespace {

using CConditionPtr = MMU::CRcPtr<IRepeatCondition>;

AElement::COperandPtr constant(double value) { return AElement::COperandPtr(new CConstantOperation(value)); }

bool hasTemp(const AElement::CParameterPtr& parameter) {
    return PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true);
}

// Dereferences the parameter unchecked, so every caller asks hasTemp first.
PARI::CVariant* tempOf(const AElement::CParameterPtr& parameter) {
    return parameter->getValue(PARI::CParameter::TEMP, true);
}

AElement::CParameterPtr parameterOf(const AElement::COperandPtr& link) {
    return link.isNull() ? AElement::CParameterPtr() : link->getParameter();
}

// A range without a minimum counts as 0.0, which getRepeatCountEstimate then treats as an unusable
// step.
double limitOf(const PARI::CVariant* value) { return value != nullptr ? value->asDouble() : 0.0; }

}  // namespace

// Replaces scaledLengthOperand_ with scaler Y times the segment's local Y. The Y goes in as a
// constant taken at this call, so a later change of the position shows only after another rebuild,
// while the scaler stays a live operand.
void CSegment::rebuildScaledLength(bool ownerFallback) {
    COperandPtr scaler = getScalerY();
    if (scaler.isNull() && ownerFallback && getOwner() != nullptr) scaler = getOwner()->getScalerY();
    scaledLengthOperand_ = new CProductOperation(scaler, constant(getLocalPosition().y));
}

// Each call creates a separate condition, so a builder that needs one trigger in two places keeps
// the returned pointer.
MMU::CRcPtr<IRepeatCondition> CSegment::segmentChangeTrigger() {
    return CConditionPtr(
        new CRepeatConditionTriggered(getControlInput(SEW_SEGMENT_CHANGE), "PARI::SEW_SEGMENT_CHANGE"));
}

namespace {

// Looks the mode link up through findControlInput and compares it with a fixed mode; the builders
// below ask for modes 2, 4 and 6.
AElement::COperandPtr modeTest(AElement& element, double mode) {
    return AElement::COperandPtr(
        new CEqualOperation(element.findControlInput(SEW_LENGTH_CONTROL_MODE), constant(mode)));
}

}  // namespace

// With a segment change property the length comparison is wrapped in a switch, and a segment
// without refExtY_ still gets a condition. Without that property a comparison exists only against
// refExtY_; otherwise the result is null.
MMU::CRcPtr<IRepeatCondition> CSegment::makeLmsRepeatCondition() {
    if (hasProperty(SEW_SEGMENT_CHANGE)) {
        CConditionPtr trigger = segmentChangeTrigger();
        if (!hasProperty(SEW_LMS_CURRENT_LENGTH)) return nullptr;
        CConditionPtr observed(new CRepeatConditionObserved(lengthStepOperand_, "PARI::SEW_LMS_CURRENT_LENGTH"));
        // Has to precede the comparison, which is handed the operand as it is at construction and
        // would otherwise get the one from the previous build.
        rebuildScaledLength(false);
        CConditionPtr comparison(!refExtY_.isNull()
                                     ? new CRepeatConditionCompared(getControlInput(SEW_LMS_CURRENT_LENGTH), refExtY_,
                                                                    scaledLengthOperand_, "COMPARE REPEAT CONDITION")
                                     : new CRepeatConditionCompared(getStateOutput(SEW_LMS_LENGTH_TEMP),
                                                                    getControlInput(SEW_LMS_CURRENT_LENGTH),
                                                                    scaledLengthOperand_, "COMPARE REPEAT CONDITION"));
        return CConditionPtr(
            new CRepeatConditionSwitched(observed, trigger, comparison, nullptr, nullptr, "MASTER REPEAT CONDITION"));
    }
    if (refExtY_.isNull() || !hasProperty(SEW_LMS_CURRENT_LENGTH)) return nullptr;
    rebuildScaledLength(false);
    return CConditionPtr(new CRepeatConditionCompared(getControlInput(SEW_LMS_CURRENT_LENGTH), refExtY_,
                                                      scaledLengthOperand_, "COMPARE REPEAT CONDITION"));
}

// Without a segment change property the bare ascending counter is the whole condition; with it,
// the counter and the trigger sit behind a switch whose selector observes length-control mode 2.
MMU::CRcPtr<IRepeatCondition> CSegment::makeStitchCounterRepeatCondition() {
    if (!hasProperty(SEW_STITCH_COUNTER_AMOUNT)) return nullptr;
    CConditionPtr counter(new CRepeatConditionCountedAscending(getStateOutput(SEW_STITCH_COUNTER_AMOUNT_TEMP),
                                                               getControlInput(SEW_STITCH_COUNTER_AMOUNT),
                                                               "PARI::SEW_STITCH_COUNTER_AMOUNT"));
    if (!hasProperty(SEW_SEGMENT_CHANGE)) return counter;
    CConditionPtr selector(new CRepeatConditionObserved(modeTest(*this, 2.0), "PARI::SEW_STITCH_COUNTER_AMOUNT"));
    return CConditionPtr(new CRepeatConditionSwitched(selector, segmentChangeTrigger(), counter, nullptr, nullptr,
                                                      "PARI::SEW_STITCH_COUNTER_AMOUNT"));
}

// The only builder that lets the owner's scaler Y stand in when the segment has none. With a
// segment change property two switches are nested: the outer one observes mode 4, the inner one
// mode 6, and both share one trigger.
MMU::CRcPtr<IRepeatCondition> CSegment::makeMmCounterRepeatCondition() {
    rebuildScaledLength(true);
    if (!hasProperty(SEW_SEGMENT_CHANGE))
        return CConditionPtr(new CRepeatConditionCompared(
            getStateOutput(SEW_MM_COUNTER_AMOUNT_TEMP), getControlInput(SEW_MM_COUNTER_AMOUNT), scaledLengthOperand_,
            "PARI::SEW_MM_COUNTER_AMOUNT_TEMP -> source  PARI::SEW_MM_COUNTER_AMOUNT -> target"));
    // The property can be present while the link is null; the trigger is then null in both
    // switches.
    CConditionPtr trigger = getControlInput(SEW_SEGMENT_CHANGE).isNull() ? nullptr : segmentChangeTrigger();
    CConditionPtr manual(
        new CRepeatConditionObserved(modeTest(*this, 4.0), "PARI::SEW_LENGTH_CONTROL_MODE is MANUAL?"));
    CConditionPtr comparison(new CRepeatConditionCompared(getStateOutput(SEW_MM_COUNTER_AMOUNT_TEMP),
                                                          getControlInput(SEW_MM_COUNTER_AMOUNT), scaledLengthOperand_,
                                                          "PARI::SEW_MM_COUNTER_AMOUNT"));
    CConditionPtr counter(new CRepeatConditionSwitched(
        CConditionPtr(new CRepeatConditionObserved(modeTest(*this, 6.0), "PARI::SEW_MM_COUNTER_AMOUNT")), trigger,
        comparison, nullptr, nullptr, "MM COUNTER REPEAT CONDITION"));
    return CConditionPtr(new CRepeatConditionSwitched(manual, trigger, counter, nullptr, nullptr,
                                                      "MM COUNTER UND MANUAL REPEAT CONDITION"));
}

// The length comparison needs both the accumulated and the target length link. With both links and
// a segment change property, comparison and trigger are combined; with only one of the two sides,
// that side is returned alone, and with neither the result is null.
MMU::CRcPtr<IRepeatCondition> CSegment::makeTaperingRepeatCondition() {
    COperandPtr accumulated = getControlInput(SEW_SEGMENT_ACCUMULATED_LENGTH);
    COperandPtr length = getControlInput(SEW_SEGMENT_LENGTH);
    const bool both = !accumulated.isNull() && !length.isNull();
    CConditionPtr comparison;
    if (both) {
        rebuildScaledLength(false);
        comparison =
            new CRepeatConditionCompared(accumulated, length, scaledLengthOperand_, "COMPARE REPEAT CONDITION");
    }
    if (!hasProperty(SEW_SEGMENT_CHANGE)) return comparison;
    if (!both) return segmentChangeTrigger();
    CConditionPtr trigger = segmentChangeTrigger();
    // The same trigger object serves as selector and as first alternative, so both places look at
    // one state and not at two separately kept ones.
    return CConditionPtr(new CRepeatConditionSwitched(trigger, trigger, comparison, nullptr, nullptr,
                                                      "EITHER SEGMENT REPEAT CONDITION OR SEGMENT CHANGE"));
}

// A repeat count of exactly 1 yields no condition in either branch. A count of 3, or a count
// without a temp value, gets the constant 0.0 observer when the segment breaks at its end, else
// the segment change trigger if its link exists.
MMU::CRcPtr<IRepeatCondition> CSegment::makeManualRepeatCondition() {
    CParameterPtr count = getProperty(SEW_SEGMENT_REPEAT_COUNT);
    const bool once = hasTemp(count) && tempOf(count)->asLong() == 1;
    if (hasProperty(SEW_BREAK_AT_END)) {
        if (once) return nullptr;
        return CConditionPtr(new CRepeatConditionObserved(constant(0.0), "MANUAL MODE"));
    }
    if (getControlInput(SEW_SEGMENT_CHANGE).isNull() || once) return nullptr;
    return segmentChangeTrigger();
}

MMU::CRcPtr<IRepeatCondition> CSegment::makeSegmentChangeCondition() {
    return getControlInput(SEW_SEGMENT_CHANGE).isNull() ? nullptr : segmentChangeTrigger();
}

MMU::CRcPtr<IRepeatCondition> CSegment::makeRepeatCountCondition() {
    return CConditionPtr(new CRepeatConditionCountedDescending(getStateOutput(SEW_SEGMENT_REPEAT_REMAINDER),
                                                               getControlInput(SEW_SEGMENT_REPEAT_COUNT),
                                                               "PARI::SEW_SEGMENT_REPEAT_REMAINDER"));
}

MMU::CRcPtr<IRepeatCondition> CSegment::makeRepeatCountOrChangeCondition() {
    CConditionPtr trigger = segmentChangeTrigger();
    return CConditionPtr(new CRepeatConditionSwitched(trigger, trigger, makeRepeatCountCondition(), nullptr, nullptr,
                                                      "EITHER SEGMENT REPEAT CONDITION OR SEGMENT CHANGE"));
}

// The order is the priority, and the first match decides even if its builder returns null; later
// branches are not tried as a substitute. Manual control with tapering must be tested before plain
// manual control, which would otherwise hide the tapering condition. When no branch matches,
// setBuiltRepeatCondition is not called at all.
void CSegment::createRepeatCondition() {
    const bool change = hasProperty(SEW_SEGMENT_CHANGE);
    const bool count = hasProperty(SEW_SEGMENT_REPEAT_COUNT);
    if (hasLmsIsActive() && hasProperty(SEW_LMS_CURRENT_LENGTH))
        setBuiltRepeatCondition(makeLmsRepeatCondition());
    else if (hasStitchCounterIsActive() && hasProperty(SEW_STITCH_COUNTER_AMOUNT))
        setBuiltRepeatCondition(makeStitchCounterRepeatCondition());
    else if (hasMmCounterIsActive() && hasProperty(SEW_MM_COUNTER_AMOUNT))
        setBuiltRepeatCondition(makeMmCounterRepeatCondition());
    else if (isManualLengthControl() && isTaperingActive())
        setBuiltRepeatCondition(makeTaperingRepeatCondition());
    else if (isManualLengthControl())
        setBuiltRepeatCondition(makeManualRepeatCondition());
    else if (isTaperingActive())
        setBuiltRepeatCondition(makeTaperingRepeatCondition());
    else if (change && !count)
        setBuiltRepeatCondition(makeSegmentChangeCondition());
    else if (count && !change)
        setBuiltRepeatCondition(makeRepeatCountCondition());
    else if (count && change)
        setBuiltRepeatCondition(makeRepeatCountOrChangeCondition());
}

// A missing operand or one without a value gives 0.0, which the callers must rule out before
// dividing by it.
double CSegment::scaledLength() {
    double step = 0.0;
    if (scaledLengthOperand_.isNull() || !scaledLengthOperand_->getValue(step)) return 0.0;
    return step;
}

// Number of whole steps from current to the target length, where 9999 stands for an open count.
// The target is refExtY_ when set, else the recorded length.
int32_t CSegment::lmsCount(double current) {
    double flag = 0.0;
    // Without the length links the count is open.
    if (lengthStepOperand_.isNull() || scaledLengthOperand_.isNull()) return 9999;
    lengthStepOperand_->getValue(flag);
    // An active flag leaves the count open even when refExtY_ could supply a target. Without
    // refExtY_ the flag must be exactly 0.0, so 0.05 also ends in 9999 there.
    if (flag > 0.1) return 9999;
    const double step = scaledLength();
    double target = 0.0;
    if (!refExtY_.isNull()) {
        // Steps below 0.01 in magnitude are refused, which keeps the division below from a zero or
        // tiny divisor.
        if (!refExtY_->getValue(target) || std::fabs(step) < 0.01) return 9999;
    } else if (flag == 0.0) {
        COperandPtr recorded = getStateOutput(SEW_LMS_LENGTH_TEMP);
        if (recorded.isNull() || !recorded->getValue(target) || std::fabs(step) < 0.01) return 9999;
    } else {
        return 9999;
    }
    // The cast cuts toward zero: target 50, current 12 and step 4 give 9.5 and so 9. The sign is
    // kept, so a step running against the remaining distance gives a negative count.
    return static_cast<int32_t>((target - current) / step);
}

// Counts from length 0, so target 50 with step 4 gives 12 for the whole segment, whatever has been
// sewn.
int32_t CSegment::getLmsRepeatCount() { return lmsCount(0.0); }

int32_t CSegment::getLmsRepeatCountRemainder() {
    // An absent current length counts as 0.
    CParameterPtr current = getProperty(SEW_LMS_CURRENT_LENGTH);
    return lmsCount(hasTemp(current) ? tempOf(current)->asDouble() : 0.0);
}

// Two stages run in turn, and the one for refExtY_ overwrites the count of the first. The ratio
// keeps sign and fraction while the count is the truncated magnitude: length 30 with step -4 gives
// ratio -7.5 and count 7. A length shorter than one step gives count 0.
int32_t CSegment::getRepeatCountEstimate(double& ratio) {
    int32_t count = 1;
    ratio = 0.0;
    // A dynamic feed range takes precedence over the scaled length, and its minimum is the step,
    // hence the largest number of passes the range allows.
    auto stepOf = [this]() {
        CParameterPtr range = getProperty(SEW_DYNAMIC_FEED_RANGE);
        return !range.isNull() ? limitOf(range->getMinValue()) : scaledLength();
    };
    CParameterPtr cutting = parameterOf(findControlInput(SEW_PATTERN_CUTTING_SPACE_LENGTH));
    if (hasProperty(SEW_LMS_CURRENT_LENGTH) && hasProperty(SEW_SEGMENT_CHANGE)) {
        // A length that is not recorded is unavailable: the count stays 1.
        CParameterPtr recorded = parameterOf(getStateOutput(SEW_LMS_LENGTH_TEMP));
        if (hasTemp(recorded) || hasTemp(cutting)) {
            // The cutting space length wins over the recorded length when both have a value.
            const double length = hasTemp(cutting) ? tempOf(cutting)->asDouble() : tempOf(recorded)->asDouble();
            const double step = stepOf();
            if (std::fabs(step) > 0.0) {
                ratio = length / step;
                count = static_cast<int32_t>(std::fabs(length / step));
            } else {
                // With a zero step no quotient exists; the count falls back to 4 and the ratio is
                // not written.
                count = 4;
            }
        }
    }
    if (!refExtY_.isNull()) {
        double target = 20.0;
        refExtY_->getValue(target);
        // A cutting space length replaces even the referenced extent, and the 20.0 above is merely
        // the starting value for the read.
        if (hasTemp(cutting)) target = tempOf(cutting)->asDouble();
        const double step = stepOf();
        if (std::fabs(step) > 0.0) {
            ratio = target / step;
            count = static_cast<int32_t>(std::fabs(target / step));
        } else {
            count = 4;
        }
    }
    return count;
}

}  // namespace USP
