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

void CCmdIOPVariableToAnalogOutput::execute() {
    if (point_ == nullptr) {
        failCommand(*this, "Invalid AnalogOutput " + name_);
        return;
    }
    int32_t value = 0;
    if (!readVariableAsInt(*this, variable_, value)) {
        failCommand(*this, "Context contains no variable: " + variable_);
    } else if (point_->setValue(static_cast<uint32_t>(value))) {
        succeed();
    } else {
        failCommand(*this, "Value could not be set on AnalogOutput " + name_);
    }
}

}  // namespace IOPI
