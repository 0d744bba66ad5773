#include "srci/cmsgsrctestresponse.h"

namespace SRCI {

void CMsgSRCTestResponse::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Response", response_);
}

}  // namespace SRCI
