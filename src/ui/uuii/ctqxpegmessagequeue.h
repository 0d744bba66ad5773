#pragma once
// The kit's message queue on the UI thread: it keeps no messages of its own;
// push, pop, fold and purge go to the UI thread's queue (timers stay the kit's).
#include "peg/pegmessagequeue.h"

namespace UUII {

class CUUIWinThread;

class CTqxPegMessageQueue : public peg::PegMessageQueue {
public:
    explicit CTqxPegMessageQueue(CUUIWinThread& thread) : thread_(thread) {}

    using peg::PegMessageQueue::push;
    void push(peg::PegMessage* message) override;
    // Blocks until a message can be returned.
    void pop(peg::PegMessage& out) override;
    void fold(const peg::PegMessage& message) override;
    void purge(peg::PegThing* thing) override;

private:
    CUUIWinThread& thread_;
};

}  // namespace UUII
