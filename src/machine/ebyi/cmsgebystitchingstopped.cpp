/*
 * Serialises the message's single field, the stop reason, as attribute "StopReason".
 */
#include "ebyi/cmsgebystitchingstopped.h"

namespace EBYI {

void CMsgEBYStitchingStopped::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "StopReason", stopReason_);
}

}  // namespace EBYI
