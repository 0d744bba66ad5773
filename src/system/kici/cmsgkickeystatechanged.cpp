#include "kici/cmsgkickeystatechanged.h"

#include "msgi/imsgreceiverlist.h"

namespace KICI {

uint32_t CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender::send(int32_t keyCode, bool pressed,
                                                                    MSGI::IMsgReceiver* target) {
    if (getPoolFreeCount() < kReservedBlocks) return 0;
    return Sender::send(new CMsgKICKeyStateChanged(keyCode, pressed), target);
}

CMsgKICKeyStateChanged::CMsgKICKeyStateChangedReceiver::CMsgKICKeyStateChangedReceiver() { detachFromChannel(); }

void CMsgKICKeyStateChanged::CMsgKICKeyStateChangedReceiver::subscribeKeyCode(int32_t keyCode, bool subscribe,
                                                                              bool immediate) {
    // Under the channel lock, so that a release delivered after the
    // subscription reaches the receiver after its immediate key-down.
    channel().runLocked([&] {
        const auto result = channel().subscribe(this, keyCode, subscribe);
        if (!subscribe || !immediate || !result.last.value_or(false)) return;
        CMsgKICKeyStateChangedSender sender;
        sender.Sender::send(new CMsgKICKeyStateChanged(keyCode, true), this);
    });
}

bool CMsgKICKeyStateChanged::deliver(MSGI::IMsgReceiverList& list, MSGI::IMsgReceiver* target) {
    const bool own = list.deliver(this, target);
    const bool subscribed = TMessage::deliver(list, target);
    return own || subscribed;
}

void CMsgKICKeyStateChanged::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "KeyCode", keyCode_);
    MSGI::addAttribute(context, "KeyPressed", pressed_);
}

}  // namespace KICI
