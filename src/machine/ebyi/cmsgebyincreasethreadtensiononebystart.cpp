/*
 * Leaves the context untouched, as this request carries no values.
 */
#include "ebyi/cmsgebyincreasethreadtensiononebystart.h"

namespace EBYI {

void CMsgEBYIncreaseThreadTensionOnEbyStart::describeAttributes(SERI::ISerContext&) {}

}  // namespace EBYI
