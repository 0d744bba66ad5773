/*
 * On a finished recording, reads the length-control mode, looks it up in a small table and writes
 * the replay mode from the matching row. The base class handles the event in each case, also when
 * no row matches or there is no mode link.
 */
#include "swc/coutoprecordingfinished.h"

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/swctrace.h"

namespace SWC {

namespace {

constexpr uint16_t kFinishedLengthControlMode = PARI::SEW_LENGTH_CONTROL_MODE;

struct FinishedReplay {
    int32_t recording;
    int32_t replay;
    const char* text;
};

// Modes not listed as recording stay as they are. Keep each recording value unique, because the
// search does not stop at a match.
constexpr FinishedReplay kFinishedReplays[] = {
    {2, 3, " set PARI::SEW_LENGTH_CONTROL_MODE  ------>  STITCH_COUNTER_REPLAY"},
    {5, 1, " set PARI::SEW_LENGTH_CONTROL_MODE  ------>  LMS_REPLAY"},
    {6, 7, " set PARI::SEW_LENGTH_CONTROL_MODE  ------>  MM_COUNTER_REPLAY"},
};

}  // namespace

COutOpRecordingFinished::COutOpRecordingFinished(ISewingController* controller) : COutOperation(controller) {}

void COutOpRecordingFinished::onSOChangeValue(int32_t id) {
    const ParameterPtr output = stateOutput(id);
    TQX_CHECK(!output.isNull());
    // An output without a value counts as not finished, but the output itself must exist.
    const bool finished = hasValue(output) && output->getValue(PARI::CParameter::TEMP, true)->asBool();
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
        *w << "COutOpRecordingFinished::onSOChangeValue( " << output->getName() << " = "
           << (finished ? "true" : "false") << " )";
    }
    const ParameterPtr mode = controlInput(kFinishedLengthControlMode);
    if (finished && !mode.isNull()) {
        TQX_CHECK(mode->getId() == kFinishedLengthControlMode);
        // A mode without a value reads as 0, which matches no row.
        const int32_t value = hasValue(mode) ? mode->getValue(PARI::CParameter::TEMP, true)->asLong() : 0;
        if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
            *w << "PARI::SEW_LENGTH_CONTROL_MODE  == " << value;
        }
        for (const FinishedReplay& replay : kFinishedReplays) {
            if (value != replay.recording) continue;
            // The loop compares the value read earlier, so writing 3 for mode 2 does not start
            // another match.
            writeControlLinkValue(
                ParameterPtr(new PARI::CParameter(kFinishedLengthControlMode, new PARI::CVariant(replay.replay))));
            trace(TCSI::TL_INFO, replay.text);
        }
    }
    COutOperation::onSOChangeValue(id);
}

}  // namespace SWC
