/*
 * Connects a receiver to its channel and decides how an offered message reaches it: at once
 * through deliverTo(), or queued through the thread binding.
 */
#include "msgi/imsgreceiver.h"

#include "msgi/cdeliverygate.h"
#include "msgi/imessage.h"
#include "msgi/imsgchannel.h"

namespace MSGI {

IMsgReceiver::IMsgReceiver(IMsgChannel* channel) : binding_(this) {
    if (channel != nullptr) attachToChannel(channel);
}

IMsgReceiver::~IMsgReceiver() {
    CDeliveryGate::instance().forgetReceiver(this);
    detachFromChannel();
}

void IMsgReceiver::receive(IMessage* message) { message->accept(this); }

bool IMsgReceiver::offer(IMessage* message) {
    if (isOwnSender(message->getSender())) return false;
    if (isSynchronous()) {
        message->deliverTo(this);
    } else {
        binding_->postMessage(message, this, true);
    }
    return true;
}

// Detaching keeps channel_, so a later call with null attaches to the previous channel again.
// Another channel replaces it only after the receiver has left the first; the same channel twice
// changes nothing.
void IMsgReceiver::attachToChannel(IMsgChannel* channel) {
    if (channel != nullptr) {
        if (attached_ && channel_ != channel) detachFromChannel();
        channel_ = channel;
    }
    if (channel_ == nullptr || attached_) return;
    channel_->addReceiver(this);
    attached_ = true;
}

void IMsgReceiver::detachFromChannel() {
    if (channel_ == nullptr || !attached_) return;
    channel_->removeReceiver(this);
    attached_ = false;
}

}  // namespace MSGI
