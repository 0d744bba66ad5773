#pragma once
// The kit over an 800 x 480 screen in memory, installed as the process's kit while it lives.
#include "peg/l32screen.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegpresentationmanager.h"

namespace bench {

struct HeadlessKit {
    static inline const peg::PegRectangle kFrame = peg::PegRectangle::sized(0, 0, 800, 480);

    peg::L32Screen screen{kFrame};
    peg::PegMessageQueue queue;
    peg::PegPresentationManager manager{kFrame};

    HeadlessKit() {
        peg::setPegScreen(&screen);
        peg::setPegMessageQueue(&queue);
        peg::setPresentationManager(&manager);
    }
    ~HeadlessKit() {
        peg::setPresentationManager(nullptr);
        peg::setPegMessageQueue(nullptr);
        peg::setPegScreen(nullptr);
    }
    HeadlessKit(const HeadlessKit&) = delete;
    HeadlessKit& operator=(const HeadlessKit&) = delete;

    // Redraws the whole screen once.
    void redraw() {
        screen.invalidate(kFrame);
        manager.draw();
    }
};

}  // namespace bench
