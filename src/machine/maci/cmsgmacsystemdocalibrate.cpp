/*
 * Describes the calibrate flag as an attribute; the token is left out.
 */
#include "maci/cmsgmacsystemdocalibrate.h"

namespace MACI {

void CMsgMACSystemDoCalibrate::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "PostCalibrate", postCalibrate_);
}

}  // namespace MACI
