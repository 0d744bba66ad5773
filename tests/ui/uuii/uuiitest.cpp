/*
 * Tests the life of the UI thread: its event queue, the window loop an adapter runs on it, and how
 * loop and thread end. The holder makes the thread on first request; startLoop() then hands it a
 * LoopAdapter, whose run() installs a kit message queue, confirms through the token and pops until
 * the exit message. Tests act on the thread through onUi() and read the results from seen_, which
 * outlives the adapter. The last two tests need no loop: one ends an unused holder, one checks the
 * manager's window manager.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "peg/pegconstants.h"
#include "peg/pegkit.h"
#include "peg/pegthing.h"
#include "platform/eventflag.h"
#include "support/threadrunner.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "uuii/ctqxpegmessagequeue.h"
#include "uuii/cuuiwinthread.h"
#include "uuii/cuuiwinthreadholder.h"
#include "uuii/iuuimgr.h"
#include "uuii/iuuiwinmsgadapter.h"

namespace uuii_tests {

struct Outcome : SYMI::IManagerCB {
    std::atomic<int> done{0};
    std::atomic<int> failed{0};
    void confirmDone() override {
        // Counted before the signal, so a thread released from waitConfirmed() already reads the
        // new count. confirmFailed() gives no signal: after a failure the wait runs to its time
        // limit and returns false.
        ++done;
        confirmed.signal();
    }
    // The loop confirms on the UI thread once it runs.
    bool waitConfirmed() { return confirmed.wait(10000) == platform::EventFlag::kSignalled; }
    platform::EventFlag confirmed;
    void confirmFailed() override { ++failed; }
};

// Runs the kit's loop as the presentation manager does: pops until the exit message.
class LoopAdapter : public UUII::IUUIWinMsgAdapter {
public:
    LoopAdapter(msgitest::Log<peg::PegMessage>& seen, std::atomic<bool>& deleted) : seen_(seen), deleted_(deleted) {}
    ~LoopAdapter() override { deleted_ = true; }

    void run(SYMI::CConfirmationTokenPtr token) override {
        UUII::CTqxPegMessageQueue queue(*UUII::CUUIWinThread::findInstance());
        peg::setPegMessageQueue(&queue);
        // Releasing the token confirms the start, so it comes after the queue is installed: a test
        // that pushes once startLoop() returns finds a queue instead of having its message
        // dropped.
        token.release();
        for (;;) {
            peg::PegMessage message;
            queue.pop(message);
            seen_.add(message);
            if (message.type == peg::kMsgExit) break;
        }
        // The queue is a local of run(), so the kit's pointer to it must be cleared before
        // returning.
        peg::setPegMessageQueue(nullptr);
    }
    void wake() override { ++wakes; }

    std::atomic<int> wakes{0};

private:
    msgitest::Log<peg::PegMessage>& seen_;
    std::atomic<bool>& deleted_;
};

peg::PegMessage message(uint16_t type, peg::PegThing* target, uint32_t data = 0, int16_t x = 0) {
    peg::PegMessage m;
    m.type = type;
    m.target = target;
    m.data = data;
    m.point = {x, 0};
    return m;
}

class UuiThreadTest : public ::testing::Test {
protected:
    // seen_ and adapterDeleted_ are declared after holder_ and so are destroyed before it. Ending
    // the thread here keeps a loop that still runs from writing into dead members.
    void TearDown() override { holder_.reset(); }

    OMThread* thread() { return holder_->getThread(); }
    // Usable only after thread() has made the UI thread: before that, and after the holder's
    // terminate(), findInstance() returns null.
    UUII::CUUIWinThread& uiThread() { return *UUII::CUUIWinThread::findInstance(); }

    // Starts the window loop and waits until it runs.
    LoopAdapter* startLoop(Outcome& outcome) {
        // Not deleted here: the adapter goes when its loop ends, so the returned pointer is good
        // only until then.
        auto* adapter = new LoopAdapter(seen_, adapterDeleted_);
        uiThread().startWinLoop(adapter, SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)));
        EXPECT_TRUE(outcome.waitConfirmed());
        threads_.drain();
        return adapter;
    }
    // Runs fn on the UI thread and waits for the loop to go idle again.
    void onUi(testsupport::FunctionRef fn) {
        threads_.runOn(thread(), fn);
        threads_.drain();
    }

    msgitest::Threads threads_;
    std::unique_ptr<UUII::CUUIWinThreadHolder> holder_ = std::make_unique<UUII::CUUIWinThreadHolder>();
    msgitest::Log<peg::PegMessage> seen_;
    std::atomic<bool> adapterDeleted_{false};
    peg::PegThing a_{peg::PegRectangle::sized(0, 0, 10, 10)};
    peg::PegThing b_{peg::PegRectangle::sized(0, 0, 10, 10)};
};

TEST_F(UuiThreadTest, WithoutAWindowLoopKitMessagesAreDroppedAndPrepareTerminateConfirms) {
    ASSERT_NE(thread(), nullptr);
    onUi([&] {
        uiThread().pushPegMessage(message(peg::kMsgDraw, &a_));
        uiThread().foldPegMessage(message(peg::kMsgPointerMove, &a_));
        EXPECT_EQ(uiThread().getQueuedPegMessageCount(), 0u);
    });
    Outcome outcome;
    // With no loop the confirmation comes before the call returns, so the count is read at once,
    // without waitConfirmed().
    uiThread().prepareTerminateWinLoop(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)));
    EXPECT_EQ(outcome.done.load(), 1);
    EXPECT_EQ(outcome.failed.load(), 0);
}

// The UI thread's queue starts with 500 events and grows: a busy UI thread is
// never refused an event (a refusal ends the program).
TEST_F(UuiThreadTest, AQueueFullerThanItsFirstSizeGrows) {
    ASSERT_NE(thread(), nullptr);
    std::atomic<int> ran{0};
    onUi([&] {
        // Posted from the UI thread itself, which cannot run the events until this function
        // returns. All 1200 are thus queued at once, 700 more than the first size.
        for (int i = 0; i < 1200; ++i) threads_.post(thread(), [&] { ++ran; });
    });
    EXPECT_EQ(ran.load(), 1200);
}

TEST_F(UuiThreadTest, TheLoopStartsConfirmsAndDeliversFoldedAndPurgedMessages) {
    ASSERT_NE(thread(), nullptr);
    Outcome outcome;
    LoopAdapter* adapter = startLoop(outcome);
    EXPECT_EQ(outcome.done.load(), 1);
    EXPECT_GT(adapter->wakes.load(), 0);

    // One function for the whole sequence: the loop cannot pop between the calls, so the first
    // move is still queued when the second folds into it.
    onUi([&] {
        UUII::CUUIWinThread& ui = uiThread();
        ui.pushPegMessage(message(peg::kMsgPointerMove, &a_, 1, 1));
        ui.foldPegMessage(message(peg::kMsgPointerMove, &a_, 1, 2));  // same target and data: folded
        ui.foldPegMessage(message(peg::kMsgPointerMove, &a_, 0, 3));  // other data word: queued
        ui.pushPegMessage(message(peg::kMsgKeyDown, &b_, 65));
        ui.purgePegMessages(&b_);
        ui.pushPegMessage(message(peg::kMsgDraw, &a_));
        // The folded move with x 2, the move with x 3, the key message and the draw make four. The
        // purged key message still counts here but is never delivered, hence three messages in the
        // log below.
        EXPECT_EQ(ui.getQueuedPegMessageCount(), 4u);
    });
    const std::vector<peg::PegMessage> seen = seen_.values();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].type, peg::kMsgPointerMove);
    EXPECT_EQ(seen[0].point.x, 2);
    EXPECT_EQ(seen[1].point.x, 3);
    EXPECT_EQ(seen[2].type, peg::kMsgDraw);
    onUi([&] { EXPECT_EQ(uiThread().getQueuedPegMessageCount(), 0u); });

    // Prepare-terminate goes through the adapter (the default releases), then the loop ends.
    Outcome prepared;
    uiThread().prepareTerminateWinLoop(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&prepared)));
    threads_.drain();
    EXPECT_EQ(prepared.done.load(), 1);
    uiThread().terminateWinLoop();
    threads_.drain();
    EXPECT_TRUE(adapterDeleted_.load());
    EXPECT_EQ(seen_.values().back().type, peg::kMsgExit);
    EXPECT_EQ(uiThread().getAdapter(), nullptr);

    // Without the loop the thread still serves events, and pushes are dropped again.
    onUi([&] {
        uiThread().pushPegMessage(message(peg::kMsgDraw, &a_));
        EXPECT_EQ(uiThread().getQueuedPegMessageCount(), 0u);
    });
}

// The end of the thread reaches a waiting pop as the exit message; the thread ends in time.
TEST_F(UuiThreadTest, StoppingTheHolderEndsAWaitingLoopWithTheExitMessage) {
    ASSERT_NE(thread(), nullptr);
    Outcome outcome;
    startLoop(outcome);
    // No drain follows: the checks rely on terminate() returning only after the loop has taken its
    // exit message and the adapter is gone.
    holder_->terminate();
    EXPECT_TRUE(adapterDeleted_.load());
    ASSERT_FALSE(seen_.values().empty());
    EXPECT_EQ(seen_.values().back().type, peg::kMsgExit);
    EXPECT_EQ(UUII::CUUIWinThread::findInstance(), nullptr);
    EXPECT_EQ(holder_->getThread(), nullptr);
}

TEST(UuiThreadHolderTest, StopBeforeUseMakesAndEndsTheThreadOnce) {
    msgitest::Threads threads;
    UUII::CUUIWinThreadHolder holder;
    EXPECT_EQ(UUII::CUUIWinThread::findInstance(), nullptr);
    // Ending an unused holder is final: getThread() returns null from then on, where on a fresh
    // holder it makes the thread. A second terminate() changes nothing.
    holder.terminate();
    EXPECT_EQ(UUII::CUUIWinThread::findInstance(), nullptr);
    EXPECT_EQ(holder.getThread(), nullptr);
    holder.terminate();
    EXPECT_EQ(holder.getThread(), nullptr);
}

TEST(UuiManagerTest, TheDefaultWindowManagerUntilAnotherIsSet) {
    struct Manager : UUII::IUUIMGR {
        void doCreateSubSystem() override {}
        void doInitialize(SYMI::CConfirmationTokenPtr) override {}
        bool doReadConfiguration() override { return true; }
        bool doResolveRelations() override { return true; }
        void doTerminate() override {}
        uint32_t getDefaultPriority() const override { return 29; }
    } manager;
    UUII::IUUIWindowManager* first = manager.getWindowManager();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->getTitle(), "UUIWin");
    int32_t width = 0;
    int32_t height = 0;
    first->screenSize(width, height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    EXPECT_EQ(manager.getWindowManager(), first);

    struct Other : UUII::IUUIMGR::CDefaultWindowManager {
        const char* getTitle() override { return nullptr; }
    } other;
    manager.setWindowManager(&other);
    EXPECT_EQ(manager.getWindowManager(), &other);
    // Manager overrides neither of these two, so both answers come from IUUIMGR itself.
    EXPECT_STREQ(manager.getName(), "UUI");
    EXPECT_TRUE(manager.needsWinThread());
}

}  // namespace uuii_tests
