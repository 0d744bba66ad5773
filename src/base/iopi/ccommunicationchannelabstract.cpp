/*
 * Keeps the state of a byte channel: a callback is registered first, start opens the channel, a
 * connection report enables transfers, and receive or send marks its direction pending until the
 * matching notification clears it. The operations that change this state share one re-entrant
 * lock, while the notifications take none themselves and rely on the atomic members. Connection
 * and completion notifications update the state before they call back, so the callback already
 * sees the new one.
 */
#include "iopi/ccommunicationchannelabstract.h"

#include <mutex>

#include "fatal/assertionfailed.h"
#include "iopi/icommunicationchannelcb.h"

namespace IOPI {

bool CCommunicationChannelAbstract::stop() {
    std::lock_guard<BTI::CMutex> guard(lock_);
    if (!open_.load()) return false;
    close();
    open_.store(false);
    return true;
}

bool CCommunicationChannelAbstract::start() {
    std::lock_guard<BTI::CMutex> guard(lock_);
    // Without a callback open() is not tried, since the notifications it may lead to need one.
    if (callback_.load() != nullptr && !open_.load()) open_.store(open());
    return open_.load();
}

bool CCommunicationChannelAbstract::receive(int32_t count, char* buffer) {
    std::lock_guard<BTI::CMutex> guard(lock_);
    TQX_CHECK(buffer == nullptr || count != 0);
    if (!open_.load() || !connected_.load() || receivePending_.load()) return false;
    receivePending_.store(true);
    if (buffer != nullptr) {
        doReceive(count, buffer);
    } else {
        // The flag set above is what notifyReceived checks and clears, so the callback runs inside
        // this call, with the lock held. It may already ask for the next receive from there.
        notifyReceived(0);
    }
    return true;
}

bool CCommunicationChannelAbstract::setCB(ICommunicationChannelCB* callback) {
    std::lock_guard<BTI::CMutex> guard(lock_);
    TQX_CHECK(callback != nullptr);
    ICommunicationChannelCB* none = nullptr;
    // Swaps only against null, so a second registration fails even for the same object until
    // removeCB has run.
    return callback_.compare_exchange_strong(none, callback);
}

bool CCommunicationChannelAbstract::send(int32_t count, const char* data) {
    std::lock_guard<BTI::CMutex> guard(lock_);
    TQX_CHECK(data == nullptr || count != 0);
    if (!open_.load() || !connected_.load() || sendPending_.load()) return false;
    sendPending_.store(true);
    if (data != nullptr) {
        doSend(count, data);
    } else {
        notifySent(0);
    }
    return true;
}

bool CCommunicationChannelAbstract::configure(int32_t a, int32_t b) {
    std::lock_guard<BTI::CMutex> guard(lock_);
    if (!open_.load()) doConfigure(a, b);
    return true;
}

bool CCommunicationChannelAbstract::removeCB(ICommunicationChannelCB* callback) {
    std::lock_guard<BTI::CMutex> guard(lock_);
    TQX_CHECK(callback != nullptr);
    ICommunicationChannelCB* expected = callback;
    return callback_.compare_exchange_strong(expected, nullptr);
}

void CCommunicationChannelAbstract::dropCB() {
    std::lock_guard<BTI::CMutex> guard(lock_);
    callback_.store(nullptr);
}

ICommunicationChannelCB* CCommunicationChannelAbstract::checkedCB() const {
    ICommunicationChannelCB* callback = callback_.load();
    TQX_CHECK(callback != nullptr);
    return callback;
}

void CCommunicationChannelAbstract::onConnected() {
    ICommunicationChannelCB* callback = checkedCB();
    connected_.store(true);
    callback->onConnected();
}

void CCommunicationChannelAbstract::notifyDisconnected() {
    ICommunicationChannelCB* callback = checkedCB();
    connected_.store(false);
    // A transfer cut off here gets no onReceived or onSent, only onDisconnected. As open_ is
    // cleared too, that callback can call start to open the channel again.
    receivePending_.store(false);
    sendPending_.store(false);
    open_.store(false);
    callback->onDisconnected();
}

void CCommunicationChannelAbstract::notifyReceived(int32_t count) {
    ICommunicationChannelCB* callback = checkedCB();
    TQX_CHECK(receivePending_.load());
    receivePending_.store(false);
    callback->onReceived(count);
}

void CCommunicationChannelAbstract::notifySent(int32_t count) {
    ICommunicationChannelCB* callback = checkedCB();
    TQX_CHECK(sendPending_.load());
    sendPending_.store(false);
    callback->onSent(count);
}

void CCommunicationChannelAbstract::notifyTransmissionError() { checkedCB()->onTransmissionError(); }

}  // namespace IOPI
