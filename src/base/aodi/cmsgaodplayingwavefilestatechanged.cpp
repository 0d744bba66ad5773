#include "aodi/cmsgaodplayingwavefilestatechanged.h"

namespace AODI {

void CMsgAODPlayingWaveFileStateChanged::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Playing", playing_);
    MSGI::addAttribute(context, "FileName", fileName_);
    MSGI::addAttribute(context, "SecondsTotal", secondsTotal_);
    MSGI::addAttribute(context, "SecondsPlayed", secondsPlayed_);
}

}  // namespace AODI
