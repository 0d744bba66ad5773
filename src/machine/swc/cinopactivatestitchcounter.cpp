/*
 * Answers the stitch-counter switch in one of two ways, chosen by what the first pattern offers.
 * With a length-measuring switch there, the requested value picks recording or replay directly.
 * Without one, the length-control mode in force decides whether the request switches the counter
 * on, off or to replay. Both ways write the mode and the switch separately and rewind through the
 * shared combination starter, which may be null.
 */
#include "swc/cinopactivatestitchcounter.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswccombinationstarter.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

enum : uint16_t {
    kStitchCounterLengthControlMode = PARI::SEW_LENGTH_CONTROL_MODE,
    kStitchCounterLmsIsActive = PARI::SEW_LMS_IS_ACTIVE,
    kStitchCounterIsActive = PARI::SEW_STITCH_COUNTER_IS_ACTIVE,
    kStitchCounterMmCounterIsActive = PARI::SEW_MM_COUNTER_IS_ACTIVE
};

constexpr int32_t kStitchCounterOff = 0;
constexpr int32_t kStitchCounterRecording = 2;
constexpr int32_t kStitchCounterReplay = 3;

// Builds a new parameter on each call, so no two writes share one object.
CInOperation::ParameterPtr stitchCounterMode(int32_t mode) {
    return CInOperation::ParameterPtr(new PARI::CParameter(kStitchCounterLengthControlMode, new PARI::CVariant(mode)));
}

}  // namespace

CInOpActivateStitchCounter::CInOpActivateStitchCounter(ISewingController* controller)
    : CInOperation(controller), itsCombinationStarter(controller->getItsCSwcCombinationStarter()) {}

void CInOpActivateStitchCounter::onParamChanged(const ConstParameterPtr& parameter) {
    const ParameterPtr requested = copyOf(parameter);
    if (usp() == nullptr || !hasValue(requested)) return;
    const bool value = requested->getValue(PARI::CParameter::TEMP, true)->asBool();
    // The value is read once here and passed on, while the parameter itself travels along because
    // both paths also write it to the control link.
    if (hasLengthMeasuringSwitches()) {
        selectStitchCounterMode(requested, value);
    } else {
        toggleStitchCounter(requested, value);
    }
}

// Needs a processor: usp() is used without a check, which the caller has already made.
bool CInOpActivateStitchCounter::hasLengthMeasuringSwitches() {
    // Only pattern 0 is asked, and one switch with a value is enough; the switch may be on or off.
    for (const uint16_t id : {kStitchCounterLmsIsActive, kStitchCounterIsActive, kStitchCounterMmCounterIsActive}) {
        if (hasValue(usp()->getControlInputParameter(id, 0, -1, -1))) return true;
    }
    return false;
}

void CInOpActivateStitchCounter::rewindToStitchCounterPattern() {
    if (itsCombinationStarter != nullptr) itsCombinationStarter->rewindToStitchCounterPattern();
}

void CInOpActivateStitchCounter::selectStitchCounterMode(const ParameterPtr& requested, bool recording) {
    const ParameterPtr current = controlInput(kStitchCounterLengthControlMode);
    // A missing mode counts as 0, which is neither recording nor replay.
    const int32_t mode = hasValue(current) ? current->getValue(PARI::CParameter::TEMP, true)->asLong() : 0;
    // Coming from another mode, such as 5, the combination is rewound before the mode is written
    // as well as at the end; between 2 and 3 only the final rewind runs.
    if (mode != kStitchCounterRecording && mode != kStitchCounterReplay) rewindToStitchCounterPattern();
    trace(TCSI::TL_INFO, recording ? "SEW_STITCH_COUNTER_IS_ACTIVE = true ---> StCnt recording"
                                   : "SEW_STITCH_COUNTER_IS_ACTIVE = false ---> StCnt replay");
    writeRequested(stitchCounterMode(recording ? kStitchCounterRecording : kStitchCounterReplay));
    writeControlLink(requested, true, true, true);
    rewindToStitchCounterPattern();
}

void CInOpActivateStitchCounter::toggleStitchCounter(const ParameterPtr& requested, bool switchedOn) {
    const ParameterPtr current = controlInput(kStitchCounterLengthControlMode);
    const int32_t mode = hasValue(current) ? current->getValue(PARI::CParameter::TEMP, true)->asLong() : 0;
    // With the counter in mode 2 or 3, true switches it off and false moves it to replay. For
    // example, mode 2 with true ends in mode 0, and mode 2 with false ends in mode 3.
    if (mode == kStitchCounterRecording || mode == kStitchCounterReplay) {
        if (switchedOn) {
            writeControlLink(stitchCounterMode(kStitchCounterOff), true, true, true);
            // Published with an id but no value, unlike the control link, which has just received
            // 0.
            controller().publishParameter(ParameterPtr(new PARI::CParameter(kStitchCounterLengthControlMode)));
            writeControlLink(requested, true, true, true);
            if (itsCombinationStarter != nullptr) itsCombinationStarter->rewindToFirstPattern();
            // Cloned so that setting false for the announcement leaves the request as it was.
            ParameterPtr off(requested->clone());
            off->setTempBool(false);
            controller().publishParameter(off);
            return;
        }
        writeControlLink(requested, true, true, true);
        writeRequested(stitchCounterMode(kStitchCounterReplay));
        rewindToStitchCounterPattern();
        return;
    }
    // Outside modes 2 and 3 the requested value plays no part: from mode 0 both true and false
    // lead to recording (2), with true written and published.
    rewindToStitchCounterPattern();
    ParameterPtr on(requested->clone());
    on->setTempBool(true);
    writeRequested(stitchCounterMode(kStitchCounterRecording));
    writeControlLink(on, true, true, true);
    controller().publishParameter(on);
}

}  // namespace SWC
