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

void CCmdIOPVariableToDigitalOutput::prepare() { lookUpPoint(name_, point_); }

void CCmdIOPVariableToDigitalOutput::execute() {
    if (point_ == nullptr) {
        failCommand(*this, "Invalid DigitalOutput " + name_);
        return;
    }
    int32_t value = 0;
    if (!readVariableAsInt(*this, variable_, value)) {
        failCommand(*this, "Context contains no variable: " + variable_);
    } else if (point_->setValue(static_cast<uint32_t>(value))) {
        succeed();
    } else {
        failCommand(*this, "Value could not be set on DigitalOutput " + name_);
    }
}

}  // namespace IOPI
