#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "peg/pegdialog.h"
#include "peg/pegmessagewindow.h"
#include "peg/pegpresentationmanager.h"
#include "peg/pegwindow.h"
#include "recordingthing.h"

namespace peg_tests {

using namespace peg;

class PegPresentationManagerTest : public ::testing::Test {
protected:
    RecordingThing* addThing(PegThing* parent, PegRectangle rect, uint16_t id) {
        auto* thing = new RecordingThing(rect, id, &log);
        parent->add(thing, false);
        return thing;
    }
    std::vector<int> log;  // outlives the things
    Kit kit;
};

TEST_F(PegPresentationManagerTest, PointerMessagesGoToTheFrontMostVisibleThingUnderThePoint) {
    PegPresentationManager& pm = *kit.manager;
    RecordingThing* back = addThing(&pm, PegRectangle::sized(0, 0, 100, 100), 1);
    RecordingThing* inner = addThing(back, PegRectangle::sized(10, 10, 20, 20), 2);
    RecordingThing* front = addThing(&pm, PegRectangle::sized(50, 50, 100, 100), 3);
    RecordingThing* collapsed = addThing(&pm, PegRectangle::of(0, 0, -1, -1), 4);  // hidden by its model
    (void)collapsed;
    EXPECT_EQ(pm.thingAt({15, 15}), inner);
    EXPECT_EQ(pm.thingAt({60, 60}), front);
    EXPECT_EQ(pm.thingAt({5, 5}), back);
    EXPECT_EQ(pm.thingAt({700, 400}), &pm);
    EXPECT_EQ(pm.thingAt(PegPoint::of(70000, 10)), nullptr);  // clamped, still outside the screen
    EXPECT_EQ(pm.thingAt({-1, 10}), nullptr);
    front->removeStatus(kStatusVisible);
    EXPECT_EQ(pm.thingAt({60, 60}), back);
}

// A press goes to the thing under the point and, while no thing takes it by capturing the
// pointer, on to each parent in turn: a picture inside a button presses the button.
TEST_F(PegPresentationManagerTest, APressThatNoThingTakesGoesOnToTheParents) {
    PegPresentationManager& pm = *kit.manager;
    RecordingThing* button = addThing(&pm, PegRectangle::sized(0, 0, 100, 100), 1);
    RecordingThing* deck = addThing(button, PegRectangle::sized(10, 10, 50, 30), 2);
    RecordingThing* card = addThing(deck, PegRectangle::sized(10, 10, 50, 30), 3);
    (void)card;
    log.clear();
    kit.post(kMsgPointerDown, nullptr, {20, 20});
    kit.post(kMsgPointerUp, nullptr, {20, 20});  // no capture: to the thing under the point only
    pm.execute();
    EXPECT_EQ(log, (std::vector<int>{3000 + kMsgPointerDown, 2000 + kMsgPointerDown, 1000 + kMsgPointerDown,
                                     3000 + kMsgPointerUp}));

    log.clear();
    deck->onMessage = [](RecordingThing& self, const PegMessage& m) {
        if (m.type == kMsgPointerDown) self.capturePointer();
        return false;  // the kit's handling follows, and sees the capture
    };
    kit.post(kMsgPointerDown, nullptr, {20, 20});
    kit.post(kMsgPointerUp, nullptr, {20, 20});
    pm.execute();
    EXPECT_EQ(log, (std::vector<int>{3000 + kMsgPointerDown, 2000 + kMsgPointerDown, 2000 + kMsgPointerUp}));
    deck->releasePointer();
}

TEST_F(PegPresentationManagerTest, CaptureTakesPointerMessagesAndKeysGoToTheLastPressedThing) {
    PegPresentationManager& pm = *kit.manager;
    RecordingThing* a = addThing(&pm, PegRectangle::sized(0, 0, 100, 100), 1);
    RecordingThing* b = addThing(&pm, PegRectangle::sized(200, 0, 100, 100), 2);
    kit.post(kMsgKeyDown, nullptr, {}, 13);  // no focus yet: the manager
    kit.post(kMsgPointerDown, nullptr, {10, 10});
    kit.post(kMsgKeyDown, nullptr, {}, 32);
    pm.execute();
    EXPECT_EQ(log, (std::vector<int>{1000 + kMsgShow, 2000 + kMsgShow, 1000 + kMsgPointerDown, 1000 + kMsgKeyDown}));
    EXPECT_EQ(pm.inputFocus(), a);

    log.clear();
    b->capturePointer();
    kit.post(kMsgPointerMove, nullptr, {10, 10}, 1);
    kit.post(kMsgPointerUp, nullptr, {10, 10});
    kit.post(kMsgZoom, nullptr, {10, 10});
    pm.execute();
    EXPECT_EQ(log, (std::vector<int>{2000 + kMsgPointerMove, 2000 + kMsgPointerUp, 2000 + kMsgZoom}));
    b->releasePointer();

    log.clear();
    a->removeStatus(kStatusVisible);  // a focus that is not shown takes no keys
    kit.post(kMsgKeyDown, nullptr, {}, 13);
    pm.execute();
    EXPECT_TRUE(log.empty());
    PegThing::destroy(a);
    EXPECT_EQ(pm.inputFocus(), nullptr);
}

TEST_F(PegPresentationManagerTest, ExitEndsOnlyTheInnermostLoop) {
    PegPresentationManager& pm = *kit.manager;
    RecordingThing* a = addThing(&pm, PegRectangle::sized(0, 0, 10, 10), 1);
    std::vector<int> depth;
    a->onMessage = [&](RecordingThing&, const PegMessage& m) {
        if (m.type != kMsgTimer) return false;
        if (m.data == 1) {
            depth.push_back(1);
            kit.post(kMsgExit);
            kit.post(kMsgTimer, a, {}, 2);
            pm.execute();  // a nested loop, ended by the exit
            depth.push_back(-1);
        } else {
            depth.push_back(static_cast<int>(m.data));
        }
        return true;
    };
    kit.post(kMsgTimer, a, {}, 1);
    kit.post(kMsgTimer, a, {}, 3);
    kit.queue.steps.push_back([&] { kit.post(kMsgTimer, a, {}, 4); });
    pm.execute();
    // The nested loop handles 3, which was queued before its exit; the outer one goes on with 2
    // and the idle step's 4.
    EXPECT_EQ(depth, (std::vector<int>{1, 3, -1, 2, 4}));
}

TEST_F(PegPresentationManagerTest, ModalRunEndsOnCloseWithItsResultAndDestroysTheWindow) {
    PegPresentationManager& pm = *kit.manager;
    auto* window = new PegWindow(PegRectangle::sized(100, 100, 200, 100));
    auto* child = new RecordingThing(PegRectangle::sized(110, 110, 20, 20), 9, &log);
    window->add(child, false);
    kit.queue.steps.push_back([&] {
        EXPECT_EQ(pm.firstChild(), window);
        EXPECT_TRUE(child->isVisible());
        kit.post(kMsgClose, window, {}, 42);
    });
    EXPECT_EQ(window->execute(), 42);
    EXPECT_EQ(pm.firstChild(), nullptr);
    EXPECT_EQ(log.back(), -9);
}

TEST_F(PegPresentationManagerTest, ModalRunEndsWhenItsWindowIsDestroyed) {
    PegPresentationManager& pm = *kit.manager;
    auto* dialog = new PegDialog(PegRectangle::sized(0, 0, 100, 100), nullptr, nullptr, 4);
    kit.queue.steps.push_back([&] { kit.post(kMsgDestroy, dialog); });
    EXPECT_EQ(dialog->execute(), 0);
    EXPECT_EQ(pm.firstChild(), nullptr);
}

// The outer box is closed while an inner one runs: both runs return, the inner first, and the
// outer's run never touches its window once it is gone.
TEST_F(PegPresentationManagerTest, ClosingAnOuterModalWindowDuringAnInnerRunReturnsBothInOrder) {
    PegPresentationManager& pm = *kit.manager;
    std::vector<std::string> events;
    auto* outer = new PegMessageWindow("Outer", "first", kMessageWindowError);
    auto* trigger = new RecordingThing(PegRectangle::sized(0, 0, 10, 10), 5);
    pm.add(trigger, false);
    PegMessageWindow* inner = nullptr;
    trigger->onMessage = [&](RecordingThing&, const PegMessage& m) {
        if (m.type != kMsgTimer) return false;
        inner = new PegMessageWindow("Inner", "second", kMessageWindowNoIcon);
        events.push_back("inner " + std::to_string(inner->execute()));
        return true;
    };
    kit.queue.steps = {
        [&] { kit.post(kMsgTimer, trigger); },       // in the outer run: opens the inner box
        [&] { kit.post(kMsgDestroy, outer); },       // in the inner run: the outer box goes
        [&] { kit.post(kMsgClose, inner, {}, 7); },  // the inner box closes
    };
    events.push_back("outer " + std::to_string(outer->execute()));
    EXPECT_EQ(events, (std::vector<std::string>{"inner 7", "outer 0"}));
    EXPECT_EQ(pm.firstChild(), trigger);
}

TEST_F(PegPresentationManagerTest, CloseOfAnOuterWindowEndsItsRunOnceItIsInnermostAgain) {
    PegPresentationManager& pm = *kit.manager;
    std::vector<std::string> events;
    auto* outer = new PegWindow(PegRectangle::sized(0, 0, 300, 200));
    auto* trigger = new RecordingThing(PegRectangle::sized(0, 0, 10, 10), 5);
    pm.add(trigger, false);
    PegWindow* inner = nullptr;
    trigger->onMessage = [&](RecordingThing&, const PegMessage& m) {
        if (m.type != kMsgTimer) return false;
        inner = new PegWindow(PegRectangle::sized(10, 10, 100, 50));
        events.push_back("inner " + std::to_string(inner->execute()));
        return true;
    };
    kit.queue.steps = {
        [&] { kit.post(kMsgTimer, trigger); },
        [&] { kit.post(kMsgClose, outer, {}, 3); },  // marks the outer run; the inner one goes on
        [&] {
            events.push_back("inner still runs");
            kit.post(kMsgClose, inner, {}, 4);
        },
    };
    events.push_back("outer " + std::to_string(outer->execute()));
    EXPECT_EQ(events, (std::vector<std::string>{"inner still runs", "inner 4", "outer 3"}));
    EXPECT_EQ(pm.firstChild(), trigger);
}

TEST_F(PegPresentationManagerTest, MessageWindowClosesWithItsOkButton) {
    PegPresentationManager& pm = *kit.manager;
    auto* box = new PegMessageWindow("Touch Calibration", "Calibration failed!", kMessageWindowNoIcon);
    EXPECT_EQ(box->title(), "Touch Calibration");
    EXPECT_EQ(box->text(), "Calibration failed!");
    EXPECT_EQ(box->messageStyle(), 48);
    // Centred on the screen.
    EXPECT_EQ(box->realRect(), PegRectangle::sized(240, 170, 320, 140));
    const PegRectangle ok = box->okButton()->realRect();
    const PegPoint inside{static_cast<int16_t>(ok.left + 5), static_cast<int16_t>(ok.top + 5)};
    kit.queue.steps = {
        [&] {
            kit.post(kMsgPointerDown, nullptr, inside);
            kit.post(kMsgPointerUp, nullptr, {0, 0});  // released elsewhere: no close
        },
        [&] {
            EXPECT_EQ(pm.firstChild(), box);
            kit.post(kMsgPointerDown, nullptr, inside);
            kit.post(kMsgPointerUp, nullptr, inside);
        },
    };
    EXPECT_EQ(box->execute(), PegMessageWindow::kOkId);
    EXPECT_EQ(pm.firstChild(), nullptr);
}

TEST_F(PegPresentationManagerTest, NonModalWindowIsDestroyedLaterOnClose) {
    PegPresentationManager& pm = *kit.manager;
    auto* window = new PegDecoratedWindow(PegRectangle::sized(0, 0, 100, 100));
    window->setTitle("Title");
    EXPECT_EQ(window->clientRect(), PegRectangle::of(1, 21, 98, 98));
    pm.add(window, false);
    kit.post(kMsgClose, window);
    pm.execute();
    EXPECT_EQ(pm.firstChild(), nullptr);
}

// A click opens a box; inside the box's run the screen holding the clicked thing is destroyed
// (through destroy and the destroy message) and teardown is handed over: the box opened from the
// screen ends at once, declined, and the clicked thing lives on off the screen until its dispatch
// has returned, then goes, the work after it. A box opened from a thing that stays runs on.
TEST_F(PegPresentationManagerTest, DestructionDuringAModalRunWaitsUntilTheOutermostDispatchReturns) {
    PegPresentationManager& pm = *kit.manager;
    RecordingThing* screen = addThing(&pm, PegRectangle::sized(0, 0, 400, 400), 1);
    RecordingThing* button = addThing(screen, PegRectangle::sized(10, 10, 50, 50), 2);
    RecordingThing* other = addThing(&pm, PegRectangle::sized(500, 0, 100, 100), 3);
    RecordingThing* keeper = addThing(&pm, PegRectangle::sized(500, 200, 100, 100), 4);
    std::vector<std::string> events;
    button->onMessage = [&](RecordingThing& self, const PegMessage& m) {
        if (m.type != kMsgTimer) return false;
        auto* box = new PegWindow(PegRectangle::sized(100, 100, 100, 50));
        const int32_t result = box->execute();
        // Still the button, in its screen: off the presentation manager, not yet deleted.
        events.push_back("box " + std::to_string(result) + (self.parent()->parent() ? " shown" : " parked") +
                         (std::count(log.begin(), log.end(), -1) == 0 ? ", screen alive" : ", screen deleted"));
        return true;
    };
    keeper->onMessage = [&](RecordingThing&, const PegMessage& m) {
        if (m.type != kMsgTimer) return false;
        auto* box = new PegWindow(PegRectangle::sized(100, 200, 100, 50));
        events.push_back("keeper's box " + std::to_string(box->execute()));
        return true;
    };
    kit.queue.steps = {
        [&] { kit.post(kMsgTimer, keeper); },
        [&] { kit.post(kMsgTimer, button); },
        [&] {
            EXPECT_TRUE(pm.inModalRun());
            kit.post(kMsgDestroy, other);
            kit.post(kMsgTimer, screen);  // purged with the screen
            PegThing::destroy(screen);
            PegThing::destroy(screen);  // twice: parked once
            pm.whenOutermost([&] { events.push_back("teardown"); });
        },
        [&] {
            EXPECT_EQ(std::count_if(log.begin(), log.end(), [](int e) { return e < 0; }), 0) << "deleted in the run";
            EXPECT_EQ(std::count(log.begin(), log.end(), 1000 + kMsgTimer), 0);
            events.push_back("keeper's box runs");
            kit.post(kMsgClose, pm.firstChild(), {}, 7);
        },
        [&] { kit.post(kMsgExit); },
    };
    pm.execute();
    EXPECT_EQ(events, (std::vector<std::string>{"box 1 parked, screen alive", "keeper's box runs", "keeper's box 7",
                                                "teardown"}));
    EXPECT_EQ(pm.firstChild(), keeper);
    EXPECT_EQ(keeper->nextSibling(), nullptr);
    for (int gone : {-1, -2, -3}) EXPECT_NE(std::find(log.begin(), log.end(), gone), log.end()) << gone;
}

// A box that stays open: a window opened and destroyed over it goes as soon as the run's own
// dispatch has returned (from a handler in the queue's wait at once), while a thing made before
// the box waits for the run to return. A stream of windows shown and closed over the box keeps
// none of them.
TEST_F(PegPresentationManagerTest, AThingMadeAndDestroyedDuringARunGoesBeforeTheRunReturns) {
    PegPresentationManager& pm = *kit.manager;
    RecordingThing* older = addThing(&pm, PegRectangle::sized(500, 0, 100, 100), 1);
    RecordingThing* view = nullptr;
    const auto deleted = [&](int id) { return std::count(log.begin(), log.end(), -id) > 0; };
    auto* box = new PegWindow(PegRectangle::sized(100, 100, 100, 50));
    std::vector<std::function<void()>> steps;
    for (int i = 0; i < 3; ++i) {
        const uint16_t id = static_cast<uint16_t>(10 + i);
        steps.push_back([&, id] {
            EXPECT_TRUE(pm.inModalRun());
            view = addThing(&pm, PegRectangle::sized(0, 0, 400, 400), id);
            addThing(view, PegRectangle::sized(10, 10, 50, 50), static_cast<uint16_t>(id + 10));
            PegThing::destroy(view);
        });
        steps.push_back([&, id] {
            EXPECT_TRUE(deleted(id)) << id;
            EXPECT_TRUE(deleted(id + 10)) << id + 10;
        });
    }
    // Destroyed from its own dispatch: alive until the dispatch has returned.
    steps.push_back([&] {
        view = addThing(&pm, PegRectangle::sized(0, 0, 400, 400), 30);
        view->onMessage = [&](RecordingThing& self, const PegMessage& m) {
            if (m.type != kMsgTimer) return false;
            PegThing::destroy(&self);
            EXPECT_FALSE(deleted(30));
            return true;
        };
        kit.post(kMsgTimer, view);
    });
    steps.push_back([&] { EXPECT_TRUE(deleted(30)); });
    steps.push_back([&] { PegThing::destroy(older); });
    steps.push_back([&] {
        EXPECT_FALSE(deleted(1)) << "made before the run: kept until it returns";
        kit.post(kMsgClose, box);
    });
    kit.queue.steps = std::move(steps);
    box->execute();
    EXPECT_TRUE(deleted(1));
    EXPECT_FALSE(pm.inModalRun());
}

TEST_F(PegPresentationManagerTest, AMessageTakenForAThingThatGoesBeforeItsDispatchIsDropped) {
    // A view that owns a thing outside its tree (as a widget owns its fader action).
    struct Owner : RecordingThing {
        using RecordingThing::RecordingThing;
        ~Owner() override { delete owned; }
        PegThing* owned = nullptr;
    };
    PegPresentationManager& pm = *kit.manager;
    const auto deleted = [&](int id) { return std::count(log.begin(), log.end(), -id) > 0; };
    auto* box = new PegWindow(PegRectangle::sized(100, 100, 100, 50));
    RecordingThing* later = nullptr;
    std::vector<std::function<void()>> steps;
    // In the queue's wait, a message for the owned thing, then the view made during the run goes:
    // the message is taken before the view is released.
    steps.push_back([&] {
        auto* view = new Owner(PegRectangle::sized(0, 0, 400, 400), 10, &log);
        pm.add(view, false);
        view->owned = new RecordingThing(PegRectangle::sized(0, 0, 10, 10), 11, &log);
        kit.post(kMsgTimer, view->owned);
        PegThing::destroy(view);
    });
    steps.push_back([&] {
        EXPECT_TRUE(deleted(10));
        EXPECT_TRUE(deleted(11));
        later = addThing(&pm, PegRectangle::sized(0, 0, 400, 400), 12);
        kit.post(kMsgTimer, later);
    });
    steps.push_back([&] { kit.post(kMsgClose, box); });
    kit.queue.steps = std::move(steps);
    box->execute();
    EXPECT_EQ(0, std::count(log.begin(), log.end(), 11 * 1000 + kMsgTimer));
    ASSERT_NE(nullptr, later);
    const std::vector<uint16_t> types = later->types();
    EXPECT_EQ(1, std::count(types.begin(), types.end(), kMsgTimer));
}

// A box whose window is destroyed inside another box's run ends; all runs end on request and
// return in order, innermost first.
TEST_F(PegPresentationManagerTest, ParkedWindowsEndTheirRunsAndEveryRunCanBeEnded) {
    PegPresentationManager& pm = *kit.manager;
    auto* trigger = addThing(&pm, PegRectangle::sized(0, 0, 10, 10), 5);
    std::vector<std::string> events;
    PegWindow* inner = nullptr;
    PegWindow* innermost = nullptr;
    trigger->onMessage = [&](RecordingThing&, const PegMessage& m) {
        if (m.type != kMsgTimer) return false;
        if (m.data == 1) {
            inner = new PegWindow(PegRectangle::sized(10, 10, 100, 50));
            events.push_back("inner " + std::to_string(inner->execute()));
        } else {
            innermost = new PegWindow(PegRectangle::sized(20, 20, 100, 50));
            events.push_back("innermost " + std::to_string(innermost->execute()));
        }
        return true;
    };
    auto* outer = new PegWindow(PegRectangle::sized(0, 0, 300, 200));
    kit.queue.steps = {
        [&] { kit.post(kMsgTimer, trigger, {}, 1); },
        [&] { kit.post(kMsgTimer, trigger, {}, 2); },
        [&] {
            PegThing::destroy(inner);  // ends its run, which returns once innermost
            pm.endAllRuns(9);
        },
    };
    events.push_back("outer " + std::to_string(outer->execute()));
    EXPECT_EQ(events, (std::vector<std::string>{"innermost 9", "inner 0", "outer 9"}));
    EXPECT_FALSE(pm.inModalRun());
}

}  // namespace peg_tests
