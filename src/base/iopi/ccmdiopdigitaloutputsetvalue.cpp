#include "iopi/ccmdiopdigitaloutputsetvalue.h"

#include "cmdi/icmdfactory.h"
#include "iopi/iopcmdsupport.h"
#include "iopi/idigitaloutput.h"
#include "seri/attributes.h"

namespace IOPI {

void CCmdIOPDigitalOutputSetValue::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdIOPDigitalOutputSetValue(); });
}

void CCmdIOPDigitalOutputSetValue::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "Value", value_);
}

void CCmdIOPDigitalOutputSetValue::prepare() { lookUpPoint(name_, point_); }

void CCmdIOPDigitalOutputSetValue::execute() {
    if (point_ == nullptr) {
        failCommand(*this, "Invalid DigitalOutput " + name_);
    } else if (point_->setValue(static_cast<uint32_t>(value_))) {
        succeed();
    } else {
        failCommand(*this, "Value could not be set on DigitalOutput " + name_);
    }
}

}  // namespace IOPI
