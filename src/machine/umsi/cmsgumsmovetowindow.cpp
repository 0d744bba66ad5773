#include "umsi/cmsgumsmovetowindow.h"

namespace UMSI {

void CMsgUMSMoveToWindow::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "WindowName", windowName_);
    MSGI::addAttribute(context, "SoftStop", softStop_);
    MSGI::addAttribute(context, "Direction", direction_);
    MSGI::addAttribute(context, "Rotations", rotations_);
    MSGI::addAttribute(context, "Speed", speed_);
}

}  // namespace UMSI
