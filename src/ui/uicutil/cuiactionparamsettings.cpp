#include "uicutil/cuiactionparamsettings.h"

#include "msbi/imsgbusmgr.h"
#include "uicutil/uicutiltrace.h"

namespace UICUtil {

bool CUIActionParamSettings::create() {
    retain();
    return true;
}

bool CUIActionParamSettings::isStarted() {
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    if (manager != nullptr && manager->getMsgBus() != nullptr) return true;
    trace(TCSI::TL_FATAL_ERROR, "CUIActionParamSettings: no MSBI::IMsgBusMGR available!");
    return false;
}

void CUIActionParamSettings::terminate() { release(); }

}  // namespace UICUtil
