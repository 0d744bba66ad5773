/*
 * Tests the message queue mostly on its own: timers advance by direct calls of timerTick() and
 * messages are popped by hand. Results are compared as plain numbers, either tick * 1000 + timer
 * id or an x coordinate used as a tag, so one list shows what came out and in which order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "peg/pegmessagequeue.h"
#include "recordingthing.h"

namespace peg_tests {

using namespace peg;

std::vector<uint32_t> timerTicksOf(PegMessageQueue& queue, PegThing* thing, int ticks) {
    std::vector<uint32_t> expiries;
    for (int tick = 1; tick <= ticks; ++tick) {
        queue.timerTick();
        // Emptied after each tick, as a timer message still queued would absorb the next expiry;
        // the isEmpty() check keeps pop() from answering with an exit message.
        while (!queue.isEmpty()) {
            PegMessage m;
            queue.pop(m);
            if (m.type == kMsgTimer && m.target == thing) expiries.push_back(tick * 1000 + m.data);
        }
    }
    return expiries;
}

TEST(PegMessageQueue, TimersCountTicksWithFirstCountAndReload) {
    PegMessageQueue queue;
    PegThing thing;
    queue.setTimer(&thing, 1, 9, 7);  // first after 9 ticks, then every 7
    queue.setTimer(&thing, 2, 3, 0);  // once after 3 ticks
    // Timer 1 expires at 9, 9 + 7 and 16 + 7; its next, at 30, lies past the 24 ticks.
    EXPECT_EQ(timerTicksOf(queue, &thing, 24), (std::vector<uint32_t>{3002, 9001, 16001, 23001}));
    EXPECT_FALSE(queue.hasTimer(&thing, 2));
    queue.setTimer(&thing, 1, 2, 0);  // replaces the running one
    EXPECT_EQ(timerTicksOf(queue, &thing, 5), (std::vector<uint32_t>{2001}));
    queue.setTimer(&thing, 1, 1, 1);
    queue.setTimer(&thing, 2, 1, 1);
    queue.killTimer(&thing, 1);
    EXPECT_TRUE(queue.hasTimer(&thing, 2));
    // Id 0 is none of the ids set here, yet it removes the remaining timer 2.
    queue.killTimer(&thing, 0);
    EXPECT_EQ(queue.timerCount(), 0u);
}

TEST(PegMessageQueue, TimerMessagesFoldWhileQueued) {
    PegMessageQueue queue;
    PegThing thing;
    queue.setTimer(&thing, 4, 1, 1);
    queue.timerTick();
    queue.timerTick();
    queue.timerTick();
    EXPECT_EQ(queue.size(), 1u);
}

TEST(PegMessageQueue, FoldReplacesTheFirstMatchInPlaceAndPurgeDropsTheThingsMessages) {
    PegMessageQueue queue;
    PegThing a, b;
    auto message = [](uint16_t type, PegThing* target, uint32_t data, int16_t x) {
        PegMessage m;
        m.type = type;
        m.target = target;
        m.data = data;
        m.point.x = x;
        return m;
    };
    queue.push(message(kMsgPointerMove, &a, 1, 1));
    queue.push(message(kMsgKeyDown, &a, 13, 2));
    queue.fold(message(kMsgPointerMove, &a, 1, 3));  // same type, target, data: replaced in place
    queue.fold(message(kMsgPointerMove, &a, 0, 4));  // other data word: appended
    queue.fold(message(kMsgPointerMove, &b, 1, 5));  // other target: appended
    queue.push(message(kMsgTimer, &b, 1, 6));
    queue.purge(&b);
    std::vector<int16_t> order;
    while (!queue.isEmpty()) {
        PegMessage m;
        queue.pop(m);
        order.push_back(m.point.x);
    }
    // The tags go from 1, 2 to 3, 2 with the first fold; 4, 5 and 6 are appended, and the purge of
    // b takes 5 and 6 out.
    EXPECT_EQ(order, (std::vector<int16_t>{3, 2, 4}));
}

TEST(PegMessageQueue, AnEmptyQueueAnswersTheExitMessage) {
    Kit kit;
    PegMessage m;
    // A loop that runs out of messages here gets an exit addressed to the manager.
    kit.queue.pop(m);
    EXPECT_EQ(m.type, kMsgExit);
    EXPECT_EQ(m.target, kit.manager.get());
}

}  // namespace peg_tests
