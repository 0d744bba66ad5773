#include "ttai/cmsgttastepperstatechanged.h"

#include "seri/attributes.h"

namespace TTAI {

void CMsgTTAStepperStateChanged::describeAttributes(SERI::ISerContext& context) {
    SERI::addComplexAttribute(context, "PositionSteps", &positionSteps_);
    MSGI::addAttribute(context, "MinSteps", minSteps_);
    MSGI::addAttribute(context, "MaxSteps", maxSteps_);
    MSGI::addAttribute(context, "TensionState", tensionState_);
}

}  // namespace TTAI
