/*
 * Has nothing to describe, because the event is its own content.
 */
#include "ebyi/cmsgebystitchingstarted.h"

namespace EBYI {

void CMsgEBYStitchingStarted::describeAttributes(SERI::ISerContext&) {}

}  // namespace EBYI
