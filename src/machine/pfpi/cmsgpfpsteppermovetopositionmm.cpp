/*
 * Describes the target to the serialisation context as "PositionMm", in millimetres.
 */
#include "pfpi/cmsgpfpsteppermovetopositionmm.h"

namespace PFPI {

void CMsgPFPStepperMoveToPositionMm::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "PositionMm", positionMm_);
}

}  // namespace PFPI
