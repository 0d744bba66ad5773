#include "uicutil/cuiactionmsg.h"

#include "msbi/cmsgenterinitialmode.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "uicutil/uicutiltrace.h"

namespace UICUtil {

namespace {

MSBI::IMsgBus* actionBus() {
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    return manager != nullptr ? manager->getMsgBus() : nullptr;
}

}  // namespace

bool CUIActionMsg::create() {
    retain();
    return true;
}

bool CUIActionMsg::isStarted() const {
    if (actionBus() != nullptr) return true;
    trace(TCSI::TL_FATAL_ERROR, "CUIActionMsg: no MSBI::IMsgBusMGR available!");
    return false;
}

void CUIActionMsg::terminate() { release(); }

void CUIActionEnterInitialMode::performWithValue(float) {
    MSBI::IMsgBus* bus = actionBus();
    if (bus != nullptr) {
        bus->sendMsg(new MSBI::CMsgEnterInitialMode);
    }
}

}  // namespace UICUtil
