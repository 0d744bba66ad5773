/*
 * Asks an operand for its present value and holds while that is above zero; it keeps no state, so
 * reset and advance have nothing to do.
 */
#include "usp/crepeatconditionobserved.h"

#include "usp/usptrace.h"

namespace USP {

bool CRepeatConditionObserved::isFulfilled() {
    double value = 0.0;
    return !operand_.isNull() && operand_->getValue(value) && value > 0.0;
}

void CRepeatConditionObserved::reset() {}

bool CRepeatConditionObserved::advance() { return false; }

void CRepeatConditionObserved::traceState() {
    // Checked first because building the text evaluates the operand again.
    if (operand_.isNull() || !trace.isEnabled(TCSI::TL_INFO)) return;
    trace(TCSI::TL_INFO, std::string("\r\n  CRepeatConditionObserved( ") + operand_->getClassName() +
                             (isFulfilled() ? " true " : " false ") + ")\r\n\r\n");
}

}  // namespace USP
