#include "srci/cmsgsrctestcommand.h"

#include <iterator>

#include "srci/srcitrace.h"

namespace SRCI {

void CMsgSRCTestCommand::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Command", command_);
}

void CMsgSRCTestCommand::traceSend(TCSI::CTraceSource& source) {
    static constexpr const char* kTexts[] = {"Start", "Step", "Stop"};
    traceSendValue(*this, source, static_cast<int64_t>(getCommand()), kTexts, static_cast<int32_t>(std::size(kTexts)));
}

}  // namespace SRCI
