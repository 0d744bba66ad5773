/*
 * Describes the range for serialization under three names: the two limits as whole micrometres,
 * the resolution as a float.
 */
#include "asli/cmsgaslrange.h"

namespace ASLI {

void CMsgASLRange::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "StitchLengthMin", range_.stitchLengthMin);
    MSGI::addAttribute(context, "StitchLengthMax", range_.stitchLengthMax);
    MSGI::addAttribute(context, "StitchLengthResolution", range_.stitchLengthResolution);
}

}  // namespace ASLI
