/*
 * Checks input end to end through a UiKit: injected drags, clicks, keys and ticks become messages,
 * which things added to its manager record or answer. The last test runs a modal message window
 * and does its work from the queue's idle hook, since execute() returns only once the box is
 * closed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "peg/pegmessagewindow.h"
#include "peg/pegwindow.h"
#include "recordingthing.h"
#include "support/uikit.h"

namespace peg_tests {

using namespace peg;

const std::string kInputReferences = TQX_SOURCE_DIR "/tests/platform/peg/ref";

class PegKitInputTest : public ::testing::Test {
protected:
    std::vector<int> log;
    testsupport::UiKit kit;
};

TEST_F(PegKitInputTest, InjectedPointerInputReachesTheThingUnderItAndKeysFollowTheFocus) {
    auto* left = new RecordingThing(PegRectangle::sized(0, 0, 100, 100), 1);
    auto* right = new RecordingThing(PegRectangle::sized(100, 0, 100, 100), 2);
    // Returning false lets the kit's own handling follow. The release must give the capture back,
    // or the later click at 150, 50 would go to the left thing too.
    left->onMessage = [](RecordingThing& self, const PegMessage& m) {
        if (m.type == kMsgPointerDown) self.capturePointer();
        if (m.type == kMsgPointerUp) self.releasePointer();
        return false;
    };
    kit.manager().add(left, false);
    kit.manager().add(right, false);
    kit.drag(10, 10, 150, 30, 2);  // captured: the moves and the release stay with the left thing
    ASSERT_EQ(left->types(),
              (std::vector<uint16_t>{kMsgShow, kMsgPointerDown, kMsgPointerMove, kMsgPointerMove, kMsgPointerUp}));
    EXPECT_EQ(left->received[2].data, 1u);  // the button is held
    EXPECT_EQ(left->received[2].point, (PegPoint{80, 20}));
    // Two steps split the way from 10, 10 to 150, 30 evenly: the first move lands on 80, 20, and
    // the user words hold the distance from the point before, 70 across and 10 down.
    EXPECT_EQ(left->received[2].user[0], 70);
    EXPECT_EQ(left->received[3].user[1], 10);
    EXPECT_EQ(right->types(), (std::vector<uint16_t>{kMsgShow}));
    kit.click(150, 50);
    kit.key(13);
    EXPECT_EQ(right->types(),
              (std::vector<uint16_t>{kMsgShow, kMsgPointerDown, kMsgPointerUp, kMsgKeyDown, kMsgKeyUp}));
    EXPECT_EQ(right->received[3].data, 13u);
    kit.click(900, 50);  // off the screen: nobody
    EXPECT_EQ(right->received.size(), 5u);
}

TEST_F(PegKitInputTest, TimersExpireOnInjectedTicks) {
    auto* thing = new RecordingThing(PegRectangle::sized(0, 0, 10, 10), 1);
    kit.manager().add(thing, false);
    std::vector<int> expiries;
    int tick = 0;
    // An expiry is noted as tick * 1000 + id: timer 141 starts at 2 and reloads by 3, giving 2141,
    // 5141 and 8141, while 142 has no reload and gives only 1142.
    thing->onMessage = [&](RecordingThing&, const PegMessage& m) {
        if (m.type == kMsgTimer) expiries.push_back(tick * 1000 + static_cast<int>(m.data));
        return true;
    };
    kit.queue().setTimer(thing, 141, 2, 3);
    kit.queue().setTimer(thing, 142, 1, 0);
    for (tick = 1; tick <= 8; ++tick) kit.ticks(1);
    EXPECT_EQ(expiries, (std::vector<int>{1142, 2141, 5141, 8141}));
    PegThing::destroy(thing);  // its timers die with it
    EXPECT_EQ(kit.queue().timerCount(), 0u);
}

TEST_F(PegKitInputTest, WindowsAndTheMessageWindowAsDrawn) {
    auto* plain = new PegWindow(PegRectangle::sized(100, 100, 60, 40), kFrameThin);
    auto* raised = new PegWindow(PegRectangle::sized(600, 250, 60, 40), kFrameRaised);
    kit.manager().add(plain);
    kit.manager().add(raised);
    auto* box = new PegMessageWindow("Error", "text", kMessageWindowError);
    const PegRectangle area = PegRectangle::of(90, 90, 669, 319);
    bool compared = false;
    kit.queue().idleHook = [&] {
        // The hook can be called again before the box has closed; the flag keeps the comparison
        // and the click to one time.
        if (compared) return false;
        compared = true;
        EXPECT_TRUE(testsupport::matchesReference(kInputReferences, "peg-windows", kit.screen(), area));
        const PegRectangle ok = box->okButton()->realRect();
        kit.display().inject(
            display::DisplayEvent::of(display::DisplayEvent::Kind::ButtonDown, ok.left + 3, ok.top + 3));
        kit.display().inject(display::DisplayEvent::of(display::DisplayEvent::Kind::ButtonUp, ok.left + 3, ok.top + 3));
        return true;
    };
    EXPECT_EQ(box->execute(), PegMessageWindow::kOkId);
    EXPECT_TRUE(compared);
    // The box is gone after its run, which leaves the window added last in front.
    EXPECT_EQ(kit.manager().firstChild(), raised);
}

}  // namespace peg_tests
