/*
 * Decides whether an accumulated value has come up to its target, reading source, step and target
 * afresh from operands for each question. Both questions share values for the reading and reached
 * for the comparison; the outcome is traced unless tracing is quieted. Nothing is counted here, so
 * advance has no effect.
 */
#include "usp/crepeatconditioncompared.h"

#include "bti/itypedwriter.h"
#include "usp/usptrace.h"

namespace USP {

namespace {

constexpr int32_t TC_PROCESSING = 8;

bool fetchValue(const MMU::CRcPtr<IOperand>& operand, double& value) {
    // Zeroed before and after the attempt, so an operand that writes a partial result and then
    // fails still leaves 0.0.
    value = 0.0;
    if (!operand.isNull() && operand->getValue(value)) return true;
    value = 0.0;
    return false;
}

// The sign of the step gives the direction, and amount is added to the remaining distance.
// Upwards, source 9.995 and target 10 leave 0.005, which counts as reached; downwards, -9.995 and
// -10 leave -0.005, which does too. A step of 0 is treated as upward.
bool reached(double source, double step, double target, double amount) {
    const double d = target - source + amount;
    return step >= 0.0 ? d <= 0.01 : d >= -0.01;
}

}  // namespace

bool CRepeatConditionCompared::values(double& source, double& step, double& target) {
    // Reading stops at the first value that is missing and leaves the later arguments untouched,
    // so callers have to preset them to 0.
    const bool haveSource = fetchValue(source_, source);
    const bool haveStep = haveSource && fetchValue(step_, step);
    const bool haveTarget = haveStep && fetchValue(target_, target);
    return haveTarget;
}

bool CRepeatConditionCompared::isFulfilled() {
    double source = 0.0;
    double step = 0.0;
    double target = 0.0;
    const bool result = values(source, step, target) && reached(source, step, target, 0.0);
    if (Quiet::active()) return result;
    auto writer = trace.writer(TCSI::TL_INFO, TC_PROCESSING);
    if (BTI::ITypedWriter* w = writer.get())
        *w << "AccumulatedY  coord   CRepeatConditionCompared::isFulfilled()   TargetValue = " << target
           << "  SourceValue = " << source << "    StepValue = " << step << "    result = " << result;
    return result;
}

bool CRepeatConditionCompared::isFulfilledWith(const double& amount) {
    double source = 0.0;
    double step = 0.0;
    double target = 0.0;
    if (!values(source, step, target) || !reached(source, step, target, amount)) return false;
    if (Quiet::active()) return true;
    auto writer = trace.writer(TCSI::TL_INFO, TC_PROCESSING);
    if (BTI::ITypedWriter* w = writer.get())
        *w << "AccumulatedY  coord   CRepeatConditionCompared::isFulfilledWith()   TargetValue = " << target
           << "  SourceValue = " << source << "  Amount = " << amount << "    StepValue = " << step << "    result = 1";
    return true;
}

void CRepeatConditionCompared::reset() { flag_ = false; }

bool CRepeatConditionCompared::advance() { return false; }

void CRepeatConditionCompared::traceState() {}

}  // namespace USP
