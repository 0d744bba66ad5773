/*
 * Turns one boolean request into two control-link writes, the switch itself and the length-control
 * mode that goes with it, and then rewinds the combination. Nothing happens unless the control
 * input already holds a value for the length-control mode.
 */
#include "swc/cinopactivatemmcounter.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswccombinationstarter.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"

namespace SWC {

namespace {

constexpr uint16_t kActivateMmLengthControlMode = PARI::SEW_LENGTH_CONTROL_MODE;
constexpr int32_t kActivateMmReplay = 7;
constexpr int32_t kActivateMmRecording = 6;

}  // namespace

CInOpActivateMmCounter::CInOpActivateMmCounter(ISewingController* controller)
    : CInOperation(controller), itsCombinationStarter(controller->getItsCSwcCombinationStarter()) {}

void CInOpActivateMmCounter::onParamChanged(const ConstParameterPtr& parameter) {
    if (usp() == nullptr || parameter.isNull() || !hasValue(controlInput(kActivateMmLengthControlMode))) return;
    const ParameterPtr requested = copyOf(parameter);
    // A request without a value counts as false and so selects replay (7), not recording (6).
    const bool recording = hasValue(requested) && requested->getValue(PARI::CParameter::TEMP, true)->asBool();
    trace(TCSI::TL_INFO, recording ? "SEW_MM_COUNTER_IS_ACTIVE = true ---> MilliMeter recording"
                                   : "SEW_MM_COUNTER_IS_ACTIVE = false ---> MilliMeter replay");
    writeControlLink(requested, true, true, true);
    writeRequested(ParameterPtr(new PARI::CParameter(
        kActivateMmLengthControlMode, new PARI::CVariant(recording ? kActivateMmRecording : kActivateMmReplay))));
    // The rewind comes last, when both the switch and the new mode have been handed to the control
    // link.
    if (itsCombinationStarter != nullptr) itsCombinationStarter->rewindToMmCounterPattern();
}

}  // namespace SWC
