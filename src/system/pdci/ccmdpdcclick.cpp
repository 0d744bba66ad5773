#include "pdci/ccmdpdcclick.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace PDCI {

void CCmdPDCClick::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName, []() -> CMDI::ICmd* { return new CCmdPDCClick(); });
}

void CCmdPDCClick::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Button", button_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "PositionX", positionX_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "PositionY", positionY_, SERI::kMayBeLeftOut);
}

void CCmdPDCClick::execute() {
    send(CMsgPDCPointingStateChanged::Pressed, button_, positionX_, positionY_);
    send(CMsgPDCPointingStateChanged::Released, button_, positionX_, positionY_);
    succeed();
}

}  // namespace PDCI
