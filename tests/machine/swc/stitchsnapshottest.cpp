// The stitch snapshot: requests released through the pattern processor,
// publications on the message bus (complete or delta), the sizes written into
// parameters, the trace table, the machine range and the element indices.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/ommainthread.h"
#include "msb/cmsgbusmgr.h"
#include "msbi/cmsgbusclient.h"
#include "msbi/cmsgsewstitchsnapshot.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/istreamer.h"
#include "stitchparts.h"
#include "support/msgbus.h"
#include "support/nullsystem.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "swc/cstitchmanager.h"
#include "swc/cswcconfiguration.h"
#include "swc/cswchelper.h"
#include "swc/cswcstitchsnapshot.h"
#include "swc/swctrace.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "symi/isystemmgr.h"
#include "ver/cversioninfo.h"

namespace swc_tests {

namespace {

using Log = std::vector<std::string>;

using SnapShotSystem = testsupport::NullSystemMGR;

// Starting the bus takes a callback object; both results are ignored, because the fixture looks at
// the messages that arrive.
class SnapShotOutcome : public SYMI::IManagerCB {
public:
    void confirmDone() override {}
    void confirmFailed() override {}
};

// What the sewing screen gets: per snapshot its completeness and pattern count.
struct Published {
    bool complete;
    int32_t patterns;
    // Lets EXPECT_EQ compare whole vectors of publications.
    bool operator==(const Published&) const = default;
};

// Subscriber on the thread given to it that keeps a small record of each snapshot message, not the
// message itself.
class SnapShotScreen : public MSBI::CMsgBusClient {
public:
    explicit SnapShotScreen(OMThread* thread) : MSBI::CMsgBusClient(thread) {}
    const char* getName() override { return "SnapShotScreen"; }
    void onMsgSewStitchSnapShot(const MSBI::CMsgSewStitchSnapShot& message) override {
        MMU::CRcPtr<MSBI::CSewCombinationStitches> combination = message.getCombination();
        // Two values are enough to tell the cases apart: a reset shows up as {true, 0}, a fetched
        // pattern as {true, 1} or {false, 1}.
        received.add({message.getIsComplete(), combination->getPatternCount()});
    }
    msgitest::Log<Published> received;
};

// x and y are steps from the previous stitch, in micrometres: x steps of 0, 5000 and -5000 end
// back at 0.
struct SnapShotStitch {
    int32_t x;
    int32_t y;
    bool skip;
    bool inRange;
};

// One pattern (key 0, "Zigzag") of one segment; whole says whether the
// snapshot is the whole combination's.
void fillSnapShot(MSBI::CSewCombinationStitches* target, const std::vector<SnapShotStitch>& stitches,
                  uint16_t repeat = 1, bool whole = true) {
    // A target filled by an earlier fetch would otherwise keep its old pattern and end up with
    // two.
    target->clear();
    target->setName("02Zigzag");
    target->setWholeCombination(whole);
    target->setExceedsLimits(false);
    MSBI::CSewPatternStitches* pattern = target->addPattern(0, 1, nullptr, "Zigzag");
    MSBI::CSewSegmentStitches* segment = pattern->addSegment(0, repeat, "Zig");
    // The constants 3 and 4 are the balances, which the table test finds again in its xBal. and
    // yBal. columns.
    for (const SnapShotStitch& s : stitches) segment->addStitch(s.x, s.y, 3, 4, s.skip, s.inRange);
}

// Loads the authored configuration with one character changed, the digit right after the opening
// tag. It returns false when the tag is missing or the text does not load, which the callers turn
// into a test failure. A test may call it again on the same object; the snapshot reaches the
// configuration through the controller and follows the new value.
bool snapShotConfiguration(SWC::CSwcConfiguration& configuration, bool wantSnapShot) {
    std::string text = testsupport::authoredText("SwcConfiguration1.xml");
    const std::string open = "<WantGetSnapShot>";
    const size_t at = text.find(open);
    if (at == std::string::npos) return false;
    text.replace(at + open.size(), 1, wantSnapShot ? "1" : "0");
    return testsupport::loadText(text, configuration);
}

// Parameter ids as the processor double looks them up. The tests store the first three without a
// pattern (-1) and the sibling index under pattern 0.
constexpr int32_t kMirrorVertical = 37;
constexpr int32_t kRestrictedRangeX = 162;
constexpr int32_t kMachineRangeX = 196;
constexpr int32_t kSiblingIndex = 562;

// Wires one snapshot to a running message bus and to the two doubles. A test sets the members
// below, requests or releases a snapshot, and then reads up to three outputs: published() for the
// screen, writes() for the parameters and controller_.take() for the order of calls.
class StitchSnapShotTest : public ::testing::Test {
protected:
    // The order matters: the bus is started before the screen that subscribes to it, and the
    // doubles are connected before the snapshot is built on them.
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        busManager_ = testsupport::startMsgBus(threads_, outcome_);
        screen_ = std::make_unique<SnapShotScreen>(threads_.thread("UI", 21));
        screen_->enable(MSBI::CMsgSewStitchSnapShot::TYPE, true);
        ASSERT_TRUE(screen_->startBehavior());
        screen_->subscribe(1);

        ASSERT_TRUE(snapShotConfiguration(configuration_, true));
        controller_.configuration = &configuration_;
        controller_.processor = &processor_;
        controller_.stitchManager = nullptr;
        // Puts processor and controller calls into one log, so tests can check their order
        // relative to each other.
        processor_.sink = &controller_.log;
        SWC::CSwcHelper::setUsp(&processor_);
        snapShot_ = std::make_unique<SWC::CSwcStitchSnapShot>(&controller_);
        stitches_ = {{0, 0, false, true}, {5000, 1000, false, true}, {-5000, 1000, false, true}};
        // Captures this and no copies, so a fetch uses the members' values at that moment and a
        // test steers the next fetch by assigning them. The target is filled even when answer_ is
        // false, so a refused fetch has content that must not be published.
        processor_.snapshot = [this](int32_t, int32_t, MSBI::CSewCombinationStitches* target,
                                     const std::vector<double>*, bool* inRange) {
            fillSnapShot(target, stitches_, repeat_, whole_);
            *inRange = inRange_;
            return answer_;
        };
    }
    // The snapshot goes first because it was built on the controller, then the global processor
    // pointer, which would otherwise outlast processor_. Unsubscribing and draining before the
    // screen is destroyed keeps late messages from reaching a dead object. The bus is drained once
    // more after doTerminate, before it is released.
    void TearDown() override {
        snapShot_.reset();
        SWC::CSwcHelper::setUsp(nullptr);
        screen_->unsubscribe();
        threads_.drain();
        screen_.reset();
        MSBI::IMsgBusMGR::clearInstance();
        busManager_->doTerminate();
        threads_.drain();
        busManager_.reset();
        // The trace source is shared between tests, and some of them set its threshold to TL_INFO.
        SWC::trace.source().resetThreshold();
    }
    // Returns what arrived since the last call. The threads are drained first, because messages
    // are delivered on the screen's thread and may still be under way when sendSnapShot returns.
    // seen_ counts what was already handed out: after one message it is 1, so the next call starts
    // at index 1.
    std::vector<Published> published() {
        threads_.drain();
        std::vector<Published> all = screen_->received.values();
        std::vector<Published> fresh(all.begin() + static_cast<long>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }
    // The writes of the processor as "id=value".
    Log writes() {
        // Reading clears the record, so the next step starts with an empty one. Limits and pattern
        // are left out; a test that needs them reads processor_.writes directly.
        Log out;
        for (const auto& w : processor_.writes) out.push_back(std::to_string(w.id) + "=" + w.value);
        processor_.writes.clear();
        return out;
    }

    // Declared first so that it is destroyed last, after the bus and the screen that use its
    // threads.
    msgitest::Threads threads_;
    SnapShotSystem system_;
    SnapShotOutcome outcome_;
    std::unique_ptr<MSB::CMsgBusMGR> busManager_;
    std::unique_ptr<SnapShotScreen> screen_;
    size_t seen_ = 0;
    SWC::CSwcConfiguration configuration_;
    StitchPartsProcessor processor_;
    StitchPartsController controller_;
    std::unique_ptr<SWC::CSwcStitchSnapShot> snapShot_;
    std::vector<SnapShotStitch> stitches_;
    uint16_t repeat_ = 1;
    bool whole_ = true;
    bool inRange_ = true;
    bool answer_ = true;
};

}  // namespace

TEST_F(StitchSnapShotTest, NothingIsPublishedUntilSomethingIsRequestedOrReset) {
    // With nothing pending the send returns false, and the stretch factor and the publication
    // count keep their starting values.
    EXPECT_FALSE(snapShot_->sendSnapShot(-1, 1.0));
    EXPECT_EQ(published(), std::vector<Published>{});
    EXPECT_DOUBLE_EQ(snapShot_->getStitchSnapShot().getStretchFactor(), 1.0);
    EXPECT_EQ(snapShot_->getPublicationCount(), 0);

    // Disabled: requests and the reset are ignored; the forced reset is not.
    controller_.snapShotEnabled = false;
    // These three calls leave nothing behind, as the false result of the next send shows.
    snapShot_->requestCompleteSnapShot();
    snapShot_->requestPatternSnapShot(1);
    snapShot_->resetSnapShot();
    EXPECT_FALSE(snapShot_->sendSnapShot(-1, 1.0));
    // Leads to one complete publication with no patterns, whereas a fetch would have brought one
    // pattern.
    snapShot_->forceResetSnapShot();
    EXPECT_TRUE(snapShot_->sendSnapShot(-1, 1.0));
    EXPECT_EQ(published(), (std::vector<Published>{{true, 0}}));
}

TEST_F(StitchSnapShotTest, APendingRequestTurnsCompleteWhenTheWholeCombinationIsAskedFor) {
    // The complete request that follows absorbs this one: the fetch asks for -1 -1, and there is
    // one publication, none of its own for pattern 3.
    snapShot_->requestPatternSnapShot(3);
    snapShot_->requestCompleteSnapShot();
    EXPECT_TRUE(snapShot_->sendSnapShot(-1, 1.0));
    EXPECT_EQ(published(), (std::vector<Published>{{true, 1}}));
    Log log = controller_.take();
    // Checks just the first entry, since the release logs controller calls after the fetch.
    EXPECT_EQ(log.front(), "usp getVisualStitchSnapshot -1 -1");

    // A pattern request alone is published as a delta.
    snapShot_->requestPatternSnapShot(2);
    EXPECT_TRUE(snapShot_->sendSnapShot(-1, 1.0));
    EXPECT_EQ(published(), (std::vector<Published>{{false, 1}}));
    EXPECT_EQ(controller_.take().front(), "usp getVisualStitchSnapshot 2 -1");
    // Complete and delta publications count alike.
    EXPECT_EQ(snapShot_->getPublicationCount(), 2);

    // A fetch the processor answers with false publishes nothing.
    answer_ = false;
    snapShot_->requestPatternSnapShot(2);
    EXPECT_FALSE(snapShot_->sendSnapShot(-1, 1.0));
    EXPECT_EQ(published(), std::vector<Published>{});
}

TEST_F(StitchSnapShotTest, AStretchedPatternIsPublishedAtOnceWithoutReleasingThePendingRequest) {
    snapShot_->requestCompleteSnapShot();
    ASSERT_TRUE(snapShot_->sendSnapShot(-1, 1.0));
    // This result and the log taken next are thrown away, so the checks below see just the
    // stretched publication.
    published();
    controller_.take();
    snapShot_->requestPatternSnapShot(0);
    // Informational lines are expected here, so the threshold is set before the call that writes
    // them.
    SWC::trace.source().setThreshold(TCSI::TL_INFO);
    testsupport::TraceCapture capture;
    // A pattern index with a factor of 1.5 scales the snapshot already held. The empty call log
    // further down shows that the processor was not asked again, although a request for pattern 0
    // is pending.
    EXPECT_TRUE(snapShot_->sendSnapShot(0, 1.5));
    EXPECT_TRUE(
        capture.contains("snapshot  modified snapshot without USP-Command-Generator  =====>   "
                         "myStitchSnapShot.myLastStretchFactor = 1.5"))
        << capture.text();
    EXPECT_TRUE(capture.contains(" ====> sent snapshot as delta "));
    EXPECT_EQ(published(), (std::vector<Published>{{false, 1}}));
    EXPECT_EQ(controller_.take(), Log{});
    // The stitches' y steps were scaled.
    MMU::CRcPtr<MSBI::CSewPatternStitches> pattern;
    auto patterns = snapShot_->getStitchSnapShot().getPatternIterator();
    ASSERT_TRUE(snapShot_->getStitchSnapShot().getNextPattern(patterns, pattern));
    int32_t width = 0;
    int32_t height = 0;
    pattern->getExtent(width, height);
    // The y steps 0, 1000 and 1000 add up to 2000, and 2000 times 1.5 is 3000.
    EXPECT_EQ(height, 3000);
}

TEST_F(StitchSnapShotTest, ReleaseIsRefusedWhenSwitchedOffAndPreparesAnEmptySnapshotWithoutCombination) {
    // Switches off through the configuration, unlike the first test, which uses the controller's
    // snapShotEnabled flag.
    ASSERT_TRUE(snapShotConfiguration(configuration_, false));
    testsupport::TraceCapture capture;
    // Refused before the processor is asked: the call log stays empty, and the send that follows
    // finds nothing to publish.
    EXPECT_FALSE(snapShot_->releaseSnapShot(1, 2, 3));
    EXPECT_TRUE(
        capture.contains(" ======> the SnapShot is switched off due to ---> MyWantGetSnapShot() == false !!! "));
    EXPECT_TRUE(
        capture.contains("CSwcStitchSnapShot::releaseSnapShot(aPatternIdx = 1 , aSegmentIdx = 2 , aActionIdx = 3 ) "));
    EXPECT_EQ(controller_.take(), Log{});
    EXPECT_FALSE(snapShot_->sendSnapShot(-1, 1.0));

    ASSERT_TRUE(snapShotConfiguration(configuration_, true));
    processor_.loaded = false;
    // False does not mean that nothing happens: without a loaded combination an empty complete
    // snapshot is prepared, and the next send publishes it.
    EXPECT_FALSE(snapShot_->releaseSnapShot(-1, -1, -1));
    EXPECT_TRUE(snapShot_->sendSnapShot(-1, 1.0));
    EXPECT_EQ(published(), (std::vector<Published>{{true, 0}}));
}

// Sizes are expected in millimetres, from steps in micrometres. In the first case the y steps 1000
// and 1000 give 2000, written as 327=2 and 552=2, and the x extent of 5000 gives 554=5. Ids 327
// and 553 depend on the current pattern, while 552 and 554 do not, as the last check of the test
// shows.
TEST_F(StitchSnapShotTest, ReleaseWritesTheRoundedSizesAndTheRangeState) {
    struct Case {
        const char* name;
        std::vector<SnapShotStitch> stitches;
        // Turns the value of id 327 into 0 unless multiPattern is set too; the second and third
        // case show the difference.
        bool lengthControl;
        bool multiPattern;
        // Goes in through the fetch and comes back as the argument of setConditionItemState.
        bool inRange;
        Log sizes;
    };
    const Case cases[] = {
        {"pattern and combination",
         {{0, 0, false, true}, {5000, 1000, false, true}, {-5000, 1000, false, true}},
         false,
         false,
         true,
         {"327=2", "553=5", "552=2", "554=5"}},
        {"length control mode active",
         {{0, 0, false, true}, {5000, 1000, false, true}, {-5000, 1000, false, true}},
         true,
         false,
         false,
         {"327=0", "553=5", "552=2", "554=5"}},
        {"multi-pattern move keeps the length",
         {{0, 0, false, true}, {5000, 1000, false, true}},
         true,
         true,
         true,
         {"327=1", "553=0", "552=1", "554=5"}},
        {"micrometres to millimetres",
         {{12345, 0, false, true}, {-12345, 0, false, true}},
         false,
         false,
         true,
         {"327=0", "553=0", "552=0", "554=12.345"}},
    };
    // Matches the key of the pattern that fillSnapShot adds, so the snapshot holds the current
    // pattern.
    processor_.pattern = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stitches_ = c.stitches;
        controller_.lengthControlMode = c.lengthControl;
        controller_.multiPatternMove = c.multiPattern;
        inRange_ = c.inRange;
        EXPECT_TRUE(snapShot_->releaseSnapShot(0, -1, -1));
        EXPECT_EQ(writes(), c.sizes);
        for (const auto& w : processor_.writes) EXPECT_FALSE(w.temp);
        // The whole list is compared, so the order counts: the fetch first, then clutch, range
        // condition and offset notice. take() also clears the log for the next case.
        EXPECT_EQ(controller_.take(), (Log{"usp getVisualStitchSnapshot 0 -1", "setNeedleBarClutchEngaged false",
                                           std::string("setConditionItemState ") + (c.inRange ? "true" : "false"),
                                           "notifyMultiPatternOffset"}));
    }
    // A current pattern the snapshot does not hold has no size.
    processor_.pattern = 5;
    stitches_ = {{0, 0, false, true}, {5000, 1000, false, true}};
    EXPECT_TRUE(snapShot_->releaseSnapShot(0, -1, -1));
    EXPECT_EQ(writes(), (Log{"327=0", "553=0", "552=1", "554=5"}));
}

TEST_F(StitchSnapShotTest, TheTableListsTheCombinationItsPatternsSegmentsAndStitches) {
    // Chosen to give each kind of row: the skip at index 0 is StartSkip, those at 1 and 2 are
    // JumpSkip, index 3 is the Action, and the skip added after it is StopSkip. Index 1 is also
    // out of range, and its row alone reads NOK.
    stitches_ = {{0, 0, true, true}, {1000, 200, true, false}, {-500, 200, true, true}, {2500, 300, false, true}};
    stitches_.push_back({100, 100, true, true});
    processor_.title = "Zigzag";
    processor_.patternCount = 1;
    processor_.pattern = 0;
    // Local to this test and merely borrowed by the controller, so the pointer is set back to null
    // once the snapshot is sent.
    SWC::CStitchManager manager(OMMainThread::instance());
    manager.setItsISewingController(&controller_);
    controller_.stitchManager = &manager;
    snapShot_->requestCompleteSnapShot();
    SWC::trace.source().setThreshold(TCSI::TL_INFO);
    testsupport::TraceCapture capture;
    ASSERT_TRUE(snapShot_->sendSnapShot(-1, 1.0));
    controller_.stitchManager = nullptr;
    const std::string rule = "--------|-" + std::string(40, '-') +
                             "-|------|------|------|---------|---------|---------|---------|---------|";
    // The name column is 40 characters wide: 31 dots plus a kind padded to nine, as in
    // ".JumpSkip". The rows for combination, pattern and segment fill up the same way, for example
    // "C: 02Zigzag" with 11 characters and 29 dots.
    const std::string dots = std::string(31, '.');
    // accum x is the running sum of rel x: 0, 1000, 500, 3000, 3100. For y the table has just the
    // step.
    const Log expected = {
        "snapshot " + std::string(104, '='),
        "snapshot  Snapshot-Nr:1  ObjId: 1      Title: Zigzag",
        "snapshot " + std::string(104, '='),
        "snapshot  RptCnt | " + std::string(40, ' ') +
            " | PIdx | SIdx | AIdx | accum x |  rel x  |   rel y |   xBal. |  yBal.  | inRangeX |",
        "snapshot " + rule,
        "snapshot       1 | C: 02Zigzag" + std::string(29, '.') +
            " |   -1 |   -1 |   -1 |       0 |       0 |       0 |       0 |       0 |    OK   |",
        "snapshot       1 | P: Zigzag" + std::string(31, '.') +
            " |    0 |   -1 |   -1 |       0 |       0 |       0 |       0 |       0 |    OK   |",
        "snapshot       1 | S: Zig" + std::string(34, '.') +
            " |    0 |    0 |   -1 |       0 |       0 |       0 |       0 |       0 |    OK   |",
        "snapshot       1 | " + dots +
            "StartSkip |    0 |    0 |    0 |       0 |       0 |       0 |       3 |       4 "
            "|    OK   |",
        "snapshot       1 | " + dots +
            ".JumpSkip |    0 |    0 |    1 |    1000 |    1000 |     200 |       3 |       4 "
            "|   NOK   |",
        "snapshot       1 | " + dots +
            ".JumpSkip |    0 |    0 |    2 |     500 |    -500 |     200 |       3 |       4 "
            "|    OK   |",
        "snapshot       1 | " + dots +
            "...Action |    0 |    0 |    3 |    3000 |    2500 |     300 |       3 |       4 "
            "|    OK   |",
        "snapshot       1 | " + dots +
            ".StopSkip |    0 |    0 |    4 |    3100 |     100 |     100 |       3 |       4 "
            "|    OK   |",
        "snapshot " + rule + "    OK   |",
        "snapshot " + rule + "    OK   |",
        "snapshot " + rule + "    OK   |",
    };
    // The table's lines, as printed after the source's prefix.
    Log table;
    // The capture holds other trace output too. A table line is found by "> snapshot ", and at + 2
    // skips the "> " so that the text starts with "snapshot". Lines with the arrow "=====>" can
    // carry the same word but are not part of the table.
    std::istringstream lines(capture.text());
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find("> snapshot ");
        if (at != std::string::npos && line.find("=====>") == std::string::npos) table.push_back(line.substr(at + 2));
    }
    EXPECT_EQ(table, expected);
    // The skip kinds have categories of their own.
    EXPECT_NE(capture.text().find("SWC/Info/Processing> snapshot       1 | " + dots + "StartSkip"), std::string::npos);
    EXPECT_NE(capture.text().find("SWC/Info/Slave> snapshot       1 | " + dots + ".StopSkip"), std::string::npos);
    EXPECT_TRUE(capture.contains(" ====> sent snapshot as complete one "));
    threads_.drain();
}

TEST_F(StitchSnapShotTest, TheMachineRangeOpensTheRestrictedRangeWhileFetching) {
    // The value that has to be back in place after the fetch, which the last write below checks.
    processor_.setControlInput(kRestrictedRangeX, new PARI::CVariant(0.5f));
    processor_.pattern = 2;
    EXPECT_NE(snapShot_->getSnapShotInMachineRange(true), nullptr);
    // Stops the test on a wrong count, because the checks below use indices up to 5.
    ASSERT_EQ(processor_.writes.size(), 6u);
    EXPECT_EQ(processor_.writes[0].id, kRestrictedRangeX);
    // No machine range is stored yet, so the limits are -4.5 and 4.5, a width of 9.
    EXPECT_EQ(processor_.writes[0].minimum, "-4.5");
    EXPECT_EQ(processor_.writes[0].maximum, "4.5");
    EXPECT_EQ(processor_.writes[5].id, kRestrictedRangeX);
    EXPECT_EQ(processor_.writes[5].value, "0.5");
    EXPECT_EQ(controller_.take().front(), "usp getVisualStitchSnapshot 2 -1");
    processor_.writes.clear();

    // The machine range gives the width; a multi-pattern move fetches the whole combination.
    auto* range = new PARI::CParameter(kMachineRangeX, new PARI::CVariant(0.0f), new PARI::CVariant(-3.0f),
                                       new PARI::CVariant(5.0f));
    // Stored directly, because setControlInput makes parameters without limits. The range from -3
    // to 5 is 8 wide and is laid evenly around zero, hence -4 and 4 below.
    processor_.controlInputs[{kMachineRangeX, -1}] = MMU::CRcPtr<PARI::CParameter>(range);
    controller_.multiPatternMove = true;
    // Refused writes are traced, twice in this call, but do not stop the fetch. A snapshot is
    // returned even though the fetch answers false as well.
    processor_.linkAccepted = false;
    testsupport::TraceCapture capture;
    answer_ = false;
    EXPECT_NE(snapShot_->getSnapShotInMachineRange(true), nullptr);
    EXPECT_EQ(processor_.writes[0].minimum, "-4");
    EXPECT_EQ(processor_.writes[0].maximum, "4");
    EXPECT_EQ(capture.count(")  FAILED  ControlLink returns false"), 2) << capture.text();
    EXPECT_EQ(controller_.take().front(), "usp getVisualStitchSnapshot -1 -1");

    // Without widening nothing is written around the fetch; switched off there is no snapshot.
    processor_.writes.clear();
    ASSERT_TRUE(snapShotConfiguration(configuration_, false));
    EXPECT_EQ(snapShot_->getSnapShotInMachineRange(false), nullptr);
    EXPECT_TRUE(processor_.writes.empty());
}

TEST_F(StitchSnapShotTest, ElementIndicesFollowMirroringSiblingsAndRepeatedSegments) {
    // Segment 0 repeated six times: the pointer may run three actions further.
    repeat_ = 6;
    processor_.pattern = 0;
    // Brings the segment with its six repeats into the snapshot, which the index calculation below
    // relies on.
    ASSERT_TRUE(snapShot_->releaseSnapShot(-1, -1, -1));
    processor_.patternCount = 1;
    processor_.segmentCount = 1;
    processor_.actionCount = 4;
    struct Case {
        const char* name;
        int32_t pattern, segment, action;
        bool keepLoop;
        int32_t outSegment, outAction;
        bool wrapped;
        int32_t loopCount, loopOffset;
    };
    // The cases build on each other, since loop count and offset stay in the snapshot between
    // calls; reordering them changes the results. The offset is the loop count times the three
    // stitches of the segment: count 1 gives 3, count 2 gives 6. The last case moves to another
    // segment, which sets both back to 0.
    const Case cases[] = {
        {"negative action stays", 0, 0, -1, true, 0, -1, false, 0, 0},
        {"wraps at the end", 0, 0, 2, false, 0, 1, true, 1, 3},
        {"runs on with the offset", 0, 0, 1, true, 0, 3, false, 1, 3},
        {"clamped to the repeats", 0, 0, 3, true, 0, 4, true, 2, 6},
        {"a new segment starts over", 0, 1, 2, true, 1, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Local copies, because restateElementIndices changes its arguments.
        int32_t pattern = c.pattern;
        int32_t segment = c.segment;
        int32_t action = c.action;
        EXPECT_EQ(snapShot_->restateElementIndices(pattern, segment, action, c.keepLoop), c.wrapped);
        EXPECT_EQ(pattern, c.pattern);
        EXPECT_EQ(segment, c.outSegment);
        EXPECT_EQ(action, c.outAction);
        EXPECT_EQ(snapShot_->getSegmentLoopCount(), c.loopCount);
        EXPECT_EQ(snapShot_->getSegmentLoopOffset(), c.loopOffset);
    }

    // Mirrored vertically with three segments: segment 0 is drawn as segment 2.
    processor_.segmentCount = 3;
    processor_.setControlInput(kMirrorVertical, new PARI::CVariant(true));
    int32_t pattern = 0;
    int32_t segment = 0;
    int32_t action = 0;
    snapShot_->restateElementIndices(pattern, segment, action, false);
    EXPECT_EQ(segment, 2);
    // A sibling pattern has one segment to show.
    processor_.setControlInput(kSiblingIndex, new PARI::CVariant(1), 0);
    segment = 2;
    action = -1;
    snapShot_->restateElementIndices(pattern, segment, action, false);
    EXPECT_EQ(segment, 0);
    EXPECT_EQ(action, -1);
    // Clears the count on request, without a change of segment.
    snapShot_->resetSegmentLoopCount();
    EXPECT_EQ(snapShot_->getSegmentLoopCount(), 0);
}

}  // namespace swc_tests
