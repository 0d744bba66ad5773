/*
 * Describes the target to the serialisation context as "PositionSteps", in steps.
 */
#include "pfpi/cmsgpfpsteppermovetoposition.h"

namespace PFPI {

void CMsgPFPStepperMoveToPosition::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "PositionSteps", positionSteps_);
}

}  // namespace PFPI
