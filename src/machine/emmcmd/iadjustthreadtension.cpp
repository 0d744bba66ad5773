/*
 * The default start does nothing with its token; an adjuster that has behaviour overrides it.
 */
#include "emmcmd/iadjustthreadtension.h"

namespace EMMCmd {

void IAdjustThreadTension::start(SYMI::CConfirmationTokenPtr) {}

}  // namespace EMMCmd
