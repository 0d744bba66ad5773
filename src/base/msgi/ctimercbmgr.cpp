/*
 * Keeps the running timers as entries in a deque: active_ lists the indices that count down, and
 * nextFree chains the unused entries from freeHead_. add arms an entry, tick lowers the countdowns
 * and calls onTick at zero, and remove puts the entry back on the chain. One mutex covers it all,
 * so once remove returns, no tick is still calling that receiver; for the same reason onTick must
 * not start or stop a timer.
 */
#include "msgi/ctimercbmgr.h"

#include <new>

#include "msgi/imsgchannel.h"
#include "fatal/assertionfailed.h"

namespace MSGI {

CTimerCBMgr& CTimerCBMgr::instance() {
    static CTimerCBMgr* table = new CTimerCBMgr;  // lives until exit
    return *table;
}

int32_t CTimerCBMgr::add(uint32_t intervalMs, Receiver* receiver) {
    std::lock_guard<std::mutex> guard(mutex_);
    // With a period of 10 ms, 25 ms becomes 2 ticks and 4 ms becomes 0, which is raised to 1
    // below. A countdown starting at 0 would wrap to 65535 at its first decrement.
    uint32_t ticks = intervalMs / tickPeriodMs_;
    TQX_CHECK(ticks <= 0xFFFF);
    if (ticks == 0) ticks = 1;
    if (message_ == nullptr) {
        // Shared by every timer and kept to the end of the run: taken from the
        // heap, so the class pool never reports it as a block still in use.
        message_ = ::new (::operator new(sizeof(CMsgTimer))) CMsgTimer();
        // Makes the last release free the block with the global operator delete, matching the
        // allocation above.
        message_->setPooled(false);
        // The table's own reference keeps the count above 0 between deliveries.
        message_->addRef();
    }
    int32_t index = freeHead_;
    if (index >= 0) {
        freeHead_ = entries_[static_cast<size_t>(index)].nextFree;
    } else {
        entries_.emplace_back();
        index = static_cast<int32_t>(entries_.size() - 1);
    }
    Entry& entry = entries_[static_cast<size_t>(index)];
    entry.receiver = receiver;
    entry.reload = static_cast<uint16_t>(ticks);
    entry.countdown = static_cast<uint16_t>(ticks);
    entry.nextFree = -1;
    active_.push_back(index);
    return index;
}

void CTimerCBMgr::remove(int32_t index) {
    std::lock_guard<std::mutex> guard(mutex_);
    for (size_t i = 0; i < active_.size(); ++i) {
        // An index that is not active is ignored, so an entry cannot enter the free chain twice.
        if (active_[i] != index) continue;
        // The last index fills the gap: removing 3 from {3, 5, 7} leaves {7, 5}.
        active_[i] = active_.back();
        active_.pop_back();
        Entry& entry = entries_[static_cast<size_t>(index)];
        entry.receiver = nullptr;
        entry.nextFree = freeHead_;
        freeHead_ = index;
        return;
    }
}

void CTimerCBMgr::tick() {
    if (!IMsgChannel::isDeliveryStarted()) return;
    std::lock_guard<std::mutex> guard(mutex_);
    for (int32_t index : active_) {
        Entry& entry = entries_[static_cast<size_t>(index)];
        // With a reload of 3 the receiver is called on every third tick. The countdown restarts
        // even if onTick posts nothing, which keeps the phase.
        if (--entry.countdown == 0) {
            entry.receiver->onTick(message_);
            entry.countdown = entry.reload;
        }
    }
}

void CTimerCBMgr::setTickPeriod(uint16_t periodMs) {
    std::lock_guard<std::mutex> guard(mutex_);
    // 0 is ignored because add divides by the period. Timers already armed keep their tick counts.
    if (periodMs != 0) tickPeriodMs_ = periodMs;
}

uint16_t CTimerCBMgr::getTickPeriod() {
    std::lock_guard<std::mutex> guard(mutex_);
    return tickPeriodMs_;
}

uint32_t CTimerCBMgr::getActiveCount() {
    std::lock_guard<std::mutex> guard(mutex_);
    return static_cast<uint32_t>(active_.size());
}

}  // namespace MSGI
