/*
 * Describes the refused mode as two attributes and hands the same pair to the shared mode trace,
 * which writes it as text in one line.
 */
#include "maci/cmsgmacrequestedsystemmodenotset.h"

#include "maci/modetrace.h"

namespace MACI {

void CMsgMACRequestedSystemModeNotSet::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "RunMode", runMode_);
    MSGI::addAttribute(context, "SubMode", subMode_);
}

void CMsgMACRequestedSystemModeNotSet::traceSend(TCSI::CTraceSource& source) {
    traceModeMessage(source, this, runMode_, subMode_);
}

}  // namespace MACI
