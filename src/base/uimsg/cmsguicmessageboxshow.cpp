#include "uimsg/cmsguicmessageboxshow.h"

namespace UICI {

uint32_t CMsgUICMessageBoxShow::CMsgUICMessageBoxShowSender::send(int32_t boxType, const std::string& text) {
    return Sender::send(new CMsgUICMessageBoxShow(boxType, text));
}

void CMsgUICMessageBoxShow::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "BoxType", boxType_);
    MSGI::addAttribute(context, "Text", text_);
}

}  // namespace UICI
