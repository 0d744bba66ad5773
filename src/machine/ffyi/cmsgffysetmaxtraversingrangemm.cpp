/*
 * Ties the two range bounds and the largest stroke to three separate attributes, none computed
 * from another.
 */
#include "ffyi/cmsgffysetmaxtraversingrangemm.h"

namespace FFYI {

void CMsgFFYSetMaxTraversingRangeMm::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "MaxTraversingRangeMmLowerBound", lower_);
    MSGI::addAttribute(context, "MaxTraversingRangeMmUpperBound", upper_);
    MSGI::addAttribute(context, "MaxStroke", maxStroke_);
}

}  // namespace FFYI
