#include "pdu/cadjustmenttableentry.h"

#include "seri/cglobalfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"

namespace PDU {

void CAdjustmentTableEntry::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<int32_t> index("Index", &index_, true);
    context.addSimpleAttribute(index);
    SERI::CSimpleAttribute<int32_t> in("InValue", &inValue_, true);
    context.addSimpleAttribute(in);
    SERI::CSimpleAttribute<int32_t> out("OutValue", &outValue_, true);
    context.addSimpleAttribute(out);
}

void CAdjustmentTableEntry::registerCreator() {
    SERI::CGlobalFactory::registerCreator(SERI::CGlobalFactory::getInstance(), std::string("CAdjustmentTableEntry"),
                                          []() -> SERI::IComplexType* { return new CAdjustmentTableEntry; });
}

}  // namespace PDU
