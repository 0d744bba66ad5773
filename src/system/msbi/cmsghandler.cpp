#include "msbi/cmsghandler.h"

#include "msbi/imsg.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "msbi/msbitrace.h"
#include "fatal/assertionfailed.h"
#include "tcsi/ctracesource.h"

namespace MSBI {

namespace {

IMsgBus* findBus() {
    IMsgBusMGR* manager = IMsgBusMGR::instance();
    return manager != nullptr ? manager->getMsgBus() : nullptr;
}

uint64_t bit(uint32_t type) {
    TQX_CHECK(type <= CMsgHandler::ALL_TYPES);
    return uint64_t(1) << type;
}

}  // namespace

CMsgHandler::~CMsgHandler() {
    IMsgBus* bus = findBus();
    if (bus == nullptr || !subscribed_.load()) return;
    subscribed_.store(false);
    bus->unsubscribeMsgHandler(this);
    trace(TCSI::TL_WARNING, "MSBI::CMsgHandler deleted while still subscribed - handler will be unsubscribed!");
}

bool CMsgHandler::accepts(IMsg* message) {
    const int32_t type = message->getType();
    return type >= 0 && isEnabled(static_cast<uint32_t>(type));
}

bool CMsgHandler::isEnabled(uint32_t type) {
    const uint64_t mask = bit(type) | bit(ALL_TYPES);
    return (enabledTypes_.load(std::memory_order_acquire) & mask) != 0;
}

void CMsgHandler::enable(uint32_t type, bool on) {
    const uint64_t mask = bit(type);
    if (on) {
        enabledTypes_.fetch_or(mask, std::memory_order_acq_rel);
    } else {
        enabledTypes_.fetch_and(~mask, std::memory_order_acq_rel);
    }
}

void CMsgHandler::subscribe(int32_t priority) {
    IMsgBus* bus = findBus();
    TQX_CHECK(bus != nullptr);
    subscribed_.store(true);
    bus->subscribeMsgHandler(this, priority);
}

void CMsgHandler::unsubscribe() {
    IMsgBus* bus = findBus();
    TQX_CHECK(bus != nullptr);
    subscribed_.store(false);
    bus->unsubscribeMsgHandler(this);
}

}  // namespace MSBI
