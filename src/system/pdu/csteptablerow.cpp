#include "pdu/csteptablerow.h"

#include "seri/attributes.h"
#include "seri/cglobalfactory.h"
#include "seri/isercontext.h"

namespace PDU {

void CStepTableRow::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Step", step_);
    SERI::addAttribute(context, "PositionMm", positionMm_);
}

void CStepTableRow::registerCreator() {
    SERI::CGlobalFactory::registerCreator(SERI::CGlobalFactory::getInstance(), std::string("CStepTableRow"),
                                          []() -> SERI::IComplexType* { return new CStepTableRow; });
}

}  // namespace PDU
