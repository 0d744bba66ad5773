/*
 * Describes the error code as the message's single attribute.
 */
#include "ebyi/cmsgebyerrorcode.h"

namespace EBYI {

void CMsgEBYErrorCode::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "ErrorCode", errorCode_);
}

}  // namespace EBYI
