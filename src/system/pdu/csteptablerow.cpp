#include "pdu/csteptablerow.h"

#include "seri/cglobalfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"

namespace PDU {

void CStepTableRow::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<int32_t> step("Step", &step_, true);
    context.addSimpleAttribute(step);
    SERI::CSimpleAttribute<double> position("PositionMm", &positionMm_, true);
    context.addSimpleAttribute(position);
}

void CStepTableRow::registerCreator() {
    SERI::CGlobalFactory::registerCreator(SERI::CGlobalFactory::getInstance(), std::string("CStepTableRow"),
                                          []() -> SERI::IComplexType* { return new CStepTableRow; });
}

}  // namespace PDU
