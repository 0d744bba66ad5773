#include "srci/cmsgsrctestresponse.h"

#include <iterator>

#include "srci/srcitrace.h"

namespace SRCI {

void CMsgSRCTestResponse::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Response", response_);
}

void CMsgSRCTestResponse::traceSend(TCSI::CTraceSource& source) {
    static constexpr const char* kTexts[] = {"Not yet started", "Running", "Stepping", "Passed", "Failed"};
    traceSendValue(*this, source, static_cast<int64_t>(getResponse()), kTexts, static_cast<int32_t>(std::size(kTexts)));
}

}  // namespace SRCI
