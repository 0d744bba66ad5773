/*
 * Brings together two kinds of events: control-link events carry the permanent reverse setting,
 * and state-output events tell whether it is allowed. On a change or on entering the scope, both
 * kinds ask isPermanentReverseAllowed first. When the answer is no, the setting and its iteration
 * are emptied together, so neither outlives the other.
 */
#include "swc/coutoppermanentreversey.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"

namespace SWC {

namespace {

enum : uint16_t {
    kPermanentNotAllowed = PARI::SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED,
    kPermanentReverseY = PARI::SEW_PERMANENT_REVERSE_Y,
    kPermanentIteration = PARI::SEW_PERMANENT_REVERSE_ITERATION,
};

}  // namespace

COutOpPermanentReverseY::COutOpPermanentReverseY(ISewingController* controller) : COutOperation(controller) {}

bool COutOpPermanentReverseY::isPermanentReverseAllowed() {
    ParameterPtr notAllowed = stateOutput(kPermanentNotAllowed);
    // A missing output, or one without a value, counts as allowed; it takes an explicit true to
    // forbid the reverse.
    return !hasValue(notAllowed) || !notAllowed->getValue(PARI::CParameter::TEMP, true)->asBool();
}

void COutOpPermanentReverseY::publishIteration(const ParameterPtr& permanent) {
    if (!hasValue(permanent)) return;
    const bool on = permanent->getValue(PARI::CParameter::TEMP, true)->asBool();
    // The on/off value is published with the integer limits 0 and 1.
    publish(ParameterPtr(new PARI::CParameter(kPermanentIteration, new PARI::CVariant(on),
                                              new PARI::CVariant(int32_t{0}), new PARI::CVariant(int32_t{1}))));
}

void COutOpPermanentReverseY::onLinkChanged(int32_t id, bool entered) {
    // While the reverse is forbidden, neither the stitch view nor the base handler is reached.
    if (!isPermanentReverseAllowed()) {
        publishEmpty(kPermanentReverseY);
        publishEmpty(kPermanentIteration);
        return;
    }
    refreshStitchView(-1, id, false, false);
    if (entered) {
        COutOperation::onCLEnterScope(id);
    } else {
        COutOperation::onCLChangeValue(id);
    }
    // Runs after the base handler and reads itsCurrentParameter as that call left it. If it has no
    // value, the iteration is not published.
    publishIteration(itsCurrentParameter);
}

void COutOpPermanentReverseY::onCLChangeValue(int32_t id) { onLinkChanged(id, false); }

void COutOpPermanentReverseY::onCLEnterScope(int32_t id) { onLinkChanged(id, true); }

void COutOpPermanentReverseY::onCLExitScope(int32_t id) {
    refreshStitchView(-1, id, false, false);
    COutOperation::onCLExitScope(id);
    publishEmpty(kPermanentIteration);
}

void COutOpPermanentReverseY::onNotAllowedChanged(int32_t id) {
    if (!isPermanentReverseAllowed()) {
        publishEmpty(kPermanentReverseY);
        publishEmpty(kPermanentIteration);
    } else if (usp() != nullptr) {
        ParameterPtr permanent = controlInput(kPermanentReverseY);
        // Once the reverse is allowed, the setting held in the control link is published at once,
        // without waiting for a control-link event.
        if (!permanent.isNull()) {
            publish(permanent);
            publishIteration(permanent);
        }
    }
    refreshStitchView(currentPatternIndex(), id, false, false);
    COutOperation::onSOEnterScope(id);
}

void COutOpPermanentReverseY::onSOChangeValue(int32_t id) { onNotAllowedChanged(id); }

void COutOpPermanentReverseY::onSOEnterScope(int32_t id) { onNotAllowedChanged(id); }

void COutOpPermanentReverseY::onSOExitScope(int32_t id) {
    publishEmpty(kPermanentReverseY);
    publishEmpty(kPermanentIteration);
    COutOperation::onSOExitScope(id);
    publishEmpty(kPermanentIteration);
}

}  // namespace SWC
