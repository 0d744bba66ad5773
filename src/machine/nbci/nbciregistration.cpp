#include "nbci/nbciregistration.h"

#include "nbci/ccmdnbcstate.h"
#include "nbci/cmsgnbcenabledeclutch.h"
#include "nbci/cmsgnbcsetbastingmagnet.h"
#include "nbci/cmsgnbcsetneedlebarclutch.h"
#include "nbci/cmsgnbcstatechanged.h"

namespace NBCI {

void registerCreators() {
    // The skip-stitch notice is built only by its sender, never by name.
    MSGI::registerMessageClasses<CMsgNBCSetBastingMagnet, CMsgNBCSetNeedleBarClutch, CMsgNBCEnableDeclutch,
                                 CMsgNBCStateChanged>();
    CCmdNBCState::registerCreator();
}

}  // namespace NBCI
