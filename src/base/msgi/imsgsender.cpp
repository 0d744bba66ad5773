/*
 * Binds a sender to a thread and marks each message with both before the channel dispatches it.
 * The thread, once set, stays the same even when another thread sends.
 */
#include "msgi/imsgsender.h"

#include "msgi/imessage.h"
#include "msgi/imsgchannel.h"
#include "msgi/msgithreads.h"
#include "tcsi/typename.h"
#include "fatal/assertionfailed.h"

namespace MSGI {

IMsgSender::IMsgSender(IMsgChannel* channel) : channel_(channel) {
    TQX_CHECK(channel_ != nullptr);
    OMThread* thread = findCurrentThread();
    // An unknown or main thread leaves thread_ null here without an error; send() then binds the
    // thread of its first call, where both cases are fatal.
    if (thread != nullptr && !isMainThread(thread)) thread_.store(thread);
    channel_->addSender(this);
}

IMsgSender::~IMsgSender() { channel_->removeSender(this); }

uint32_t IMsgSender::send(IMessage* message, IMsgReceiver* target, bool* delivered) {
    if (thread_.load(std::memory_order_acquire) == nullptr) {
        OMThread* thread = findCurrentThread();
        TQX_CHECK(thread != nullptr);
        TQX_CHECK(!isMainThread(thread));
        thread_.store(thread, std::memory_order_release);
    }
    // Must precede dispatch(): receivers compare the sender to skip their own messages.
    message->setSender(this);
    message->setSenderThread(thread_.load(std::memory_order_acquire));
    // Read before dispatch(), since the message may be gone once its receivers are done with it.
    const uint32_t serialNumber = message->getSerialNumber();
    const bool result = channel_->dispatch(message, target);
    if (delivered != nullptr) *delivered = result;
    return serialNumber;
}

const std::string& IMsgSender::getName() {
    std::call_once(nameOnce_, [this] { name_ = TCSI::getTypeName(typeid(*this)); });
    return name_;
}

}  // namespace MSGI
