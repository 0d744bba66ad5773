#include "uiceby/cuiactionebycontrol.h"

#include "fatal/assertionfailed.h"
#include "msbi/imsgbusmgr.h"
#include "uiceby/uicebytrace.h"

namespace UICEby {

CUIActionEbyControl::CUIActionEbyControl(CUICEbyControl* control) : control_(control) { TQX_CHECK(control != nullptr); }

bool CUIActionEbyControl::create() {
    retain();
    return true;
}

void CUIActionEbyControl::terminate() { release(); }

bool CUIActionEbyControl::isStarted() {
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    if (manager != nullptr && manager->getMsgBus() != nullptr) return true;
    if (trace.isEnabled(TCSI::TL_FATAL_ERROR)) {
        trace(TCSI::TL_FATAL_ERROR, "CUIActionEbyControl: no MSBI::IMsgBusMGR available!");
    }
    return false;
}

}  // namespace UICEby
