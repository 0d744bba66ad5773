/*
 * Describes no attributes, so the stitch list stays out of the context.
 */
#include "ebyi/cmsgebystitchdata.h"

namespace EBYI {

void CMsgEBYStitchData::describeAttributes(SERI::ISerContext&) {}

}  // namespace EBYI
