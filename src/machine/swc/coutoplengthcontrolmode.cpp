/*
 * Keeps sensor, control links and combination starter in step with the length-control mode. On
 * entering the scope, an enter method writes the mode and its switch, then applyLengthControlMode
 * reads the mode back, sets the sensor and hands a copy to the starter, which is finally told to
 * rewind. A changed value takes only the apply step before it is published. Modes 1 and 5 need the
 * sensor on, the other known modes need it off. The starter is optional, the sensor link is not.
 */
#include "swc/coutoplengthcontrolmode.h"

#include "fatal/assertionfailed.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswccombinationstarter.h"
#include "swc/cswclmssensorcb.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"

namespace SWC {

namespace {

enum : int32_t {
    kModeManualIsActive = PARI::SEW_MANUAL_IS_ACTIVE,
    kModeLengthControlMode = PARI::SEW_LENGTH_CONTROL_MODE,
    kModePatternRepeatCount = PARI::SEW_PATTERN_REPEAT_COUNT,
    kModeLmsIsActive = PARI::SEW_LMS_IS_ACTIVE,
    kModeStitchCounterIsActive = PARI::SEW_STITCH_COUNTER_IS_ACTIVE,
    kModeMmCounterIsActive = PARI::SEW_MM_COUNTER_IS_ACTIVE,
};

// These numbers are the values carried by the mode parameter itself. 0 is not among them, which
// lets modeValue use it for no mode.
enum : int32_t {
    kModeLmsReplay = 1,
    kModeStitchCounterRecording = 2,
    kModeStitchCounterReplay = 3,
    kModeManual = 4,
    kModeLmsRecording = 5,
    kModeMmCounterRecording = 6,
    kModeMmCounterReplay = 7,
};

const char* modeParameterName(int32_t id) { return PARI::CParamInfo::getName(static_cast<uint16_t>(id)); }

void modeTrace(const char* text, int32_t id, const char* suffix) {
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
        *w << text << modeParameterName(id) << suffix;
    }
}

// A missing value and a stored 0 both give 0, so callers that must tell them apart test hasValue
// themselves.
int32_t modeValue(const COutOperation::ParameterPtr& mode) {
    if (!PARI::parameterHasValue(mode, PARI::CParameter::TEMP, true)) return 0;
    return mode->getValue(PARI::CParameter::TEMP, true)->asLong();
}

}  // namespace

COutOpLengthControlMode::COutOpLengthControlMode(ISewingController* controller, CSwcLMSSensorCB* lmsSensor)
    : COutOperation(controller),
      itsLmsSensor(lmsSensor),
      itsCombinationStarter(controller->getItsCSwcCombinationStarter()) {
    // Runs after the initialisers, which already use the controller, so that pointer must not be
    // null. The starter is fetched just once there and may be null.
    TQX_CHECK(itsLmsSensor != nullptr);
}

void COutOpLengthControlMode::sensorOn() { itsLmsSensor->receiveEvSwcActivateLmsSensor(); }

void COutOpLengthControlMode::sensorOff() { itsLmsSensor->receiveEvSwcDeActivateLmsSensor(); }

void COutOpLengthControlMode::refresh() { refreshStitchSnapShot(currentPatternIndex()); }

// The mode is written before its switch. A refused write is only traced, so the switch is written
// even if the mode was not accepted.
void COutOpLengthControlMode::writeModeAndSwitch(int32_t mode, int32_t switchId, bool value) {
    writeControlLinkValue(ParameterPtr(new PARI::CParameter(kModeLengthControlMode, new PARI::CVariant(mode))));
    writeControlLinkValue(
        ParameterPtr(new PARI::CParameter(static_cast<uint16_t>(switchId), new PARI::CVariant(value))));
}

// Recording writes mode 5 with the switch true, replay writes mode 1 with the switch false. The
// closing call reads the mode back, so the sensor ends up following the mode in force even if the
// write was refused.
bool COutOpLengthControlMode::enterLmsMode(bool recording) {
    sensorOn();
    writeModeAndSwitch(recording ? kModeLmsRecording : kModeLmsReplay, kModeLmsIsActive, recording);
    return applyLengthControlMode(kModeLengthControlMode);
}

// Same pattern with the sensor off: recording gives mode 2 and a true switch, replay mode 3 and a
// false one.
bool COutOpLengthControlMode::enterStitchCounterMode(bool recording) {
    sensorOff();
    writeModeAndSwitch(recording ? kModeStitchCounterRecording : kModeStitchCounterReplay, kModeStitchCounterIsActive,
                       recording);
    return applyLengthControlMode(kModeLengthControlMode);
}

bool COutOpLengthControlMode::enterMmCounterMode(bool recording) {
    sensorOff();
    writeModeAndSwitch(recording ? kModeMmCounterRecording : kModeMmCounterReplay, kModeMmCounterIsActive, recording);
    return applyLengthControlMode(kModeLengthControlMode);
}

// With on false no mode is written; the sensor goes off and the mode already in force is applied,
// which may switch it on again.
bool COutOpLengthControlMode::enterManualMode(bool on) {
    sensorOff();
    if (on) {
        writeModeAndSwitch(kModeManual, kModeManualIsActive, true);
        // Carries the id without a value, so no repeat count is announced for manual mode.
        controller().publishParameter(ParameterPtr(new PARI::CParameter(kModePatternRepeatCount)));
    }
    return applyLengthControlMode(kModeLengthControlMode);
}

// The starter gets its own clone and cannot alter the parameter held by the control link.
void COutOpLengthControlMode::forwardToStarter(const ParameterPtr& mode) {
    if (itsCombinationStarter != nullptr) itsCombinationStarter->applyLengthControlMode(ParameterPtr(mode->clone()));
}

bool COutOpLengthControlMode::applyLengthControlMode(int32_t id) {
    if (id != kModeLengthControlMode || usp() == nullptr) return false;
    const ParameterPtr mode = controlInput(kModeLengthControlMode);
    if (!hasValue(mode)) return false;
    TQX_CHECK(mode->getId() == kModeLengthControlMode);
    const char* name = nullptr;
    bool on = false;
    switch (modeValue(mode)) {
        case kModeLmsReplay:
            on = true;
            break;
        case kModeStitchCounterRecording:
            name = " = STITCH_COUNTER_RECORDING";
            break;
        case kModeStitchCounterReplay:
            name = " = STITCH_COUNTER_REPLAY";
            break;
        case kModeManual:
            name = " = MANUAL";
            break;
        case kModeLmsRecording:
            on = true;
            name = " = LMS_RECORDING";
            break;
        case kModeMmCounterRecording:
            name = " = MM_COUNTER_RECORDING";
            break;
        case kModeMmCounterReplay:
            name = " = MM_COUNTER_REPLAY";
            break;
        default:
            // Returns before sensor and starter are touched, so an unknown mode leaves both in
            // their last state.
            return true;
    }
    // For mode 5 the sensor goes on, for mode 6 it goes off. Mode 1 has no name set and is
    // therefore applied without a trace line.
    on ? sensorOn() : sensorOff();
    if (name != nullptr) modeTrace("", kModeLengthControlMode, name);
    forwardToStarter(mode);
    return false;
}

// Notifications for the switches end after the trace; only the mode itself is applied and
// published.
void COutOpLengthControlMode::onCLChangeValue(int32_t id) {
    modeTrace("OnOffLmsSensor   COutOpLengthControlMode::onCLChangeValue  ", id, "  handle USP-Notification ");
    if (id != kModeLengthControlMode) return;
    const bool unknown = applyLengthControlMode(kModeLengthControlMode);
    refresh();
    if (!unknown) {
        COutOperation::onCLChangeValue(id);
        return;
    }
    // A value outside 1 to 7, such as 0 or 9, is not passed on; a parameter with only the id is
    // published instead.
    controller().publishParameter(ParameterPtr(new PARI::CParameter(kModeLengthControlMode)));
}

void COutOpLengthControlMode::onCLEnterScope(int32_t id) {
    modeTrace("EnterExitScope   OnOffLmsSensor   COutOpLengthControlMode::onCLEnterScope ", id,
              "  handle USP-Notification ");
    // Read whatever id came in, because the manual switch below is judged against the mode.
    const int32_t mode = modeValue(controlInput(kModeLengthControlMode));
    const ParameterPtr input = controlInput(id);
    if (id == kModeManualIsActive) {
        // In mode 4 a manual switch that comes into scope as false is set back to true, so that
        // switch and mode agree.
        if (hasValue(input) && !input->getValue(PARI::CParameter::TEMP, true)->asBool() && mode == kModeManual) {
            writeControlLinkValue(ParameterPtr(new PARI::CParameter(kModeManualIsActive, new PARI::CVariant(true))));
        }
    } else if (id == kModeLengthControlMode) {
        if (hasValue(input)) (mode == kModeLmsReplay || mode == kModeLmsRecording) ? sensorOn() : sensorOff();
        // Mode 0 skips the base handler too, so nothing is published and no virtual function is
        // activated.
        if (mode != 0) {
            switch (mode) {
                case kModeLmsReplay:
                    enterLmsMode(false);
                    // The rewind follows enterLmsMode, which has already handed the mode to the
                    // starter.
                    if (itsCombinationStarter != nullptr) itsCombinationStarter->rewindToLMSPattern();
                    break;
                case kModeStitchCounterRecording:
                case kModeStitchCounterReplay:
                    // One branch serves both counter modes: 2 passes true and records, 3 passes
                    // false and replays.
                    enterStitchCounterMode(mode == kModeStitchCounterRecording);
                    if (itsCombinationStarter != nullptr) itsCombinationStarter->rewindToStitchCounterPattern();
                    break;
                case kModeManual:
                    enterManualMode(true);
                    if (itsCombinationStarter != nullptr) itsCombinationStarter->rewindToManualPattern();
                    break;
                case kModeLmsRecording:
                    enterLmsMode(true);
                    if (itsCombinationStarter != nullptr) itsCombinationStarter->rewindToLMSPattern();
                    break;
                case kModeMmCounterRecording:
                case kModeMmCounterReplay:
                    enterMmCounterMode(mode == kModeMmCounterRecording);
                    if (itsCombinationStarter != nullptr) itsCombinationStarter->rewindToMmCounterPattern();
                    break;
                default:
                    break;
            }
            // Fetches the parameter again and so publishes the mode as it stands after the writes
            // above. An unknown nonzero mode gets here as well.
            COutOperation::onCLEnterScope(id);
        }
    }
    // Reached for every id, so a switch that enters the scope also updates the stitch.
    refresh();
    updateCurrentStitch(id, false);
    refresh();
}

void COutOpLengthControlMode::onCLExitScope(int32_t id) {
    modeTrace("EnterExitScope   OnOffLmsSensor   COutOpLengthControlMode::onCLExitScope ", id,
              "  handle USP-Notification ");
    // The switches need no work of their own, since the exit of the mode turns the sensor off and
    // publishes the empty parameter. An id outside these five is traced as an error first and then
    // ends in the fatal call, so the trace names it.
    switch (id) {
        case kModeManualIsActive:
        case kModeLmsIsActive:
        case kModeStitchCounterIsActive:
        case kModeMmCounterIsActive:
            return;
        case kModeLengthControlMode:
            sensorOff();
            COutOperation::onCLExitScope(id);
            return;
        default:
            if (auto writer = trace.writer(TCSI::TL_ERROR); BTI::ITypedWriter* w = writer.get()) {
                *w << "COutOpLengthControlMode::onCLExitScope( " << modeParameterName(id) << " )  no handler available";
            }
            TQX_FATAL();
    }
}

}  // namespace SWC
