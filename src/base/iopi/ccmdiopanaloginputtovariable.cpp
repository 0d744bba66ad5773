#include "iopi/ccmdiopanaloginputtovariable.h"

#include "cmdi/icmdfactory.h"
#include "iopi/iopcmdsupport.h"
#include "iopi/ianaloginput.h"
#include "seri/attributes.h"

namespace IOPI {

void CCmdIOPAnalogInputToVariable::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdIOPAnalogInputToVariable(); });
}

void CCmdIOPAnalogInputToVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "Variable", variable_);
}

void CCmdIOPAnalogInputToVariable::prepare() { lookUpPoint(name_, point_); }

void CCmdIOPAnalogInputToVariable::execute() {
    if (point_ == nullptr) {
        failCommand(*this, "Invalid AnalogInput " + name_);
        return;
    }
    uint32_t value = 0;
    if (!point_->getValue(value, 1)) {
        failCommand(*this, "Cant read from AnalogInput " + name_);
        return;
    }
    writeVariable(*this, variable_, static_cast<int32_t>(value));
    succeed();
}

}  // namespace IOPI
