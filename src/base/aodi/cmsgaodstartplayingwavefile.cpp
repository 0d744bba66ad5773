#include "aodi/cmsgaodstartplayingwavefile.h"

namespace AODI {

void CMsgAODStartPlayingWaveFile::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "FileName", fileName_);
    MSGI::addAttribute(context, "SoundEnum", soundEnum_);
    MSGI::addAttribute(context, "Repeat", repeat_);
}

}  // namespace AODI
