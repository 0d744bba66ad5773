#include "umsi/cmsgumspositionadjustwindowsize.h"

namespace UMSI {

void CMsgUMSPositionAdjustWindowSize::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "WindowName", windowName_);
    MSGI::addAttribute(context, "Start", start_);
    MSGI::addAttribute(context, "Stop", stop_);
}

}  // namespace UMSI
