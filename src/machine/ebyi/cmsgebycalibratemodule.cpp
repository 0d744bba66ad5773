/*
 * Describes no attributes, since the calibration request carries no data.
 */
#include "ebyi/cmsgebycalibratemodule.h"

namespace EBYI {

void CMsgEBYCalibrateModule::describeAttributes(SERI::ISerContext&) {}

}  // namespace EBYI
