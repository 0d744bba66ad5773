/*
 * Traces five kinds of processor notification and passes each on to COutOperation. A value change
 * does more: it reads the parameter back through controlInput and switches the controller's
 * multi-pattern move on or off before the base class handles the event.
 */
#include "swc/coutoptogglesinglecombimode.h"

#include "fatal/assertionfailed.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"

namespace SWC {

COutOpToggleSingleCombiMode::COutOpToggleSingleCombiMode(ISewingController* controller) : COutOperation(controller) {}

void COutOpToggleSingleCombiMode::traceHandling(int32_t id, const char* handler) {
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
        *w << "handle USP-Notification ";
    }
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
        *w << "             " << PARI::CParamInfo::getName(static_cast<uint16_t>(id))
           << " ---> COutOpToggleSingleCombiMode::" << handler;
    }
}

void COutOpToggleSingleCombiMode::onCLChangeRange(int32_t id) {
    traceHandling(id, "onCLChangeRange");
    COutOperation::onCLChangeRange(id);
}

void COutOpToggleSingleCombiMode::onCLChangeScope(int32_t id) {
    traceHandling(id, "onCLChangeScope");
    COutOperation::onCLChangeScope(id);
}

void COutOpToggleSingleCombiMode::onCLChangeValue(int32_t id) {
    traceHandling(id, "onCLChangeValue");
    ParameterPtr mode = controlInput(id);
    // If controlInput finds nothing, the mode stays as it is and only the base handling runs.
    if (!mode.isNull()) {
        TQX_CHECK(mode->getId() == id);
        // A parameter without a value counts as off, so the move is left rather than kept; the
        // short circuit also keeps asBool away from a missing value.
        if (hasValue(mode) && mode->getValue(PARI::CParameter::TEMP, true)->asBool()) {
            controller().enterMultiPatternMove();
        } else {
            controller().exitMultiPatternMove();
        }
    }
    COutOperation::onCLChangeValue(id);
}

void COutOpToggleSingleCombiMode::onCLEnterScope(int32_t id) {
    traceHandling(id, "onCLEnterScope");
    COutOperation::onCLEnterScope(id);
}

void COutOpToggleSingleCombiMode::onCLExitScope(int32_t id) {
    traceHandling(id, "onCLExitScope");
    COutOperation::onCLExitScope(id);
}

}  // namespace SWC
