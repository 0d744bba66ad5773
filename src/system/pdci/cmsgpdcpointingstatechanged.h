#pragma once
// A pointer press (action 1), move (2) or release (0) on the screen, at a
// position in the screen's pixel coordinates. The delivery computes the
// movement since the previous pointing message (DeltaX, DeltaY) and, while a
// delivered move still waits unread at every receiver, merges further moves
// into it: the queued move then carries the newest position and the summed
// movement. Presses and releases are never merged.
#include <cstdint>
#include <mutex>

#include "msgi/tmessage.h"

namespace PDCI {

class CMsgPDCPointingStateChanged
    : public MSGI::TMessage<CMsgPDCPointingStateChanged, "CMsgPDCPointingStateChanged", 9> {
public:
    enum EAction : int32_t { Released = 0, Pressed = 1, Moved = 2 };

    class CMsgPDCPointingStateChangedSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t action, int32_t button, int32_t x, int32_t y) { return sendNew(action, button, x, y); }
    };
    class CMsgPDCPointingStateChangedReceiver : public Receiver {
    public:
        virtual void onMsgPDCPointingStateChanged(const CMsgPDCPointingStateChanged& message) = 0;
    };

    CMsgPDCPointingStateChanged() = default;
    CMsgPDCPointingStateChanged(int32_t action, int32_t button, int32_t x, int32_t y)
        : action_(action), button_(button), positionX_(x), positionY_(y) {}

    // Marks the message read (no move is merged into it any more), then calls the handler.
    void accept(MSGI::IMsgReceiver* receiver) override;
    // Under the channel lock: deltas, merging and the class-wide pointer state; kept
    // because each message depends on the one before, which no channel option offers.
    bool deliver(MSGI::IMsgReceiverList& list, MSGI::IMsgReceiver* target) override;
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getAction() const { return action_; }
    int32_t getButton() const { return button_; }
    int32_t getDeltaX() const { return deltaX_; }
    int32_t getDeltaY() const { return deltaY_; }
    int32_t getPositionX() const { return positionX_; }
    int32_t getPositionY() const { return positionY_; }

    static int32_t getLastPositionX();
    static int32_t getLastPositionY();
    static bool isPointerDown();
    static uint32_t getFreeCount() { return getPoolFreeCount(); }
    // Tests only: forgets the pointer state and the pending move.
    static void resetForTest();

private:
    // Adds this move into the pending one while it is still unread.
    bool mergeInto(CMsgPDCPointingStateChanged& pending);

    int32_t action_ = 0;
    int32_t button_ = 0;
    int32_t deltaX_ = 0;
    int32_t deltaY_ = 0;
    int32_t positionX_ = 0;
    int32_t positionY_ = 0;
    std::mutex readLock_;
    bool read_ = false;
};

}  // namespace PDCI
