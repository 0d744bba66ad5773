#include "pfe/cnumericiopoint.h"

#include "pfe/cexpression.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"

namespace PFE {

void CNumericIOPoint::readAttributes(CExpression& expression) {
    CIOPoint::readAttributes(expression);
    rangeMin_ = expression.readUnsigned("RangeMin");
    rangeMax_ = expression.readUnsigned("RangeMax");
}

void CNumericIOPoint::describeAttributes(SERI::ISerContext& context) {
    CIOPoint::describeAttributes(context);
    SERI::CSimpleAttribute<uint32_t> min("RangeMin", &rangeMin_, true);
    context.addSimpleAttribute(min);
    SERI::CSimpleAttribute<uint32_t> max("RangeMax", &rangeMax_, true);
    context.addSimpleAttribute(max);
}

}  // namespace PFE
