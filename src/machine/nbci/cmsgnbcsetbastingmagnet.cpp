/*
 * Names the magnet value for the serialiser, so it travels as "BastingMagnetOn".
 */
#include "nbci/cmsgnbcsetbastingmagnet.h"

namespace NBCI {

void CMsgNBCSetBastingMagnet::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "BastingMagnetOn", bastingMagnetOn_);
}

}  // namespace NBCI
