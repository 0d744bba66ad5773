/*
 * Resolving the output is kept apart from writing it: prepare looks the name up into point_, and
 * execute passes that pointer and the variable's name to the shared helper.
 */
#include "iopi/ccmdiopvariabletodigitaloutput.h"

#include "cmdi/icmdfactory.h"
#include "iopi/iopcmdsupport.h"
#include "iopi/idigitaloutput.h"
#include "seri/attributes.h"

namespace IOPI {

void CCmdIOPVariableToDigitalOutput::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdIOPVariableToDigitalOutput(); });
}

void CCmdIOPVariableToDigitalOutput::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "Variable", variable_);
}

// Has to run before execute, which uses point_ without looking it up again.
void CCmdIOPVariableToDigitalOutput::prepare() { lookUpPoint(name_, point_); }

void CCmdIOPVariableToDigitalOutput::execute() {
    setOutputFromVariable(*this, point_, name_, variable_, "DigitalOutput");
}

}  // namespace IOPI
