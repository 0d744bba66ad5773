#include "uimsg/cmsguicmessageboxclose.h"

namespace UICI {

uint32_t CMsgUICMessageBoxClose::CMsgUICMessageBoxCloseSender::send(int32_t boxId) {
    return Sender::send(new CMsgUICMessageBoxClose(boxId));
}

void CMsgUICMessageBoxClose::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "BoxId", boxId_);
}

}  // namespace UICI
