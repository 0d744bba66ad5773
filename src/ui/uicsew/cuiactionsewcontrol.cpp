#include "uicsew/cuiactionsewcontrol.h"

#include <string>

#include "fatal/assertionfailed.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "uicsew/uicsewtrace.h"

namespace UICSew {

CUIActionSewControl::CUIActionSewControl(CUICSewControl* control) : control_(control) { TQX_CHECK(control != nullptr); }

bool CUIActionSewControl::create() {
    retain();
    return true;
}

void CUIActionSewControl::terminate() { release(); }

bool CUIActionSewControl::isStarted() { return busAvailable("CUIActionSewControl"); }

bool CUIActionSewControl::busAvailable(const char* name) {
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    if (manager != nullptr && manager->getMsgBus() != nullptr) return true;
    trace(TCSI::TL_FATAL_ERROR, std::string(name) + ": no MSBI::IMsgBusMGR available!");
    return false;
}

MSBI::IMsgBus* CUIActionSewControl::currentBus() {
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    return manager != nullptr ? manager->getMsgBus() : nullptr;
}

}  // namespace UICSew
