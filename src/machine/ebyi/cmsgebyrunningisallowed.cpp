/*
 * Describes the permission flag as the message's one attribute.
 */
#include "ebyi/cmsgebyrunningisallowed.h"

namespace EBYI {

void CMsgEBYRunningIsAllowed::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "IsAllowed", isAllowed_);
}

}  // namespace EBYI
