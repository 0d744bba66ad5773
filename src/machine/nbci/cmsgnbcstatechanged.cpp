/*
 * Names the clutch state for the serialiser, so it travels as "NeedleBarClutchStateClutched".
 */
#include "nbci/cmsgnbcstatechanged.h"

namespace NBCI {

void CMsgNBCStateChanged::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "NeedleBarClutchStateClutched", clutched_);
}

}  // namespace NBCI
