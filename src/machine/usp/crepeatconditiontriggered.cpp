/*
 * Reads a linked parameter as a boolean and holds while it is true. Whoever sets the parameter
 * fulfils the condition; reset takes it back.
 */
#include "usp/crepeatconditiontriggered.h"

#include "pari/cvariant.h"
#include "usp/usptrace.h"

namespace USP {

bool CRepeatConditionTriggered::isFulfilled() {
    if (trigger_.isNull()) return false;
    IOperand::CParameterPtr parameter = trigger_->getParameter();
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return false;
    return parameter->getValue(PARI::CParameter::TEMP, true)->asBool();
}

void CRepeatConditionTriggered::reset() {
    if (!hasParameter(trigger_)) return;
    // Writes an explicit false instead of clearing the layer, so a true held in another layer of
    // the parameter doesn't show through.
    trigger_->getParameter()->setTempValue(new PARI::CVariant(false));
}

bool CRepeatConditionTriggered::advance() { return false; }

void CRepeatConditionTriggered::traceState() {
    if (trigger_.isNull() || !trace.isEnabled(TCSI::TL_INFO)) return;
    trace(TCSI::TL_INFO,
          std::string("\r\n") + "  CRepeatConditionTriggered( " + (isFulfilled() ? " true " : " false ") + ")\r\n\r\n");
}

}  // namespace USP
