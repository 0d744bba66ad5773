/*
 * Describes the number under the name "Nr" for serialization.
 */
#include "swci/cmsgswcselectpattern.h"

namespace SWCI {

void CMsgSWCSelectPattern::describeAttributes(SERI::ISerContext& context) { MSGI::addAttribute(context, "Nr", nr_); }

}  // namespace SWCI
