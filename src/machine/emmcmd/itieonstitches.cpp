/*
 * Compares nothing and only ever clears the record; setting it is left to derived classes, which
 * can reach the protected flag.
 */
#include "emmcmd/itieonstitches.h"

#include "emmcmd/cebyparametervalue.h"
#include "emmcmd/emmcmdtrace.h"
#include "pari/paramids.h"

namespace EMMCmd {

namespace {
constexpr int32_t kTieOnTiedOn = PARI::TQX_TIED_ON;
}  // namespace

void ITieOnStitches::checkTiedOn() {
    // While the parameter has no value the record stays as it is and no trace is written.
    if (!CEbyParameterValue::hasValue(kTieOnTiedOn)) return;
    const bool tiedOn = CEbyParameterValue::readBool(kTieOnTiedOn, false);
    trace(TCSI::TL_WARNING, std::string("myStitchesAreTiedOn = ") + (tiedOn ? "true" : "false"));
    if (tiedOn) myStitchesAreTiedOn = false;
}

}  // namespace EMMCmd
