#include "uimsg/cmsguicinput.h"

namespace UICI {

void CMsgUICInput::describeAttributes(SERI::ISerContext& context) { MSGI::addAttribute(context, "Text", text_); }

}  // namespace UICI
