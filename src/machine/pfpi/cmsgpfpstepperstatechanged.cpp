/*
 * Describes the stepper state, with both positions able to be null.
 */
#include "pfpi/cmsgpfpstepperstatechanged.h"

#include "seri/attributes.h"

namespace PFPI {

void CMsgPFPStepperStateChanged::describeAttributes(SERI::ISerContext& context) {
    // The nullable objects are passed by address as complex attributes, the plain limits as simple
    // ones.
    SERI::addComplexAttribute(context, "PositionSteps", &positionSteps_);
    SERI::addComplexAttribute(context, "NextPositionSteps", &nextPositionSteps_);
    MSGI::addAttribute(context, "MinSteps", minSteps_);
    MSGI::addAttribute(context, "MaxSteps", maxSteps_);
}

}  // namespace PFPI
