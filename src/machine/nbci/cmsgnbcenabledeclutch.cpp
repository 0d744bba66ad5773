/*
 * Names the enable flag for the serialiser, so it travels as "NBCDeclutchIsEnabled".
 */
#include "nbci/cmsgnbcenabledeclutch.h"

namespace NBCI {

void CMsgNBCEnableDeclutch::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "NBCDeclutchIsEnabled", enabled_);
}

}  // namespace NBCI
