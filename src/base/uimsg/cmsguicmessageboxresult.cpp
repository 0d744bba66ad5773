#include "uimsg/cmsguicmessageboxresult.h"

namespace UICI {

void CMsgUICMessageBoxResult::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "BoxId", boxId_);
    MSGI::addAttribute(context, "Result", result_);
}

}  // namespace UICI
