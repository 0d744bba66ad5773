/*
 * Names the two range bounds and the largest stroke for serialization; the names are the message's
 * external form.
 */
#include "ffxi/cmsgffxsetmaxtraversingrangemm.h"

namespace FFXI {

void CMsgFFXSetMaxTraversingRangeMm::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "MaxTraversingRangeMmLowerBound", lower_);
    MSGI::addAttribute(context, "MaxTraversingRangeMmUpperBound", upper_);
    MSGI::addAttribute(context, "MaxStroke", maxStroke_);
}

}  // namespace FFXI
