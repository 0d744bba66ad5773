#include "aodi/aodiregistration.h"

#include "aodi/cmsgaodplayingwavefilestatechanged.h"
#include "aodi/cmsgaodstartplayingwavefile.h"
#include "aodi/cmsgaodstopplayingwavefile.h"

namespace AODI {

void registerCreators() {
    MSGI::registerMessageClasses<CMsgAODStartPlayingWaveFile, CMsgAODPlayingWaveFileStateChanged,
                                 CMsgAODStopPlayingWaveFile>();
}

}  // namespace AODI
