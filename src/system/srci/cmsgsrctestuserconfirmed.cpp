/*
 * Names the message's one attribute for serialisation and hands its value with a text table to the
 * shared send trace.
 */
#include "srci/cmsgsrctestuserconfirmed.h"

#include <iterator>

#include "srci/srcitrace.h"

namespace SRCI {

void CMsgSRCTestUserConfirmed::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Confirmation", confirmation_);
}

void CMsgSRCTestUserConfirmed::traceSend(TCSI::CTraceSource& source) {
    // The value is the index: 0 is traced as OK, 1 as Cancelled, and 5 just as 5.
    static constexpr const char* kTexts[] = {"OK", "Cancelled"};
    traceSendValue(*this, source, static_cast<int64_t>(getConfirmation()), kTexts,
                   static_cast<int32_t>(std::size(kTexts)));
}

}  // namespace SRCI
