/*
 * Describes the mode pair as attributes and traces it as one line. The token is not among the
 * attributes, so streaming the message does not carry it.
 */
#include "maci/cmsgmacpreparemodechange.h"

#include "maci/modetrace.h"

namespace MACI {

void CMsgMACPrepareModeChange::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "RunMode", runMode_);
    MSGI::addAttribute(context, "SubMode", subMode_);
}

void CMsgMACPrepareModeChange::traceSend(TCSI::CTraceSource& source) {
    traceModeMessage(source, this, runMode_, subMode_);
}

}  // namespace MACI
