#include "asl/cdqpversionelement.h"

#include "seri/attributes.h"
#include "seri/cglobalfactory.h"
#include "seri/isercontext.h"

namespace ASL {

void CDqpVersionElement::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "DQPHardwarerevision", hardwareRevision_);
    SERI::addAttribute(context, "DQPBootloaderrevision", bootloaderRevision_);
    SERI::addAttribute(context, "DQPApplicationrevision", applicationRevision_);
}

void CDqpVersionElement::registerCreator() {
    SERI::CGlobalFactory::registerCreator(SERI::CGlobalFactory::getInstance(), std::string(kClassName),
                                          []() -> SERI::IComplexType* { return new CDqpVersionElement; });
}

}  // namespace ASL
