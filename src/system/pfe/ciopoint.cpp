#include "pfe/ciopoint.h"

#include <cmath>

#include "iopi/iiopointmgr.h"
#include "pfe/cexpression.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"

namespace PFE {

void CIOPoint::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<std::string> id("PointId", &pointId_, true);
    context.addSimpleAttribute(id);
    SERI::CSimpleAttribute<std::string> description("Description", &description_, true);
    context.addSimpleAttribute(description);
}

void CIOPoint::readAttributes(CExpression& expression) {
    if (pointId_.empty()) pointId_ = expression.readString("PointId");
    description_ = expression.readString("Description");
}

void CIOPoint::registerIOPoint(IOPI::IIOPoint* point) {
    if (IOPI::IIOPointMGR* manager = IOPI::IIOPointMGR::getInstance()) manager->registerIOPoint(pointId_, point);
}

int32_t CIOPoint::toInt(double value) {
    if (std::isnan(value)) return 0;
    const double t = std::trunc(value);
    if (t <= -2147483648.0) return INT32_MIN;
    if (t >= 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(t);
}

uint32_t CIOPoint::toUnsigned(double value) {
    if (std::isnan(value)) return 0;
    const double t = std::trunc(value);
    if (t >= 4294967295.0) return UINT32_MAX;
    if (t >= 0) return static_cast<uint32_t>(t);
    return static_cast<uint32_t>(toInt(t));
}

}  // namespace PFE
