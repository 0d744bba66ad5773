#include "uicsrc/cuiactionsrc.h"

#include "msbi/imsg.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "uicsrc/uicsrctrace.h"

namespace UICSrc {

bool CUIActionSrc::create() {
    retain();
    return true;
}

bool CUIActionSrc::isStarted() {
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    if (manager != nullptr && manager->getMsgBus() != nullptr) return true;
    trace(TCSI::TL_FATAL_ERROR, "CUIActionSrc: no MSBI::IMsgBusMGR available!");
    return false;
}

void CUIActionSrc::terminate() { release(); }

void CUIActionSrc::sendOnBus(MSBI::IMsg* message) {
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr;
    if (bus != nullptr)
        bus->sendMsg(message);
    else
        message->release();
}

}  // namespace UICSrc
