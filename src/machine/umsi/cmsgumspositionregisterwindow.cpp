#include "umsi/cmsgumspositionregisterwindow.h"

namespace UMSI {

void CMsgUMSPositionRegisterWindow::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "WindowName", windowName_);
    MSGI::addAttribute(context, "Add", add_);
}

}  // namespace UMSI
