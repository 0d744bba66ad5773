#include "umsi/cmsgumsimmediatelybeforestart.h"

#include <algorithm>

#include "bti/cmutexlock.h"

namespace UMSI {

void CMsgUMSImmediatelyBeforeStart::describeAttributes(SERI::ISerContext&) {}

using Participant = CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartReceiver;
using Manager = CMsgUMSImmediatelyBeforeStart::CImmediatelyBeforeStartManager;

Participant::CMsgUMSImmediatelyBeforeStartReceiver() { detachFromChannel(); }

Participant::~CMsgUMSImmediatelyBeforeStartReceiver() { disable(); }

void Participant::enable() {
    if (enabled_) return;
    enabled_ = true;
    attachToChannel(&channel());
    Manager::addParticipant(this);
}

void Participant::disable() {
    if (!enabled_) return;
    enabled_ = false;
    detachFromChannel();
    Manager::removeParticipant(this);
}

void Participant::confirm() { Manager::confirm(this); }

void Participant::deny() { Manager::deny(this); }

namespace {
// Taken inside the request's delivery too (before the participants get it),
// so no confirmation can overtake the marking of a cycle.
BTI::CMutex& lock() {
    static BTI::CMutex* mutex = new BTI::CMutex();
    return *mutex;
}
}  // namespace

Manager& Manager::getInstance() {
    static Manager* instance = new Manager();
    return *instance;
}

void Manager::addParticipant(Participant* participant) {
    BTI::CMutexLock guard(lock());
    auto& records = getInstance().records_;
    for (const auto& record : records) {
        if (record.participant == participant) return;
    }
    records.push_back({participant, false});
}

void Manager::removeParticipant(Participant* participant) {
    BTI::CMutexLock guard(lock());
    auto& records = getInstance().records_;
    std::erase_if(records, [participant](const auto& record) { return record.participant == participant; });
}

void Manager::startCycle() {
    BTI::CMutexLock guard(lock());
    if (records_.empty()) {
        CMsgUMSImmediatelyBeforeStartOkSender::send();
        return;
    }
    for (auto& record : records_) record.pending = true;
}

void Manager::confirm(Participant* participant) {
    BTI::CMutexLock guard(lock());
    TCSI::CTraceSource& source = channel().getTraceSource();
    if (source.isTraceEnabled(TCSI::TL_INFO)) source.trace(TCSI::TL_INFO, "Confirmed by " + participant->getName());
    Manager& manager = getInstance();
    bool pending = false;
    for (auto& record : manager.records_) {
        if (record.participant == participant) record.pending = false;
        pending = pending || record.pending;
    }
    if (!pending) manager.CMsgUMSImmediatelyBeforeStartOkSender::send();
}

void Manager::deny(Participant* participant) {
    BTI::CMutexLock guard(lock());
    TCSI::CTraceSource& source = channel().getTraceSource();
    if (source.isTraceEnabled(TCSI::TL_INFO)) source.trace(TCSI::TL_INFO, "Denied by " + participant->getName());
    Manager& manager = getInstance();
    for (auto& record : manager.records_) record.pending = false;
    manager.CMsgUMSImmediatelyBeforeStartFailedSender::send();
}

std::size_t Manager::getParticipantCount() {
    BTI::CMutexLock guard(lock());
    return getInstance().records_.size();
}

std::size_t Manager::getPendingCount() {
    BTI::CMutexLock guard(lock());
    const auto& records = getInstance().records_;
    return static_cast<std::size_t>(
        std::count_if(records.begin(), records.end(), [](const auto& r) { return r.pending; }));
}

}  // namespace UMSI
