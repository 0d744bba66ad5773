/*
 * Turns ticks of the timer table into handler calls. start takes a table entry, the table then
 * calls onTick, which posts the table's shared message, and receive runs the handler if the timer
 * still has its entry. pending_ ties the two ends together: onTick sets it and receive clears it,
 * so a slow receiver has one tick waiting, not a growing queue.
 */
#include "msgi/cmsgtimer.h"

#include "msgi/cmsgpool.h"
#include "msgi/ctimercbmgr.h"
#include "msgi/cmytimerfactory.h"
#include "platform/clock.h"
#include "fatal/assertionfailed.h"

namespace MSGI {

namespace {

CMsgPool& timerPool() {
    // Never deleted, so a message freed during static destruction still finds its pool.
    static CMsgPool* timers = new CMsgPool(8, sizeof(CMsgTimer), "CMsgTimer");
    return *timers;
}

// Built during static set-up, as every message class's pool.
[[maybe_unused]] const bool kTimerPoolBuilt = (timerPool(), true);

}  // namespace

void* CMsgTimer::operator new(std::size_t size) {
    // The pool's blocks fit this class exactly; a derived class of another size is fatal here.
    TQX_CHECK(size == sizeof(CMsgTimer));
    return timerPool().allocate();
}

void CMsgTimer::operator delete(void* address) { timerPool().free(address); }

void CMsgTimer::describeAttributes(SERI::ISerContext&) { TQX_CHECK(false); }

IMsgChannel* CMsgTimer::getChannel() {
    TQX_CHECK(false);
    return nullptr;
}

// The cast is unchecked: the receiver must be a CMsgTimerReceiver.
void CMsgTimer::accept(IMsgReceiver* receiver) { static_cast<CMsgTimerReceiver*>(receiver)->onMsgTimer(*this); }

void CMsgTimer::initTimers() {
    CTimerCBMgr::instance();
    CMyTimerFactory::instance();
}

CMsgTimer::CMsgTimerReceiver::CMsgTimerReceiver() : IMsgReceiver(nullptr) {}

CMsgTimer::CMsgTimerReceiver::~CMsgTimerReceiver() { stop(); }

void CMsgTimer::CMsgTimerReceiver::start(uint32_t intervalMs, bool singleShot) {
    TQX_CHECK(!isRunning());
    // Set before add, since the first tick can come as soon as the entry is in the table.
    singleShot_.store(singleShot);
    entryIndex_.store(CTimerCBMgr::instance().add(intervalMs, this));
}

void CMsgTimer::CMsgTimerReceiver::startPeriodic(uint32_t intervalMs) { start(intervalMs, false); }

void CMsgTimer::CMsgTimerReceiver::startSingleShot(uint32_t intervalMs) { start(intervalMs, true); }

void CMsgTimer::CMsgTimerReceiver::stop() {
    const int32_t index = entryIndex_.load();
    if (index < 0) return;
    singleShot_.store(false);
    CTimerCBMgr::instance().remove(index);
    entryIndex_.store(-1);
}

void CMsgTimer::CMsgTimerReceiver::onTick(CMsgTimer* message) {
    if (pending_.load() || resting_.load()) return;
    pending_.store(true);
    tickTimeStamp_.store(static_cast<int64_t>(platform::clock::counter()));
    postMessage(message, this);
}

void CMsgTimer::CMsgTimerReceiver::receive(IMessage* message) {
    if (isRunning()) {
        // Stopped before the handler runs, so the handler may start the timer again; start is
        // fatal on a running one.
        if (singleShot_.load()) stop();
        message->accept(this);
    }
    // Cleared after the handler, so ticks that fall due while it works are dropped. It is cleared
    // for a stopped timer too, or a later start would never post.
    pending_.store(false);
}

int64_t CMsgTimer::CMsgTimerReceiver::getTimeSinceTick() const {
    return static_cast<int64_t>(platform::clock::counter()) - tickTimeStamp_.load();
}

}  // namespace MSGI
