/*
 * Describes and traces the announced mode, and answers which mode was announced last from the
 * value the message channel retains.
 */
#include "maci/cmsgmacsystemmodechanged.h"

#include "maci/modetrace.h"

namespace MACI {

void CMsgMACSystemModeChanged::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "RunMode", runMode_);
    MSGI::addAttribute(context, "SubMode", subMode_);
}

void CMsgMACSystemModeChanged::traceSend(TCSI::CTraceSource& source) {
    traceModeMessage(source, this, runMode_, subMode_);
}

// Takes both numbers from one retained pair, so they belong to the same announcement.
void CMsgMACSystemModeChanged::getCurrentSystemMode(int32_t& runMode, int32_t& subMode) {
    // LAST_RUNMODE, LAST_SUBMODE
    const std::pair<int32_t, int32_t> mode = getLast().value_or(std::pair<int32_t, int32_t>(9, 163));
    runMode = mode.first;
    subMode = mode.second;
}

}  // namespace MACI
