#include "iopi/ccmdiopanalogoutputsetvalue.h"

#include "cmdi/icmdfactory.h"
#include "iopi/iopcmdsupport.h"
#include "iopi/ianalogoutput.h"
#include "seri/attributes.h"

namespace IOPI {

void CCmdIOPAnalogOutputSetValue::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdIOPAnalogOutputSetValue(); });
}

void CCmdIOPAnalogOutputSetValue::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "Value", value_);
}

void CCmdIOPAnalogOutputSetValue::prepare() { lookUpPoint(name_, point_); }

void CCmdIOPAnalogOutputSetValue::execute() {
    if (point_ == nullptr) {
        failCommand(*this, "Invalid AnalogOutput " + name_);
    } else if (point_->setValue(static_cast<uint32_t>(value_))) {
        succeed();
    } else {
        failCommand(*this, "Value could not be set on AnalogOutput " + name_);
    }
}

}  // namespace IOPI
