/*
 * Exposes the two mode numbers as named attributes and hands them to traceModeMessage when the
 * message is traced on sending.
 */
#include "maci/cmsgmacchangesystemmode.h"

#include "maci/modetrace.h"

namespace MACI {

void CMsgMACChangeSystemMode::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "RunMode", runMode_);
    MSGI::addAttribute(context, "SubMode", subMode_);
}

void CMsgMACChangeSystemMode::traceSend(TCSI::CTraceSource& source) {
    traceModeMessage(source, this, runMode_, subMode_);
}

}  // namespace MACI
