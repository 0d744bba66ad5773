#include "pdu/cadjustmenttableentry.h"

#include "seri/attributes.h"
#include "seri/cglobalfactory.h"
#include "seri/isercontext.h"

namespace PDU {

void CAdjustmentTableEntry::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Index", index_);
    SERI::addAttribute(context, "InValue", inValue_);
    SERI::addAttribute(context, "OutValue", outValue_);
}

void CAdjustmentTableEntry::registerCreator() {
    SERI::CGlobalFactory::registerCreator(SERI::CGlobalFactory::getInstance(), std::string("CAdjustmentTableEntry"),
                                          []() -> SERI::IComplexType* { return new CAdjustmentTableEntry; });
}

}  // namespace PDU
