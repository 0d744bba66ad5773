#include "cmdi/cmsgcmdoutput.h"

namespace CMDI {

void CMsgCMDOutput::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "SessionId", sessionId_);
    MSGI::addAttribute(context, "Text", text_);
}

}  // namespace CMDI
