#include "iopi/ccmdiopdigitalinputtovariable.h"

#include "cmdi/icmdfactory.h"
#include "iopi/iopcmdsupport.h"
#include "iopi/idigitalinput.h"
#include "seri/attributes.h"

namespace IOPI {

void CCmdIOPDigitalInputToVariable::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdIOPDigitalInputToVariable(); });
}

void CCmdIOPDigitalInputToVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "Variable", variable_);
}

void CCmdIOPDigitalInputToVariable::prepare() { lookUpPoint(name_, point_); }

void CCmdIOPDigitalInputToVariable::execute() {
    if (point_ == nullptr) {
        failCommand(*this, "Invalid DigitalInput " + name_);
        return;
    }
    uint32_t value = 0;
    if (!point_->getValue(value)) {
        failCommand(*this, "Cant read from DigitalInput " + name_, 3);
        return;
    }
    writeVariable(*this, variable_, static_cast<int32_t>(value));
    succeed();
}

}  // namespace IOPI
