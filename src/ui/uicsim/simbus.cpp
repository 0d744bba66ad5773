/*
 * Holds a reference to the message across the send and gives it back on success and failure alike,
 * so a caller who needs the message afterwards must hold its own.
 */
#include "uicsim/simbus.h"

#include "msbi/imsg.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "uicsim/uicsimtrace.h"

namespace UICSim {

bool sendOnBus(MSBI::IMsg* message) {
    message->addRef();
    bool sent = false;
    if (MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance()) {
        if (MSBI::IMsgBus* bus = manager->getMsgBus()) sent = bus->sendMsg(message);
    }
    if (!sent) trace(TCSI::TL_WARNING, "no message bus: a simulated input is dropped");
    message->release();
    return sent;
}

}  // namespace UICSim
