/*
 * Gives a link on a machine default its own description and copy, and treats an attempt to
 * serialise it as fatal.
 */
#include "usp/cmachinecontrollink.h"

#include "fatal/assertionfailed.h"
#include "usp/usptrace.h"

namespace USP {

void CMachineControlLink::describeAttributes(SERI::ISerContext&) {
    // Traced first, because the next statement is fatal.
    trace(TCSI::TL_ERROR, "CMachineControlLink::describe()  why should a machine control link be saved?");
    TQX_FATAL();
}

const std::string& CMachineControlLink::getDescription() {
    return describeAs("returns the current value of a machine default parameter");
}

IOperand::COperandPtr CMachineControlLink::makeDeepCopy() {
    return COperandPtr(new CMachineControlLink(getParameter()));
}

}  // namespace USP
