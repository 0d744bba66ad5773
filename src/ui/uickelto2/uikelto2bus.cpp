#include "uickelto2/uikelto2bus.h"

#include "msbi/imsg.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"

namespace UICKelto2 {

bool sendBusMsg(MSBI::IMsg* message) {
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr;
    if (bus != nullptr) return bus->sendMsg(message);
    message->addRef();
    message->release();
    return false;
}

}  // namespace UICKelto2
