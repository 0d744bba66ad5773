/*
 * Describes the immediate flag as an optional attribute with default false.
 */
#include "pfpi/cmsgpfpsteppercalibrate.h"

namespace PFPI {

void CMsgPFPStepperCalibrate::describeAttributes(SERI::ISerContext& context) {
    MSGI::addOptionalAttribute(context, "Immediate", immediate_, false);
}

}  // namespace PFPI
