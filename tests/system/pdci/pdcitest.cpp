// Pointing messages: deltas, the pointer state and moves merged while unread;
// the click command.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "cmdi/ccmdexecuter.h"
#include "mmu/cuntypedmempool.h"
#include "cmdi/cmdiregistration.h"
#include "msgi/imsgchannel.h"
#include "pdci/ccmdpdcclick.h"
#include "pdci/cmsgpdccalibrationresult.h"
#include "pdci/cmsgpdcsetcalibrationpoint.h"
#include "pdci/cmsgpdcpointingstatechanged.h"
#include "pdci/ipointingdevicecontrolmgr.h"
#include "platform/eventflag.h"
#include "support/scriptoutcome.h"
#include "support/threadrunner.h"

namespace pdci_tests {

using PDCI::CMsgPDCPointingStateChanged;
// action, button, x, y, dx, dy
using Pointing = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>;

namespace {

// Records what reaches a receiver. The message's values are copied during the call, so the log can
// be read after the message is gone.
class Screen : public CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedReceiver {
public:
    void onMsgPDCPointingStateChanged(const CMsgPDCPointingStateChanged& m) override {
        seen.add({m.getAction(), m.getButton(), m.getPositionX(), m.getPositionY(), m.getDeltaX(), m.getDeltaY()});
    }
    msgitest::Log<Pointing> seen;
};

class PdciTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        // Last position and pointer state are static and outlive a test. Resetting them makes the
        // first delta count from (0, 0), on which the expected numbers rely.
        CMsgPDCPointingStateChanged::resetForTest();
        ui_ = threads_.thread("UUI", 29);
        host_ = threads_.thread("WinThread", 25);
        threads_.runOn(ui_, [&] { screen_ = std::make_unique<Screen>(); });
        threads_.runOn(host_, [&] {
            sender_ = std::make_unique<CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender>();
        });
    }
    // Receiver and sender are taken down on the threads that created them, then drain() clears
    // what is still under way before the static state is reset.
    void TearDown() override {
        threads_.runOn(ui_, [&] { screen_.reset(); });
        threads_.runOn(host_, [&] { sender_.reset(); });
        threads_.drain();
        CMsgPDCPointingStateChanged::resetForTest();
    }
    // The button is fixed at 1, so the second number of each expected entry is 1 in the tests that
    // use this helper.
    void send(int32_t action, int32_t x, int32_t y) {
        threads_.runOn(host_, [&] { sender_->send(action, 1, x, y); });
    }
    // Keeps the screen's thread busy until released, so that what it is sent stays queued.
    std::shared_ptr<platform::EventFlag> block() {
        // The posted job holds its own share of the flag, so the flag lives on even if the test
        // leaves early. The wait is limited to 10000, so a missing signal can't hold the thread
        // for ever.
        auto gate = std::make_shared<platform::EventFlag>();
        threads_.post(ui_, [gate] { gate->wait(10000); });
        return gate;
    }

    using Client = testsupport::ScriptOutcome;
    // The script commands and the click, registered once.
    static void registerClick() {
        // A static local is initialised once per process, so later tests that call this don't
        // register the creators again.
        static const bool registered = [] {
            CMDI::registerCreators();
            PDCI::CCmdPDCClick::registerCreator();
            return true;
        }();
        (void)registered;
    }

    msgitest::Threads threads_;
    OMThread* ui_ = nullptr;
    OMThread* host_ = nullptr;
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender> sender_;
};

}  // namespace

TEST_F(PdciTest, MovesQueuedAtAReceiverAreMergedPressesAndReleasesNever) {
    auto gate = block();
    send(1, 100, 200);
    // The press counts as soon as it is sent; the screen is still blocked and has seen nothing.
    EXPECT_TRUE(CMsgPDCPointingStateChanged::isPointerDown());
    send(2, 110, 200);
    send(2, 120, 205);
    send(0, 120, 205);
    gate->signal();
    threads_.drain();
    // The two queued moves arrive as one: the position is the last, (120, 205), and the deltas are
    // added, 10 + 10 = 20 and 0 + 5 = 5. Press and release keep their own entries, so the order
    // down, move, up is preserved.
    EXPECT_EQ(screen_->seen.values(),
              (std::vector<Pointing>{{1, 1, 100, 200, 100, 200}, {2, 1, 120, 205, 20, 5}, {0, 1, 120, 205, 0, 0}}));
    EXPECT_FALSE(CMsgPDCPointingStateChanged::isPointerDown());
    EXPECT_EQ(CMsgPDCPointingStateChanged::getLastPositionX(), 120);
    EXPECT_EQ(CMsgPDCPointingStateChanged::getLastPositionY(), 205);

    // A move after the receiver has read the last one is delivered on its own.
    send(2, 130, 205);
    // Draining between the two sends lets the first move be read. The second then finds nothing in
    // the queue to merge with and brings its own delta.
    threads_.drain();
    send(2, 135, 210);
    threads_.drain();
    const std::vector<Pointing> all = screen_->seen.values();
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[3], (Pointing{2, 1, 130, 205, 10, 0}));
    EXPECT_EQ(all[4], (Pointing{2, 1, 135, 210, 5, 5}));
    EXPECT_EQ(PDCI::IPointingDeviceControlMGR::instance(), nullptr);
}

TEST_F(PdciTest, ExtremePositionsGiveSaturatedDeltas) {
    constexpr int32_t kMin = INT32_MIN;
    constexpr int32_t kMax = INT32_MAX;
    // From (0, 0): each move is delivered on its own, its delta saturated.
    send(2, kMin, kMax);
    threads_.drain();
    // From kMin to kMax the true difference is 4294967295, which doesn't fit 32 bits and is held
    // at kMax; the way back is held at kMin.
    send(2, kMax, kMin);
    threads_.drain();
    send(2, kMin, kMin);
    threads_.drain();
    EXPECT_EQ(screen_->seen.values(),
              (std::vector<Pointing>{
                  {2, 1, kMin, kMax, kMin, kMax}, {2, 1, kMax, kMin, kMax, kMin}, {2, 1, kMin, kMin, kMin, 0}}));

    // Moves merged while queued: the summed delta saturates as well.
    auto gate = block();
    // The pointer is at (kMin, kMin), so moving to (0, 0) already gives a delta of kMax. The next
    // move adds kMax again, and the sum of the merged message stays at kMax instead of wrapping
    // round.
    send(2, 0, 0);
    send(2, kMax, kMax);
    gate->signal();
    threads_.drain();
    const std::vector<Pointing> all = screen_->seen.values();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[3], (Pointing{2, 1, kMax, kMax, kMax, kMax}));
}

TEST_F(PdciTest, CalibrationMessagesKeepTheLastDeliveredValues) {
    using PDCI::CMsgPDCCalibrationResult;
    using PDCI::CMsgPDCSetCalibrationPoint;
    // These channels keep their last values apart from the pointing message, so SetUp() doesn't
    // reset them. The zeros checked next depend on this.
    CMsgPDCSetCalibrationPoint::channel().resetForTest();
    CMsgPDCCalibrationResult::channel().resetForTest();
    EXPECT_EQ(CMsgPDCSetCalibrationPoint::getLastPositionX(), 0);
    EXPECT_EQ(CMsgPDCSetCalibrationPoint::getLastPositionY(), 0);
    EXPECT_EQ(CMsgPDCCalibrationResult::getLastMsgId(), 0);
    EXPECT_FALSE(CMsgPDCCalibrationResult::getLastResult());
    // The senders are locals of the job, so they are created, used and destroyed on the host
    // thread.
    threads_.runOn(host_, [&] {
        CMsgPDCSetCalibrationPoint::CMsgPDCSetCalibrationPointSender point;
        point.send(30, 450);
        point.send(770, 30);
        CMsgPDCCalibrationResult::CMsgPDCCalibrationResultSender result;
        result.send(4, true);
    });
    threads_.drain();
    // Two points were sent and the later one, (770, 30), remains.
    EXPECT_EQ(CMsgPDCSetCalibrationPoint::getLastPositionX(), 770);
    EXPECT_EQ(CMsgPDCSetCalibrationPoint::getLastPositionY(), 30);
    EXPECT_EQ(CMsgPDCCalibrationResult::getLastMsgId(), 4);
    EXPECT_TRUE(CMsgPDCCalibrationResult::getLastResult());
}

TEST_F(PdciTest, ClickPressesAndReleasesAtThePosition) {
    registerClick();
    OMThread* csi = threads_.thread("CSI", 19);
    CMDI::CCmdExecuter* executer = nullptr;
    threads_.runOn(csi, [&] { executer = new CMDI::CCmdExecuter(nullptr); });
    // The second pass has an empty body and shows the command's default values. It runs after the
    // first on the same executer and pointer state.
    for (const char* body : {"<Button>1</Button><PositionX>400</PositionX><PositionY>240</PositionY>", ""}) {
        // A new client per pass starts its count at 0, so 1 success means this pass has ended
        // exactly once.
        Client client;
        EXPECT_TRUE(executer->loadString(std::string("<root><CCmdComposite><Commands><Element v=\"CCmdPDCClick\">") +
                                         body + "</Element></Commands></CCmdComposite></root>"));
        executer->run(&client, false);
        threads_.drain();
        // The click ends at the first look after the screen has taken its release.
        threads_.advance(1);
        EXPECT_EQ(client.successes, 1);
    }
    // Each click gives a press and a release at the same place, so a release has delta 0. The
    // second click's press counts from the first click's position: 1 - 400 = -399 and 0 - 240 =
    // -240.
    const std::vector<Pointing> seen = screen_->seen.values();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], (Pointing{1, 1, 400, 240, 400, 240}));
    EXPECT_EQ(seen[1], (Pointing{0, 1, 400, 240, 0, 0}));
    // Without attributes: button 0 at (1, 0).
    EXPECT_EQ(seen[2], (Pointing{1, 0, 1, 0, -399, -240}));
    EXPECT_EQ(seen[3], (Pointing{0, 0, 1, 0, 0, 0}));
    // The executer is deleted on the thread that created it, after its scripts have ended.
    threads_.runOn(csi, [&] { delete executer; });
    threads_.drain();
}

// A host's burst of clicks while the screen's thread is busy: each click waits until the screen
// has taken its release, so only one click at a time is out of the pool (a burst sent at once ran
// it empty); once the screen takes them, every click arrives in order and the script ends.
TEST_F(PdciTest, ABurstOfClicksGoesAtTheScreensPaceAndKeepsThePoolFromRunningEmpty) {
    registerClick();
    // Static, because the callback is a lambda without captures and can reach it only that way. It
    // keeps its value between runs and is therefore set to 0 again; it is atomic as the callback
    // may run on another thread.
    static std::atomic<int> emptied{0};
    emptied = 0;
    MMU::CUntypedMemPool::setPoolEmptyCallback([](const char*, int32_t) { ++emptied; });
    OMThread* csi = threads_.thread("CSI", 19);
    CMDI::CCmdExecuter* executer = nullptr;
    threads_.runOn(csi, [&] { executer = new CMDI::CCmdExecuter(nullptr); });
    Client client;
    constexpr int32_t kClicks = 12;
    std::string script = "<root><CCmdComposite><Commands>";
    for (int32_t i = 0; i < kClicks; ++i)
        script += "<Element v=\"CCmdPDCClick\"><PositionX>" + std::to_string(i) + "</PositionX></Element>";
    script += "</Commands></CCmdComposite></root>";
    // Taken before anything is sent, as the mark for both later checks of the pool.
    const uint32_t free = CMsgPDCPointingStateChanged::getFreeCount();
    // 12 clicks need 24 messages. If the pool had that many free, sending them all at once would
    // pass too and the test would show nothing.
    ASSERT_LT(free, 2u * kClicks) << "the burst no longer outnumbers the pool";

    auto gate = threads_.hold(ui_);
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(executer->loadString(script));
    executer->run(&client, false);
    // The session's thread looks again at every tick; the screen takes nothing meanwhile.
    for (int tick = 0; tick < 30; ++tick) {
        // Only the tick moves here, and the empty job then gives the session's thread a turn. The
        // screen's thread is held, so the loop must not depend on it.
        threads_.harness().tick().advance(1);
        threads_.runOn(csi, [] {});
    }
    // After 30 ticks just the press and release of the first click are out. More would mean that a
    // later click had not waited.
    EXPECT_EQ(CMsgPDCPointingStateChanged::getFreeCount(), free - 2);
    EXPECT_EQ(client.successes, 0);
    gate->signal();
    // The loop ends with the script's success; the limit of 100 ticks per click turns a script
    // that hangs into a failed test.
    for (int tick = 0; tick < 100 * kClicks && client.successes == 0; ++tick) threads_.advance(1);
    // The callback is global, so it is removed before the checks, where a failing ASSERT would
    // leave the test early.
    MMU::CUntypedMemPool::setPoolEmptyCallback(nullptr);
    EXPECT_EQ(client.successes, 1);
    EXPECT_EQ(client.failures, 0);
    EXPECT_EQ(emptied, 0);
    // The count is back at its starting mark, so every message has been returned to the pool.
    EXPECT_EQ(CMsgPDCPointingStateChanged::getFreeCount(), free);
    const std::vector<Pointing> seen = screen_->seen.values();
    ASSERT_EQ(seen.size(), 2u * kClicks);
    // Entries 2i and 2i + 1 are the press and release of click i. Each click was given its own
    // number as its x position, so equal numbers prove that none was lost, swapped or merged.
    for (int32_t i = 0; i < kClicks; ++i) {
        EXPECT_EQ(std::get<0>(seen[2 * i]), 1) << i;
        EXPECT_EQ(std::get<0>(seen[2 * i + 1]), 0) << i;
        EXPECT_EQ(std::get<2>(seen[2 * i]), i);
        EXPECT_EQ(std::get<2>(seen[2 * i + 1]), i);
    }
    threads_.runOn(csi, [&] { delete executer; });
    threads_.drain();
}

}  // namespace pdci_tests
