/*
 * Translates a change of the LMS switch into a length control mode: true selects recording (5),
 * false selects replay (1). The switch itself goes out first as a control link, then the mode as a
 * requested parameter, and last the combination starter rewinds to the LMS pattern.
 */
#include "swc/cinopactivatelms.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswccombinationstarter.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"

namespace SWC {

namespace {

constexpr uint16_t kActivateLmsLengthControlMode = PARI::SEW_LENGTH_CONTROL_MODE;
constexpr int32_t kActivateLmsReplay = 1;
constexpr int32_t kActivateLmsRecording = 5;

}  // namespace

CInOpActivateLMS::CInOpActivateLMS(ISewingController* controller)
    : CInOperation(controller), itsCombinationStarter(controller->getItsCSwcCombinationStarter()) {}

void CInOpActivateLMS::onParamChanged(const ConstParameterPtr& parameter) {
    // Nothing happens without a pattern processor, or when the control input for the length
    // control mode has no value.
    if (usp() == nullptr || parameter.isNull() || !hasValue(controlInput(kActivateLmsLengthControlMode))) return;
    const ParameterPtr requested = copyOf(parameter);
    // A parameter without a value counts as false and so selects replay.
    const bool recording = hasValue(requested) && requested->getValue(PARI::CParameter::TEMP, true)->asBool();
    trace(TCSI::TL_INFO, recording ? "SEW_LMS_IS_ACTIVE  auf true ---> LMS recording"
                                   : "SEW_LMS_IS_ACTIVE  auf false ---> LMS replay");
    writeControlLink(requested, true, true, true);
    writeRequested(ParameterPtr(new PARI::CParameter(
        kActivateLmsLengthControlMode, new PARI::CVariant(recording ? kActivateLmsRecording : kActivateLmsReplay))));
    // The starter was fetched once in the constructor and may be null; the mode is written all the
    // same.
    if (itsCombinationStarter != nullptr) itsCombinationStarter->rewindToLMSPattern();
}

}  // namespace SWC
