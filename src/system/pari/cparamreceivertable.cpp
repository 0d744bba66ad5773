#include "pari/cparamreceivertable.h"

#include "bti/cmutexlock.h"

namespace PARI {

void CParamReceiverTable::subscribe(MSGI::IMsgReceiver* receiver, int32_t id, bool on) {
    if (receiver == nullptr || !CParamInfo::isTableId(id)) return;
    BTI::CMutexLock guard(mutex_);
    if (on) {
        lists_[id].add(receiver);
    } else {
        lists_[id].remove(receiver);
    }
}

void CParamReceiverTable::unsubscribeAll(MSGI::IMsgReceiver* receiver) {
    BTI::CMutexLock guard(mutex_);
    for (auto& list : lists_) list.remove(receiver);
}

uint32_t CParamReceiverTable::getReceiverCount(int32_t id) {
    if (!CParamInfo::isTableId(id)) return 0;
    BTI::CMutexLock guard(mutex_);
    return static_cast<uint32_t>(lists_[id].size());
}

bool CParamReceiverTable::deliver(MSGI::IMessage* message, int32_t id, MSGI::IMsgReceiver* target) {
    if (!CParamInfo::isTableId(id)) return false;
    BTI::CMutexLock guard(mutex_);
    // A copy: a synchronous receiver may subscribe or unsubscribe while it handles the message.
    MSGI::IMsgReceiverList receivers = lists_[id];
    return receivers.deliver(message, target);
}

}  // namespace PARI
