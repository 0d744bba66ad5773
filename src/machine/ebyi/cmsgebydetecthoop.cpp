/*
 * Adds nothing to the context, because the detection request has no fields.
 */
#include "ebyi/cmsgebydetecthoop.h"

namespace EBYI {

void CMsgEBYDetectHoop::describeAttributes(SERI::ISerContext&) {}

}  // namespace EBYI
