/*
 * Remembers the last baseline that caused a snapshot update and compares it with the state output
 * on each handled event. The base class is called whether or not the baseline moved.
 */
#include "swc/coutopbaselineposition.h"

#include <cmath>

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/isewingcontroller.h"

namespace SWC {

namespace {

constexpr uint16_t kBaselinePosition = PARI::SEW_BASELINE_POSITION;

}  // namespace

COutOpBaselinePosition::COutOpBaselinePosition(ISewingController* controller) : COutOperation(controller) {}

bool COutOpBaselinePosition::checkBaselinePosition() {
    ParameterPtr baseline = stateOutput(kBaselinePosition);
    // Without a value the remembered baseline stays as it is.
    if (!hasValue(baseline)) return false;
    const double value = baseline->getValue(PARI::CParameter::TEMP, true)->asDouble();
    // The remembered value changes only with an update, so small steps add up. From 0.0, a
    // baseline of 0.0005 does nothing, but a following 0.0012 differs by more than 0.001 and
    // updates the snapshot.
    if (std::fabs(itsLastBaselinePosition - value) <= 0.001) return false;
    controller().updateStitchSnapShot(false, -1, false, false);
    itsLastBaselinePosition = value;
    return true;
}

// A value change is handed to the base class as a scope change.
void COutOpBaselinePosition::onSOChangeValue(int32_t id) {
    checkBaselinePosition();
    COutOperation::onSOChangeScope(id);
}

void COutOpBaselinePosition::onSOEnterScope(int32_t id) {
    checkBaselinePosition();
    COutOperation::onSOEnterScope(id);
}

void COutOpBaselinePosition::onSOExitScope(int32_t id) {
    checkBaselinePosition();
    COutOperation::onSOExitScope(id);
}

}  // namespace SWC
