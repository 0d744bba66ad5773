/*
 * The attributes name a point and a variable; prepare turns the point's name into point_, and
 * execute hands both to the shared helper that performs the write.
 */
#include "iopi/ccmdiopvariabletoanalogoutput.h"

#include "cmdi/icmdfactory.h"
#include "iopi/iopcmdsupport.h"
#include "iopi/ianalogoutput.h"
#include "seri/attributes.h"

namespace IOPI {

void CCmdIOPVariableToAnalogOutput::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdIOPVariableToAnalogOutput(); });
}

void CCmdIOPVariableToAnalogOutput::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "Variable", variable_);
}

void CCmdIOPVariableToAnalogOutput::prepare() { lookUpPoint(name_, point_); }

// point_ is null until prepare has run, so execute has to come after it.
void CCmdIOPVariableToAnalogOutput::execute() {
    setOutputFromVariable(*this, point_, name_, variable_, "AnalogOutput");
}

}  // namespace IOPI
