// The in- and out-operations by family, each driven through the registry as
// the processor's notifications and the change requests reach it.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/ommainthread.h"
#include "pari/cmsgparparameterchanged.h"
#include "msgi/imsgchannel.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/istreamer.h"
#include "support/poolcheck.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "swc/cswccombinationstarter.h"
#include "swc/cswcconfiguration.h"
#include "swc/cinoperation.h"
#include "swc/coutopskipstitches.h"
#include "swc/cswcoperations.h"
#include "swc/swctrace.h"
#include "operationstestsupport.h"

namespace swc_tests {

namespace {

// The working thread from which parameters are announced; made on first use
// and ended after everything the test made.
class OpsAnnouncer {
protected:
    // Without a first announcement there is no thread and no pool check to undo, so the body
    // returns at once. Otherwise the threads go first and the pool check is taken back after them.
    // As a base class destructor it runs after the fixture's members are gone, and being protected
    // and non-virtual it cannot be used to delete an object through this type.
    ~OpsAnnouncer() {
        if (!threads_) return;
        threads_.reset();
        testsupport::FrameworkHarness::setPoolCheck(nullptr);
    }
    // Sends the change message on the announcer thread instead of the test's own, then drains so
    // that the effects are in place before the test continues. The lambda captures by reference,
    // so it has to have run before this method returns.
    void announceFromThread(const OpsParameterPtr& parameter) {
        // Setup happens once, on the first announcement, so tests that never announce start no
        // thread and keep the default pool check. The check is swapped before the first message
        // can leave anything in a pool.
        if (!threads_) {
            // The channel keeps the last announcement of each id for the run.
            testsupport::FrameworkHarness::setPoolCheck(&testsupport::poolsOtherThanParameters);
            threads_ = std::make_unique<msgitest::Threads>();
            MSGI::IMsgChannel::startDelivery();
            announcer_ = threads_->thread("OPSANNOUNCER");
        }
        threads_->runOn(announcer_, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(opsConst(parameter));
        });
        threads_->drain();
    }

private:
    std::unique_ptr<msgitest::Threads> threads_;
    // Obtained from threads_ and never deleted here; it is usable only while threads_ is set.
    OMThread* announcer_ = nullptr;
};

// The announcer is a base class rather than a member so that it is built before and destroyed
// after the processor, the controller and the operations. The threads therefore outlive the
// objects that the announcements reach.
class OperationsFamiliesTest : public ::testing::Test, protected OpsAnnouncer {
protected:
    // scope_ takes the address of processor, which is declared earlier and so already exists. The
    // scope makes this processor the one that the operations work with.
    OperationsFamiliesTest() : scope_(&processor) {}
    // Runs while all members are still alive, which the announcements need. The loop walks a copy
    // because announce() appends to published_ and would invalidate the iterators of the original.
    // With ids 373 and 53 recorded, the copy holds two entries and the loop ends after two,
    // although published_ has grown to four.
    ~OperationsFamiliesTest() override {
        // Published values outlive the test: leave each without value.
        for (int32_t id : std::vector<int32_t>(published_)) announce(opsEmpty(static_cast<uint16_t>(id)));
    }

    // Announces a parameter as changed from a working thread; the last
    // announcement of an id is what the operations read as its published value.
    void announce(const OpsParameterPtr& parameter) {
        announceFromThread(parameter);
        // Recorded so that the destructor can empty this id. Duplicates are kept and merely lead
        // to a second empty announcement.
        published_.push_back(parameter->getId());
    }
    // Takes the direct way into the registry on the test's own thread. No value is published by
    // this helper, so there is no id to remember for the destructor.
    void request(const OpsParameterPtr& parameter) { operations.dispatchChangeRequest(opsConst(parameter)); }
    // A missing write is reported as a non-fatal failure and -999.0 is returned, a value no test
    // here expects. The comparison in the caller then fails as well, and the null parameter is
    // never read.
    double written(int32_t id) {
        OpsParameterPtr p = processor.lastWrite(id);
        EXPECT_FALSE(p.isNull()) << "nothing written for " << id;
        return p.isNull() ? -999.0 : opsValue(p);
    }

    OpsProcessor processor;
    OpsController controller;
    OpsProcessorScope scope_;
    // Declared last of these four so that it is made when the controller and the processor scope
    // are ready, and destroyed before either. It keeps a pointer to controller, so moving it above
    // that member would break this order.
    SWC::CSwcOperations operations{&controller};

private:
    // The destructor body still needs this list, which works because members are destroyed only
    // after that body has finished.
    std::vector<int32_t> published_;
};

}  // namespace

// --- scales ----------------------------------------------------------------

TEST_F(OperationsFamiliesTest, PatternScaleIsClampedIntoItsControlLinkRange) {
    // The three numbers are value, minimum and maximum. With a range of 0.5 to 2.0, a request of
    // 5.0 is cut to 2.0, one of 0.2 is raised to 0.5, and 1.2 passes unchanged.
    processor.setControlInput(opsFloat(216, 1.0f, 0.5f, 2.0f));
    const struct {
        float requested;
        double expected;
    } cases[] = {{5.0f, 2.0}, {0.2f, 0.5}, {1.2f, 1.2}};
    for (const auto& c : cases) {
        request(opsFloat(216, c.requested));
        EXPECT_NEAR(written(216), c.expected, 1e-6) << c.requested;
    }
    // Without a control link the request is written as it is.
    processor.controlInputs.clear();
    request(opsFloat(216, 5.0f));
    EXPECT_NEAR(written(216), 5.0, 1e-6);
}

// The requested 1.5 acts as a ratio against the common scale of 1.0, so pattern 0 goes from 1.0 to
// 1.5 and pattern 1 from 0.8 to 1.2. The patterns keep their sizes relative to each other, where
// writing 1.5 to both would lose the difference.
TEST_F(OperationsFamiliesTest, CombinationScaleRescalesEveryPatternByOneRatio) {
    processor.patternCount = 2;
    processor.setControlInput(opsFloat(215, 1.0f, 0.1f, 3.0f), 0);
    processor.setControlInput(opsFloat(215, 0.8f, 0.1f, 3.0f), 1);
    request(opsFloat(3, 1.5f));
    // Fatal on purpose: the lines below index into the vector, and with fewer writes they would
    // read past its end.
    ASSERT_EQ(processor.writes.size(), 2u);
    EXPECT_EQ(processor.writes[0].pattern, 0);
    EXPECT_NEAR(opsValue(processor.writes[0].parameter), 1.5, 1e-5);
    EXPECT_EQ(processor.writes[1].pattern, 1);
    EXPECT_NEAR(opsValue(processor.writes[1].parameter), 1.2, 1e-4);
    // The combination value published is the common scale before rescaling.
    ASSERT_EQ(controller.published.size(), 1u);
    const OpsParameterPtr& combination = controller.published[0];
    EXPECT_EQ(combination->getId(), 3);
    EXPECT_NEAR(opsValue(combination), 1.0, 1e-6);
    // The published range is 0 to 1 and does not repeat the 0.1 to 3.0 of the pattern links.
    EXPECT_NEAR(combination->getMinValue()->asDouble(), 0.0, 1e-6);
    EXPECT_NEAR(combination->getMaxValue()->asDouble(), 1.0, 1e-6);
    EXPECT_TRUE(controller.called("updateStitchSnapShot(0,-1)"));
}

// Uses id 4 where the test above uses id 3, with the pattern scale under 216 instead of 215. Each
// id pair is a combination scale and the pattern link it rescales.
TEST_F(OperationsFamiliesTest, CombinationScaleEdgeCases) {
    // A tiny request counts as 0.011: 1.0 x 0.011 rounds to 0.01.
    processor.setControlInput(opsFloat(216, 1.0f, 0.0f, 3.0f), 0);
    request(opsFloat(4, 0.005f));
    EXPECT_NEAR(written(216), 0.01, 1e-4);
    // Without scale links nothing is rescaled and the value published is 0.
    processor.controlInputs.clear();
    // Writes and publications of the first request are dropped here; otherwise the checks below
    // would see them and could not tell the two requests apart.
    processor.writes.clear();
    controller.published.clear();
    request(opsFloat(4, 1.5f));
    EXPECT_TRUE(processor.writes.empty());
    ASSERT_EQ(controller.published.size(), 1u);
    EXPECT_EQ(opsValue(controller.published[0]), 0.0);
}

// Pattern 0 has 1.0 and pattern 2 has 1.7, so the target is 1.7 for both. Pattern 1 has no scale
// link and is passed over rather than given one, which is why two writes come from three patterns
// and the second one belongs to pattern 2.
TEST_F(OperationsFamiliesTest, MakeSameGivesEveryPatternTheLargestScaleWhateverTheRequest) {
    processor.patternCount = 3;
    processor.setControlInput(opsFloat(215, 1.0f, 0.1f, 3.0f), 0);
    processor.setControlInput(opsFloat(215, 1.7f, 0.1f, 3.0f), 2);  // pattern 1 has none
    // The request carries false and still has its full effect, which shows that the request itself
    // is the signal and its value is not looked at.
    request(opsBool(583, false));
    ASSERT_EQ(processor.writes.size(), 2u);
    for (const auto& write : processor.writes) {
        EXPECT_NEAR(opsValue(write.parameter), 1.7, 1e-5);
        EXPECT_TRUE(write.flags[2]);
    }
    EXPECT_EQ(processor.writes[1].pattern, 2);
}

// One notification for the pattern scale leads to two messages: the combination value under id 3
// goes first, the pattern's own id 215 second.
TEST_F(OperationsFamiliesTest, ScaleNotificationPublishesPatternAndCombinationScale) {
    processor.setControlInput(opsFloat(215, 1.25f, 0.5f, 2.0f), 0);
    processor.setControlInput(opsFloat(215, 1.25f, 0.5f, 2.0f));
    operations.notifyCLEnterScope(215);
    ASSERT_EQ(controller.sent.size(), 2u);
    EXPECT_EQ(controller.sent[0]->getId(), 3);
    EXPECT_NEAR(opsValue(controller.sent[0]), 1.25, 1e-6);
    // The combination value does not sit in the temporary layer, so a reader that asks for that
    // layer alone would not find it.
    EXPECT_FALSE(controller.sent[0]->isLayerSet(PARI::CParameter::TEMP));
    EXPECT_EQ(controller.sent[1]->getId(), 215);
    const std::vector<std::string> expected = {"resetMaxScaleFactor", "updateThreadTensionStrategy(p)",
                                               "updateCurrentStitch(215,0)", "updateStitchSnapShot(0,0)",
                                               "activateVirtualFunction(215,1)"};
    // Comparing the whole list pins both the order and the absence of further calls. A new
    // controller call in this notification has to be added here in its place.
    EXPECT_EQ(controller.calls, expected);
}

// Entering the scope sends 584 before 583, each as a switch; the check on 583 shows that it is
// sent as false, not as empty. Leaving the scope sends three messages, of which the second and
// third carry no value, so false and empty stay distinguishable for the receiver.
TEST_F(OperationsFamiliesTest, CombinationScopeClearsBothMakeSameSwitchesLengthFirst) {
    operations.notifyCLEnterScope(4);
    ASSERT_EQ(controller.sent.size(), 2u);
    EXPECT_EQ(controller.sent[0]->getId(), 584);
    EXPECT_EQ(controller.sent[1]->getId(), 583);
    EXPECT_FALSE(controller.sent[1]->getValue(PARI::CParameter::TEMP, true)->asBool());
    controller.sent.clear();
    operations.notifyCLExitScope(4);
    ASSERT_EQ(controller.sent.size(), 3u);
    EXPECT_FALSE(opsHasValue(controller.sent[1]));
    EXPECT_FALSE(opsHasValue(controller.sent[2]));
}

// --- position --------------------------------------------------------------

TEST_F(OperationsFamiliesTest, LateralOffsetIsWrittenOnlyWhileALateralChangeIsAllowed) {
    // Whether a lateral change is allowed depends on three things: a standing machine accepts it
    // regardless of the rest, a running multi-pattern move refuses it, and otherwise the published
    // range decides. A range with two entries or none lets the write through, while one with three
    // entries blocks it.
    const struct {
        bool running;
        bool multiPatternMove;
        std::vector<double> range;  // empty: never published
        bool written;
    } cases[] = {
        {false, true, {1.0, 2.0, 3.0}, true},   // standing: always
        {true, true, {}, false},                // running multi-pattern move
        {true, false, {1.0, 2.0, 3.0}, false},  // three entries
        {true, false, {}, true},                // no range published
        {true, false, {-3.0, 3.0}, true},
    };
    for (const auto& c : cases) {
        controller.running = c.running;
        controller.multiPatternMove = c.multiPatternMove;
        // Each case announces id 373 anew, because the last announcement stays in force. An empty
        // parameter stands for no range and also wipes the three entries left by the case before.
        announce(c.range.empty() ? opsEmpty(373)
                                 : OpsParameterPtr(new PARI::CParameter(373, new PARI::CVariant(c.range))));
        processor.writes.clear();
        request(opsFloat(214, 1.5f));
        EXPECT_EQ(processor.writes.size(), c.written ? 1u : 0u) << c.running << c.multiPatternMove << c.range.size();
    }
}

// The same request is sent twice with only the controller's flag changed between, so the write can
// come from nothing but the multi-pattern move.
TEST_F(OperationsFamiliesTest, PatternOffsetIsWrittenOnlyDuringAMultiPatternMove) {
    request(opsLong(382, 4));
    EXPECT_TRUE(processor.writes.empty());
    controller.multiPatternMove = true;
    request(opsLong(382, 4));
    EXPECT_EQ(written(382), 4.0);
    EXPECT_TRUE(processor.writes.back().flags[2]);
    EXPECT_TRUE(controller.called("connectStitches"));
}

TEST_F(OperationsFamiliesTest, BalanceOffsetsAreResetWhileNoPatternIsMoved) {
    // Offset 0 under 382 means that no pattern is being moved. The balance of 3 under 404 is then
    // out of place, and its notification resets both balance links, 404 and 405, instead of
    // publishing the 3.
    processor.setControlInput(opsLong(382, 0));
    processor.setControlInput(opsLong(404, 3));
    operations.notifyCLChangeValue(404);
    // Both balance links set to 0 and published as left; nothing for 404 itself.
    ASSERT_EQ(processor.writes.size(), 2u);
    EXPECT_EQ(processor.writes[0].parameter->getId(), 404);
    EXPECT_EQ(processor.writes[1].parameter->getId(), 405);
    EXPECT_EQ(opsValue(processor.writes[0].parameter), 0.0);
    ASSERT_EQ(controller.sent.size(), 2u);
    EXPECT_FALSE(opsHasValue(controller.sent[0]));
    EXPECT_FALSE(opsHasValue(controller.sent[1]));

    // Leaving the X offset's scope also leaves the X balance's.
    controller.sent.clear();
    operations.notifyCLExitScope(382);
    ASSERT_EQ(controller.sent.size(), 2u);
    EXPECT_EQ(controller.sent[0]->getId(), 382);
    EXPECT_EQ(controller.sent[1]->getId(), 404);
}

TEST_F(OperationsFamiliesTest, OrientationNeedsAFabricFeedXAndTypeFortyFourLeavesTheScope) {
    // The link has a value from the start, so the silence that follows comes from the missing
    // fabric feed alone and not from missing data.
    processor.setControlInput(opsFloat(334, 30.0f));
    operations.notifyCLChangeScope(334);
    EXPECT_TRUE(controller.calls.empty());
    EXPECT_TRUE(controller.sent.empty());

    controller.fabricFeedX = true;
    processor.setStateOutput(opsLong(59, 44));
    operations.notifyCLChangeScope(334);
    EXPECT_TRUE(controller.called("forwardParameterChange"));
    // Must stay fatal, since calling back() on an empty vector in the next line would be
    // undefined.
    ASSERT_FALSE(controller.sentFor(334).empty());
    EXPECT_FALSE(opsHasValue(controller.sentFor(334).back()));
}

// Three triggers are tried: a changed range, a machine start and a machine stop. Each recomputes
// the restricted range, but only the changed range also refreshes the snapshot, which gives four
// calls in all.
TEST_F(OperationsFamiliesTest, AllowedNeedleBarRangeRecomputesTheRestrictedRangeWithoutWriting) {
    SWC::CInOperation* range = operations.getInOpAllowedNeedleBarRange();
    // Dispatched straight to the operations, so no published value of 373 is left behind for the
    // destructor to clean up.
    operations.dispatchParameterChanged(opsConst(opsText(373, "-2.0,2.0")));
    range->onMachineStarted();
    range->onMachineStopped();
    EXPECT_EQ(controller.calls,
              (std::vector<std::string>{"recalculateRestrictedRange(0)", "updateStitchSnapShot(0,-1)",
                                        "recalculateRestrictedRange(0)", "recalculateRestrictedRange(0)"}));
    EXPECT_TRUE(processor.writes.empty());
    // The recomputed range comes back as the restricted range's notifications.
    processor.setControlInput(opsFloat(162, 2.0f, -4.5f, 4.5f));
    // A change of the range and a change of the value must have the same effect, so both run
    // through one set of expectations. The logs are cleared on each pass to keep the second result
    // apart from the first.
    for (bool value : {false, true}) {
        controller.calls.clear();
        controller.sent.clear();
        if (value) {
            operations.notifyCLChangeValue(162);
        } else {
            operations.notifyCLChangeRange(162);
        }
        EXPECT_EQ(controller.calls,
                  (std::vector<std::string>{"updateCurrentStitch(162,0)", "updateStitchSnapShot(0,-1)"}));
        ASSERT_EQ(controller.sentFor(162).size(), 1u);
        EXPECT_NEAR(opsValue(controller.sentFor(162)[0]), 2.0, 1e-6);
    }
}

TEST_F(OperationsFamiliesTest, BaselineMovesRefreshTheSnapshotOnlyBeyondATolerance) {
    // The cases build on each other and must stay in this order. The move to 0.002 refreshes and
    // becomes the new reference, so 0.0025 is only 0.0005 away and stays quiet; measured from the
    // starting position it would have refreshed. The jump to -1.0 shows that the direction does
    // not matter.
    const struct {
        float baseline;
        bool refreshed;
    } cases[] = {{0.0005f, false}, {0.002f, true}, {0.0025f, false}, {-1.0f, true}};
    for (const auto& c : cases) {
        // The notification arrives for 112 while the baseline itself is read from 113, so both ids
        // are involved in one step.
        processor.setStateOutput(opsFloat(113, c.baseline));
        controller.calls.clear();
        operations.notifySOChangeValue(112);
        EXPECT_EQ(controller.called("updateStitchSnapShot(0,-1)"), c.refreshed) << c.baseline;
    }
}

// --- shape -----------------------------------------------------------------

TEST_F(OperationsFamiliesTest, TaperingLengthMovesByAtLeastOneStep) {
    // The fake processor leaves the step as asked (0.3) unless told: 2.5 here.
    struct StepProcessor : OpsProcessor {
        // Overwrites the value passed in, which is how the operation learns the step that the
        // processor can really do.
        void setCurrentElementValue(double& value) override { value = 2.5; }
    } stepping;
    // Puts the local processor in place of the fixture's for the rest of the test, which is why
    // writes are looked up on stepping. It is declared after stepping and so ends before it.
    OpsProcessorScope scope(&stepping);
    stepping.setControlInput(opsFloat(304, 20.0f, 0.0f, 100.0f));
    // The link stays at 20.0 throughout, because a recorded write does not change the control
    // input. A change of 1.0 is smaller than the step and grows to 2.5, giving 22.5 upward and
    // 17.5 downward. At 20.005 the difference is too small to count as a move and is written as
    // asked, and 26.0 is already more than one step away.
    const struct {
        float requested;
        double expected;
    } cases[] = {{21.0f, 22.5}, {19.0f, 17.5}, {20.005f, 20.005}, {26.0f, 26.0}};
    for (const auto& c : cases) {
        request(opsFloat(304, c.requested));
        ASSERT_FALSE(stepping.lastWrite(304).isNull());
        EXPECT_NEAR(opsValue(stepping.lastWrite(304)), c.expected, 1e-4) << c.requested;
    }
}

TEST_F(OperationsFamiliesTest, TaperingLengthIsFittedToTheFirstAndLastSegments) {
    struct StepProcessor : OpsProcessor {
        void setCurrentElementValue(double& value) override { value = 2.5; }
    } stepping;
    OpsProcessorScope scope(&stepping);
    stepping.controlInputs[{305, 0}] = opsFloat(305, 4.0f);
    // Segment lengths are read per segment: the fake keys them by pattern only,
    // so segment 2 shares the entry: both 4.0 -> 4.0 + 2.5 + 4.0 = 10.5.
    const struct {
        float length;
        double fitted;
    } cases[] = {{7.3f, 10.5}, {11.2f, 10.5}, {13.0f, 12.5}, {63.0f, 50.0}};
    for (const auto& c : cases) {
        stepping.setControlInput(opsFloat(304, c.length, 0.0f, 50.0f));
        // Here the fitting is started by a notification and not by a request: the operation reads
        // the link's length and writes the fitted one back by itself.
        operations.notifyCLChangeValue(304);
        ASSERT_FALSE(stepping.lastWrite(304).isNull());
        EXPECT_NEAR(opsValue(stepping.lastWrite(304)), c.fitted, 1e-4) << c.length;
        EXPECT_FALSE(stepping.writes.back().flags[0]);
    }
}

// One request leads to two writes, the factor under 183 and its copy under 520. With the machine
// running neither is written, so the two links cannot drift apart through a half-finished request.
TEST_F(OperationsFamiliesTest, ElongationFactorIsCopiedIntoTheSizeFactorWhileStanding) {
    processor.setControlInput(opsFloat(520, 1.0f, 0.0f, 10.0f));
    request(opsLong(183, 3));
    EXPECT_EQ(written(183), 3.0);
    EXPECT_EQ(written(520), 3.0);
    controller.running = true;
    processor.writes.clear();
    request(opsLong(183, 4));
    EXPECT_TRUE(processor.writes.empty());
}

// A request for 395 is carried over to 167 so that both lengths agree at 12.0, and on a standing
// machine 82 is set to 1 as well. Once the machine runs, the write to 82 is left out.
TEST_F(OperationsFamiliesTest, DarningLengthKeepsTheCuttingSpaceLengthAndReplaysOnAStandingMachine) {
    processor.setControlInput(opsFloat(167, 5.0f, 0.0f, 50.0f));
    request(opsFloat(395, 12.0f));
    EXPECT_NEAR(written(167), 12.0, 1e-6);
    EXPECT_NEAR(written(395), 12.0, 1e-6);
    EXPECT_EQ(written(82), 1.0);
    controller.running = true;
    processor.writes.clear();
    request(opsFloat(395, 13.0f));
    EXPECT_TRUE(processor.lastWrite(82).isNull());
    // A cutting-space notification publishes the darning length where there is one.
    processor.setControlInput(opsFloat(395, 12.0f));
    operations.notifyCLChangeValue(167);
    ASSERT_FALSE(controller.sent.empty());
    EXPECT_EQ(controller.sent.back()->getId(), 395);
}

TEST_F(OperationsFamiliesTest, MirrorsRestartWhatTheyTurn) {
    SWC::CSwcCombinationStarter starter(&controller, OMMainThread::instance());
    // The controller outlives this local starter, so the pointer is set back to null at the end of
    // the test. Without that, the fixture's teardown would work with a controller that points to a
    // destroyed object.
    controller.starter = &starter;
    // The three slots hold the current pattern, segment and action. Giving each its own number
    // makes it visible in the log which of them a restart kept; -1 marks a level that is not
    // chosen.
    processor.position[0] = 1;
    processor.position[1] = 2;
    processor.position[2] = 3;
    // Vertical: the notification restarts at the level of what was mirrored.
    const struct {
        int32_t id;
        const char* restart;
    } vertical[] = {{38, "selectPosition(1,2,-1)"}, {37, "selectPosition(1,-1,-1)"}, {36, "selectPosition(-1,-1,-1)"}};
    for (const auto& c : vertical) {
        processor.ownLog.clear();
        processor.setControlInput(opsBool(static_cast<uint16_t>(c.id), true));
        operations.notifyCLChangeValue(c.id);
        EXPECT_EQ(processor.ownLog, (std::vector<std::string>{c.restart})) << c.id;
        EXPECT_FALSE(controller.sentFor(c.id).empty()) << c.id;
    }
    // Horizontal: only the combination's request restarts, at the current
    // pattern, and has the processor refresh it.
    processor.ownLog.clear();
    request(opsBool(34, true));
    EXPECT_EQ(processor.ownLog, (std::vector<std::string>{"write(34)"}));
    processor.ownLog.clear();
    request(opsBool(33, true));
    // The order matters: the mirror is written before the restart, so the restart already works
    // with the turned pattern, and the refresh comes last.
    EXPECT_EQ(processor.ownLog,
              (std::vector<std::string>{"write(33)", "selectPosition(1,-1,-1)", "refreshCurrentPattern"}));
    // The horizontal notification republishes the lateral offset with the mirror.
    processor.setControlInput(opsFloat(214, 1.5f));
    processor.setControlInput(opsBool(33, true));
    controller.sent.clear();
    // Lateral offset 214 is sent before the mirror 33 itself, so a receiver has the matching
    // offset by the time it sees the mirror.
    operations.notifyCLChangeValue(33);
    ASSERT_EQ(controller.sent.size(), 2u);
    EXPECT_EQ(controller.sent[0]->getId(), 214);
    EXPECT_EQ(controller.sent[1]->getId(), 33);
    controller.starter = nullptr;
}

// --- feed ------------------------------------------------------------------

TEST_F(OperationsFamiliesTest, BalanceAndDistortionNeedAFabricFeedX) {
    processor.setControlInput(opsFloat(12, 1.0f));
    processor.setControlInput(opsFloat(617, 0.01f));
    operations.notifyCLChangeValue(12);
    operations.notifyCLChangeValue(617);
    EXPECT_TRUE(controller.calls.empty());
    EXPECT_TRUE(controller.sent.empty());
}

TEST_F(OperationsFamiliesTest, DistortionBelowTheThresholdKeepsTheSidewaysMotion) {
    controller.fabricFeedX = true;
    processor.setControlInput(opsText(217, "1,2"));
    // The threshold applies to the amount without its sign: 0.01 and -0.01 act alike, while
    // 0.00005 leaves the sideways motion and the clutch alone. The foot recommendation and the
    // distortion are published in all three cases.
    const struct {
        float distortion;
        bool sideways;
    } cases[] = {{0.00005f, false}, {0.01f, true}, {-0.01f, true}};
    for (const auto& c : cases) {
        // Recreated on each pass with the logs cleared after it, so an earlier distortion cannot
        // satisfy a later expectation.
        processor.setControlInput(opsFloat(617, c.distortion));
        controller.calls.clear();
        controller.sent.clear();
        operations.notifyCLChangeValue(617);
        EXPECT_EQ(controller.called("setPatternHasSidewayMotion(0)"), c.sideways) << c.distortion;
        EXPECT_EQ(controller.called("setNeedleBarClutchRequired(0)"), c.sideways) << c.distortion;
        EXPECT_FALSE(controller.sentFor(217).empty()) << c.distortion;  // the recommendation
        EXPECT_FALSE(controller.sentFor(617).empty()) << c.distortion;
    }
}

TEST_F(OperationsFamiliesTest, FeedDogFollowsThePatternsScope) {
    processor.setStateOutput(opsBool(329, true));
    struct FeedDogController : OpsController {
        std::vector<bool> requests;
        bool sendChangeParameter(ParameterPtr p) override {
            // Keeps the requests for id 55 alone, so other parameters sent along the way do not
            // disturb the expected list.
            if (p->getId() == 55) requests.push_back(p->getValue(PARI::CParameter::TEMP, true)->asBool());
            return true;
        }
    } feedDog;
    // The fixture's operations are bound to the fixture's controller, so this test needs a
    // registry of its own. It is declared after feedDog and therefore destroyed before it.
    SWC::CSwcOperations own(&feedDog);
    own.notifySOEnterScope(329);
    own.notifySOExitScope(329);
    // The state output is true the whole time. Entering its scope asks for false and leaving asks
    // for true again, so the feed dog goes back to its former state once the pattern is left.
    EXPECT_EQ(feedDog.requests, (std::vector<bool>{false, true}));
}

TEST_F(OperationsFamiliesTest, UpperFeedOfThePatternUpdatesTheStitchUnlessItsScopeIsLeft) {
    processor.setControlInput(opsFloat(312, 1.2f));
    using Notify = void (SWC::CSwcOperations::*)(int32_t);
    // Pointers to member functions let one loop send the same id through all five notifications.
    // Four update the stitch and publish the value; leaving the scope updates nothing and
    // publishes an empty parameter, so all four checks can share one flag.
    const struct {
        Notify notify;
        bool stitchUpdated;
    } cases[] = {
        {&SWC::CSwcOperations::notifyCLChangeRange, true}, {&SWC::CSwcOperations::notifyCLChangeScope, true},
        {&SWC::CSwcOperations::notifyCLChangeValue, true}, {&SWC::CSwcOperations::notifyCLEnterScope, true},
        {&SWC::CSwcOperations::notifyCLExitScope, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        controller.calls.clear();
        controller.sent.clear();
        (operations.*cases[i].notify)(312);
        // The index is printed on failure because a member function pointer gives no readable
        // text.
        EXPECT_EQ(controller.called("updateCurrentStitch(312,0)"), cases[i].stitchUpdated) << i;
        EXPECT_EQ(controller.called("updateStitchSnapShot(0,-1)"), cases[i].stitchUpdated) << i;
        ASSERT_EQ(controller.sentFor(312).size(), 1u) << i;
        EXPECT_EQ(opsHasValue(controller.sentFor(312)[0]), cases[i].stitchUpdated) << i;
    }
}

// Two different ids end in the same recomputation. Neither is merged with the other, so two
// changes in a row lead to two calls.
TEST_F(OperationsFamiliesTest, MachineUpperFeedOffsetAndFactorRecomputeAlike) {
    operations.dispatchParameterChanged(opsConst(opsFloat(406, 1.0f)));
    operations.dispatchParameterChanged(opsConst(opsFloat(317, 1.0f)));
    EXPECT_EQ(controller.calls, (std::vector<std::string>{"updateUpperFeedY", "updateUpperFeedY"}));
}

// --- reverse ---------------------------------------------------------------

TEST_F(OperationsFamiliesTest, ReverseAndBackSteppingKeysWriteTheirLinks) {
    // These keys carry no parameter of their own. The value that is written comes from the
    // operation chosen, with separate operations for pressing and releasing the same link.
    const struct {
        SWC::CInOperation* operation;
        int32_t id;
        bool value;
    } cases[] = {
        {operations.getInOpTemporaryReverseSewingStart(), 262, true},
        {operations.getInOpTemporaryReverseSewingStop(), 262, false},
        {operations.getInOpBackSteppingPressed(), 319, true},
        {operations.getInOpBackSteppingReleased(), 319, false},
        {operations.getInOpTemporaryReverseIterationStop(), 262, false},
    };
    for (const auto& c : cases) {
        c.operation->trigger();
        OpsParameterPtr p = processor.lastWrite(c.id);
        ASSERT_FALSE(p.isNull()) << c.id;
        EXPECT_EQ(p->getValue(PARI::CParameter::TEMP, true)->asBool(), c.value) << c.id;
        // Pattern -1 means that the write names no particular pattern, unlike the combination
        // scales, which address each pattern by its index.
        EXPECT_EQ(processor.writes.back().pattern, -1);
    }
}

// Entry and change differ when back-stepping is false: entry then does nothing, while a change
// selects the strategy even for false, because stepping may just have ended. Entry with true
// selects it too, which makes two log lines from three notifications.
TEST_F(OperationsFamiliesTest, BackSteppingSelectsTheSuppliersStrategy) {
    processor.setControlInput(opsBool(319, false));
    operations.notifyCLEnterScope(319);
    EXPECT_TRUE(processor.ownLog.empty());  // nothing to restore on entry
    operations.notifyCLChangeValue(319);
    processor.setControlInput(opsBool(319, true));
    operations.notifyCLEnterScope(319);
    EXPECT_EQ(processor.ownLog,
              (std::vector<std::string>{"selectSecuringStrategy(319)", "selectSecuringStrategy(319)"}));
}

TEST_F(OperationsFamiliesTest, PermanentReverseIterationWritesPermanentReverse) {
    request(opsBool(560, true));
    ASSERT_EQ(processor.writes.size(), 1u);
    EXPECT_EQ(processor.writes[0].parameter->getId(), 226);
    EXPECT_TRUE(processor.writes[0].parameter->getValue(PARI::CParameter::TEMP, true)->asBool());
    // From here on there is no current processor. Both requests must be dropped without touching a
    // null pointer, and the count of writes stays at the one made before.
    OpsProcessorScope none(nullptr);
    request(opsBool(560, true));
    request(opsBool(226, true));
    EXPECT_EQ(processor.writes.size(), 1u);
}

// State 28 set to true means not allowed. The link holds true, but 226 and 560 both go out empty,
// so no display shows a reverse that cannot be used. When 28 turns false, both carry the link's
// value again.
TEST_F(OperationsFamiliesTest, PermanentReverseNotAllowedPublishesBothEmpty) {
    processor.setControlInput(opsBool(226, true));
    processor.setStateOutput(opsBool(28, true));
    operations.notifyCLChangeValue(226);
    ASSERT_EQ(controller.sent.size(), 2u);
    EXPECT_EQ(controller.sent[0]->getId(), 226);
    EXPECT_EQ(controller.sent[1]->getId(), 560);
    EXPECT_FALSE(opsHasValue(controller.sent[0]));
    EXPECT_FALSE(opsHasValue(controller.sent[1]));

    processor.setStateOutput(opsBool(28, false));
    controller.sent.clear();
    operations.notifyCLEnterScope(226);
    ASSERT_EQ(controller.sent.size(), 2u);
    EXPECT_TRUE(opsHasValue(controller.sent[0]));
    EXPECT_EQ(controller.sent[1]->getId(), 560);
    EXPECT_TRUE(controller.sent[1]->getValue(PARI::CParameter::TEMP, true)->asBool());
}

// Two sources decide about key 262. While state 29 is in scope, its value does, inverted: not
// allowed switches the key off. Once that scope is left, the permanent reverse link decides, so
// true switches it on and false off. A link without a value gives no decision and leads to no
// call.
TEST_F(OperationsFamiliesTest, ReverseKeyFollowsWhetherTemporaryReverseIsAllowed) {
    const struct {
        OpsParameterPtr permanent;  // null: no control input
        bool notAllowed;
        bool exit;
        std::vector<std::string> calls;
    } cases[] = {
        {OpsParameterPtr(), true, false, {"activateVirtualFunction(262,0)"}},
        {OpsParameterPtr(), false, false, {"activateVirtualFunction(262,1)"}},
        {opsBool(226, true), false, true, {"activateVirtualFunction(262,1)"}},
        {opsBool(226, false), false, true, {"activateVirtualFunction(262,0)"}},
        {opsEmpty(226), false, true, {}},
    };
    for (const auto& c : cases) {
        // Removes the link left by the case before; without this, a case with a null parameter
        // would still find the old one.
        processor.controlInputs.clear();
        if (!c.permanent.isNull()) processor.setControlInput(c.permanent);
        processor.setStateOutput(opsBool(29, c.notAllowed));
        controller.calls.clear();
        if (c.exit) {
            operations.notifySOExitScope(29);
        } else {
            operations.notifySOChangeValue(29);
        }
        EXPECT_EQ(controller.calls, c.calls);
    }
}

// --- navigation ------------------------------------------------------------

TEST_F(OperationsFamiliesTest, SkippedStitchesByCountAndActionIndex) {
    processor.counts[2] = 10;  // actions of the current segment
    // The results fit a cycle of one sewn stitch followed by n skipped ones. With n = 2, actions
    // 0, 3 and 6 are sewn and 1 and 2 are skipped. With n = 10 and ten actions the count is not
    // below the number of actions, so the rule is not applied and action 3 is sewn.
    const struct {
        int32_t n;
        int32_t action;
        bool skipped;
    } cases[] = {
        {2, 0, false},  {2, 1, true}, {2, 2, true}, {2, 3, false}, {2, 6, false}, {0, 1, false},  // no skipping
        {10, 3, false},  // not below the number of actions
        {-1, 1, false},  // below 0 counts as 0
    };
    for (const auto& c : cases) {
        processor.position[2] = c.action;
        // A static query that takes only the count; the current action and the number of actions
        // come from the processor in scope, so both have to be set before the call.
        EXPECT_EQ(SWC::COutOpSkipStitches::isSkippedStitch(c.n), c.skipped) << c.n << " " << c.action;
    }
}

TEST_F(OperationsFamiliesTest, NegativeSkipCountSwitchesSkippingOffWithAWarning) {
    controller.needleBarClutch = true;
    processor.counts[2] = 5;
    processor.position[2] = 1;
    processor.setControlInput(opsLong(213, -1));
    // Has to exist before the notification, because it can hold only what is traced during its
    // lifetime.
    testsupport::TraceCapture capture;
    operations.notifyCLChangeValue(213);
    EXPECT_TRUE(controller.called("setNeedleBarClutchRequired(0)"));
    EXPECT_TRUE(capture.contains("SEW_SKIP_STITCHES_COUNT = -1 below 0"));
    // Without a needle-bar clutch nothing happens, not even the publication.
    controller.needleBarClutch = false;
    controller.sent.clear();
    operations.notifyCLChangeValue(213);
    EXPECT_TRUE(controller.sent.empty());
}

// Each trigger that asks for something other than the pattern start ends in a trace and nothing
// else. One capture serves all three, so every expected text names its own case and cannot be
// satisfied by an earlier one.
TEST_F(OperationsFamiliesTest, RewindSupportsOnlyThePatternStart) {
    processor.setControlInput(opsBool(81, true));
    testsupport::TraceCapture capture;
    operations.getInOpPatternRewind()->trigger();
    EXPECT_TRUE(
        capture.contains("CInOpPatternRewind::notifyChange( SEW_ELEMENT_COMBINATION_INDEX )  rewind to "
                         "CombinationStart not implemented"));
    operations.getInOpPatternRewind()->onParamChanged(opsConst(opsEmpty(70)));
    EXPECT_TRUE(capture.contains("SEW_ELEMENT_SEGMENT_INDEX )  rewind to SegmentStart not implemented"));
    processor.setControlInput(opsEmpty(81));
    operations.getInOpPatternRewind()->trigger();
    EXPECT_TRUE(capture.contains("SEW_MODE_IS_COMBINATION )  no defined rewind"));
}

TEST_F(OperationsFamiliesTest, SelectionsByIndexRestartAtTheChosenElementWithoutWriting) {
    // The selections take the combination starter when they are made.
    OpsController selecting;
    SWC::CSwcCombinationStarter starter(&selecting, OMMainThread::instance());
    selecting.starter = &starter;
    // Built only after selecting has its starter, for the reason given above; the fixture's own
    // registry was made without one and could not restart anything. Declared last, it is also
    // destroyed before the starter and the controller it uses.
    SWC::CSwcOperations own(&selecting);
    // A segment needs the current pattern's index.
    own.dispatchChangeRequest(opsConst(opsLong(70, 2)));
    EXPECT_TRUE(processor.ownLog.empty());
    processor.setStateOutput(opsLong(69, 1));
    own.dispatchChangeRequest(opsConst(opsLong(70, 2)));
    EXPECT_EQ(processor.ownLog, (std::vector<std::string>{"selectPosition(1,2,-1)"}));
    processor.ownLog.clear();
    // Choosing a pattern leaves segment and action at -1, so it starts from its beginning and does
    // not carry over segment 2 from the request before.
    own.dispatchChangeRequest(opsConst(opsLong(69, 3)));
    EXPECT_EQ(processor.ownLog, (std::vector<std::string>{"selectPosition(3,-1,-1)"}));
    EXPECT_TRUE(selecting.called("updateThreadTension"));
    // A request without value selects nothing.
    processor.ownLog.clear();
    own.dispatchChangeRequest(opsConst(opsEmpty(69)));
    own.dispatchChangeRequest(opsConst(opsEmpty(70)));
    EXPECT_TRUE(processor.ownLog.empty());
    EXPECT_TRUE(processor.writes.empty());
}

// The notification comes for 562 but the write goes to 563. Only index 1 gives the smaller zoom; 0
// and 2 return to 1.0, so the reduction is also undone when the sibling changes.
TEST_F(OperationsFamiliesTest, SiblingIndexOneZoomsTo067) {
    processor.setControlInput(opsFloat(563, 1.0f));
    const struct {
        int32_t sibling;
        double zoom;
    } cases[] = {{1, 0.67}, {0, 1.0}, {2, 1.0}};
    for (const auto& c : cases) {
        processor.setControlInput(opsLong(562, c.sibling));
        operations.notifyCLChangeValue(562);
        EXPECT_NEAR(written(563), c.zoom, 1e-6) << c.sibling;
    }
}

TEST_F(OperationsFamiliesTest, SegmentChangeKeyWithoutLengthControl) {
    // A pattern scaled to nothing: the next segment at once, no link written.
    processor.setControlInput(opsFloat(215, 0.01f));
    operations.getInOpSegmentChange()->trigger();
    EXPECT_TRUE(processor.lastWrite(20).isNull());
    // Otherwise the link is written.
    processor.setControlInput(opsFloat(215, 1.0f));
    processor.counts[2] = 5;
    operations.getInOpSegmentChange()->trigger();
    EXPECT_FALSE(processor.lastWrite(20).isNull());
    // Replay modes do nothing.
    processor.writes.clear();
    processor.setControlInput(opsLong(82, 3));
    operations.getInOpSegmentChange()->trigger();
    EXPECT_TRUE(processor.writes.empty());
}

// --- element index and repeat count -------------------------------------------

TEST_F(OperationsFamiliesTest, SegmentChangeKeyRestartsAtTheNextSegmentOrTheFirst) {
    // Needed because the restart goes through the controller's starter; it is taken back at the
    // end, before this local object is destroyed.
    SWC::CSwcCombinationStarter starter(&controller, OMMainThread::instance());
    controller.starter = &starter;
    processor.counts[1] = 3;  // segments of the current pattern
    processor.position[0] = 1;
    processor.setControlInput(opsFloat(215, 0.01f));
    // With three segments, the one after 0 is 1, while 2 is the last and wraps round to 0. The
    // pattern stays at 1 in both cases, so the key never leaves the current pattern.
    const struct {
        int32_t segment;
        const char* restart;
    } cases[] = {{0, "selectPosition(1,1,-1)"}, {2, "selectPosition(1,0,-1)"}};
    for (const auto& c : cases) {
        processor.position[1] = c.segment;
        processor.ownLog.clear();
        operations.getInOpSegmentChange()->trigger();
        EXPECT_EQ(processor.ownLog, (std::vector<std::string>{c.restart})) << c.segment;
    }
    controller.starter = nullptr;
}

TEST_F(OperationsFamiliesTest, StitchCounterOfAShortSegmentIsCorrectedByWhereTheMachineStands) {
    processor.setControlInput(opsLong(82, 2));  // counting stitches
    processor.counts[1] = 3;
    processor.counts[2] = 2;  // a short segment
    // A running machine takes 1 off the counter, so 10 becomes 9. A standing one takes 2 off,
    // giving 8, or 3 inside a region of relative coordinates, giving 7. A counter of 1 stays at 1
    // instead of falling to 0.
    const struct {
        int32_t amount;
        bool running;
        bool relativeRegion;
        int32_t written;
    } cases[] = {{10, true, false, 9}, {10, false, true, 7}, {10, false, false, 8}, {1, true, false, 1}};
    for (const auto& c : cases) {
        processor.setControlInput(opsLong(63, c.amount));
        controller.running = c.running;
        controller.relativeCoordsRegion = c.relativeRegion;
        processor.writes.clear();
        operations.getInOpSegmentChange()->trigger();
        EXPECT_FALSE(processor.lastWrite(20).isNull()) << c.amount;
        ASSERT_FALSE(processor.lastWrite(63).isNull()) << c.amount;
        EXPECT_EQ(opsValue(processor.lastWrite(63)), c.written) << c.amount << " " << c.running;
    }
}

TEST_F(OperationsFamiliesTest, SegmentRepetitionsAreCountedByActionWraps) {
    // Returns -1.0 while nothing has been published, which matches no expected count, so a missing
    // publication shows up as a failure and not as a count of 0.
    auto repetition = [&] {
        auto all = controller.sentFor(250);
        return all.empty() ? -1.0 : opsValue(all.back());
    };
    // The steps are one story and depend on their order. Action index 71 arriving at 0 adds one
    // repetition, so the count goes 0, 1, stays 1 at action 1 and reaches 2 at the next 0. The
    // pattern index 69 leaves it at 2, and the new segment under 70 sets it back to 0.
    const struct {
        int32_t id;
        int32_t value;
        double count;
    } steps[] = {{70, 0, 0}, {71, 0, 1}, {71, 1, 1}, {71, 0, 2}, {69, 0, 2}, {70, 1, 0}};
    for (const auto& s : steps) {
        processor.setStateOutput(
            OpsParameterPtr(new PARI::CParameter(static_cast<uint16_t>(s.id), new PARI::CVariant(s.value),
                                                 new PARI::CVariant(int32_t{0}), new PARI::CVariant(int32_t{9}))));
        operations.notifySOChangeValue(s.id);
        EXPECT_EQ(repetition(), s.count) << s.id << "=" << s.value;
    }
}

TEST_F(OperationsFamiliesTest, ActionWrapInsideOneSegmentIsShownAsItsEnd) {
    // Builds an index parameter with its range, because the maximum is what the operation shows at
    // a wrap.
    auto index = [](uint16_t id, int32_t v, int32_t max) {
        return OpsParameterPtr(
            new PARI::CParameter(id, new PARI::CVariant(v), new PARI::CVariant(int32_t{0}), new PARI::CVariant(max)));
    };
    processor.setStateOutput(index(70, 4, 6));
    processor.setStateOutput(index(71, 0, 8));
    operations.notifySOChangeValue(71);  // first 0 in segment 4: shown as 0
    EXPECT_EQ(opsValue(controller.sentFor(71).back()), 0.0);
    // Nothing in the outputs has changed since the first call; only the remembered state of the
    // operation tells the two apart. The second 0 within the same segment is shown as the maximum,
    // 8, so the end of the segment is visible before counting starts again.
    operations.notifySOChangeValue(71);  // the wrap inside segment 4
    EXPECT_EQ(opsValue(controller.sentFor(71).back()), 8.0);
}

TEST_F(OperationsFamiliesTest, MirroredPatternCountsSegmentsFromTheOtherEnd) {
    processor.setControlInput(opsBool(37, true));
    // The shown index is the maximum minus the real one: with a maximum of 3, segment 0 is shown
    // as 3, 1 as 2 and 3 as 0. The maximum therefore has to be part of the state output.
    const struct {
        int32_t segment;
        double shown;
    } cases[] = {{0, 3}, {1, 2}, {3, 0}};
    for (const auto& c : cases) {
        processor.setStateOutput(OpsParameterPtr(new PARI::CParameter(
            70, new PARI::CVariant(c.segment), new PARI::CVariant(int32_t{0}), new PARI::CVariant(int32_t{3}))));
        operations.notifySOChangeValue(70);
        EXPECT_EQ(opsValue(controller.sentFor(70).back()), c.shown) << c.segment;
    }
}

TEST_F(OperationsFamiliesTest, UnchangedPatternIndexPublishesNoSecondTitle) {
    // The operation remembers the last pattern index. A second notification with 77 leaves the
    // number of messages under 438 at one, and only the change to 78 adds another.
    processor.setStateOutput(opsLong(69, 77));
    operations.notifySOChangeValue(69);
    operations.notifySOChangeValue(69);
    EXPECT_EQ(controller.sentFor(438).size(), 1u);
    processor.setStateOutput(opsLong(69, 78));
    operations.notifySOChangeValue(69);
    EXPECT_EQ(controller.sentFor(438).size(), 2u);
}

TEST_F(OperationsFamiliesTest, FixedRepeatCountIsPublishedEmpty) {
    // Minimum and maximum are both 2, so there is nothing to choose and the parameter goes out
    // without a value. With a range of 1 to 9 the same value of 2 is published.
    processor.setControlInput(OpsParameterPtr(new PARI::CParameter(
        23, new PARI::CVariant(int32_t{2}), new PARI::CVariant(int32_t{2}), new PARI::CVariant(int32_t{2}))));
    operations.notifyCLEnterScope(23);
    ASSERT_EQ(controller.sentFor(23).size(), 1u);
    EXPECT_FALSE(opsHasValue(controller.sentFor(23)[0]));
    processor.setControlInput(OpsParameterPtr(new PARI::CParameter(
        23, new PARI::CVariant(int32_t{2}), new PARI::CVariant(int32_t{1}), new PARI::CVariant(int32_t{9}))));
    operations.notifyCLEnterScope(23);
    EXPECT_TRUE(opsHasValue(controller.sentFor(23).back()));
}

// --- machine values --------------------------------------------------------

TEST_F(OperationsFamiliesTest, SpeedLimitIsTheSmallerOfValueAndMaximumAndIsNotRepeated) {
    // The value of 900 lies above its own maximum, so 600 is applied. The second notification
    // works out the same 600 and makes no further call; the later 400 is under the maximum and is
    // applied as it is.
    processor.setControlInput(opsFloat(1, 900.0f, 0.0f, 600.0f));
    operations.notifyCLEnterScope(1);
    operations.notifyCLChangeValue(1);
    EXPECT_EQ(controller.calls, (std::vector<std::string>{"setSpeedRestriction(600)"}));
    processor.setControlInput(opsFloat(1, 400.0f, 0.0f, 600.0f));
    operations.notifyCLChangeValue(1);
    EXPECT_EQ(controller.calls.back(), "setSpeedRestriction(400)");
}

TEST_F(OperationsFamiliesTest, IgnoredSpeedRestrictionsAreRevokedInsteadOfApplied) {
    std::string text = testsupport::authoredText("SwcConfiguration1.xml");
    const std::string key = "<IgnoreSpeedRestrictions>0 ";
    const size_t at = text.find(key);
    // Guards the replacement below, since replacing at npos would throw. It also makes the test
    // fail clearly if the configuration text no longer contains this entry in this form.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, key.size(), "<IgnoreSpeedRestrictions>1 ");
    SWC::CSwcConfiguration ignoring;
    ASSERT_TRUE(testsupport::loadText(text, ignoring));
    ASSERT_TRUE(ignoring.getIgnoreSpeedRestrictions());
    // Points to a local object, so it is set back to null before the test ends and the object goes
    // out of scope.
    controller.configuration = &ignoring;

    processor.setControlInput(opsFloat(1, 900.0f, 0.0f, 1000.0f));
    operations.notifyCLEnterScope(1);
    operations.notifyCLChangeValue(1);
    EXPECT_FALSE(controller.called("setSpeedRestriction(900)"));
    EXPECT_TRUE(controller.called("revokeSpeedRestriction"));
    controller.configuration = nullptr;
}

// Leaving the scope also forgets the limit applied last. Without that, the second entry would take
// 400 for a repetition and leave the machine unrestricted, because the restriction was revoked in
// between.
TEST_F(OperationsFamiliesTest, SameSpeedLimitIsAppliedAgainAfterItsScopeWasLeft) {
    processor.setControlInput(opsFloat(1, 400.0f, 0.0f, 1000.0f));
    operations.notifyCLEnterScope(1);
    operations.notifyCLExitScope(1);
    operations.notifyCLEnterScope(1);
    const std::vector<std::string> expected = {"setSpeedRestriction(400)", "activateVirtualFunction(1,0)",
                                               "revokeSpeedRestriction", "setSpeedRestriction(400)"};
    EXPECT_EQ(controller.calls, expected);
}

TEST_F(OperationsFamiliesTest, SpeedLimitWithoutMaximumRestrictsNothing) {
    // Built without a range, so there is no maximum to compare with. The value of 400 alone is not
    // enough for a restriction, but it is still published once.
    processor.setControlInput(opsFloat(1, 400.0f));
    testsupport::TraceCapture capture;
    operations.notifyCLChangeValue(1);
    EXPECT_FALSE(controller.called("setSpeedRestriction(400)"));
    EXPECT_TRUE(capture.contains("SEW_MAX_SPEED of the pattern has no value or no maximum"));
    EXPECT_EQ(controller.sentFor(1).size(), 1u);
}

TEST_F(OperationsFamiliesTest, ThreadTensionCorrectionIsAddedToThePatternsTension) {
    // The correction is relative: 0.1 is added to the pattern's 0.4 and the sum of 0.5 is written
    // to 14, not to 409. The written parameter keeps the link's maximum of 1.0. A correction
    // without a value leaves the tension untouched instead of counting as 0.
    processor.setControlInput(opsFloat(14, 0.4f, 0.0f, 1.0f));
    request(opsFloat(409, 0.1f));
    EXPECT_NEAR(written(14), 0.5, 1e-6);
    EXPECT_NEAR(processor.lastWrite(14)->getMaxValue()->asDouble(), 1.0, 1e-6);
    processor.writes.clear();
    request(opsEmpty(409));
    EXPECT_TRUE(processor.writes.empty());
}

TEST_F(OperationsFamiliesTest, PresserFootPressureGoesToTheDedicatedLinkOnceTheUserSetIt) {
    request(opsFloat(316, 0.7f));
    EXPECT_NEAR(written(316), 0.7, 1e-4);
    OpsParameterPtr dedicated = opsFloat(519, 0.2f);
    // The user value makes the difference here, not the mere presence of link 519. What it holds
    // does not matter for the target: the requested 0.8 is written, not the 0.3.
    dedicated->setUserFloat(0.3f);
    processor.setControlInput(dedicated);
    request(opsFloat(316, 0.8f));
    EXPECT_NEAR(written(519), 0.8, 1e-4);
}

TEST_F(OperationsFamiliesTest, NeedleRecommendationIsFilteredLikeThePresserFootLists) {
    // Only the entries the machine names as available are published.
    processor.setStateOutput(opsText(220, "1,3A,5D"));
    announce(opsText(53, "1,5D,7"));
    operations.notifySOChangeValue(220);
    ASSERT_FALSE(controller.sentFor(220).empty());
    EXPECT_EQ(controller.sentFor(220).back()->getValue(PARI::CParameter::TEMP, true)->asString(), "1,5D");
}

TEST_F(OperationsFamiliesTest, WithoutPressureLinksTheDefaultPressureIsHandedOn) {
    // Neither 316 nor 519 has a control input. The controller still gets a usable pressure of
    // 0.50, while nothing is published, as there is no parameter to show.
    operations.notifyCLChangeValue(316);
    EXPECT_EQ(controller.calls, (std::vector<std::string>{"updatePresserFootPressure(0.50)"}));
    EXPECT_TRUE(controller.sent.empty());
}

TEST_F(OperationsFamiliesTest, PresserFootRecommendation) {
    processor.setControlInput(opsText(217, "1,3A,5D"));
    announce(opsText(53, "1,3A,5D"));
    // Reads the newest message only, so it may be called after a notification that has published
    // at least one; on an empty list back() would be undefined.
    auto recommendation = [&] {
        return controller.sentFor(217).back()->getValue(PARI::CParameter::TEMP, true)->asString();
    };
    operations.notifyCLChangeValue(217);
    EXPECT_EQ(recommendation(), "1,3A");  // without upper feed: no "D"
    controller.upperFeed = true;
    operations.notifyCLChangeValue(217);
    EXPECT_EQ(recommendation(), "5D");
    // With the upper feed and no "D" foot the list stays, with an Info trace.
    processor.setControlInput(opsText(217, "1,3A"));
    // The trace is at Info level, so the threshold is lowered before the notification. It is reset
    // straight afterwards because the trace source is shared and outlives this test.
    SWC::trace.source().setThreshold(TCSI::TL_INFO);
    testsupport::TraceCapture capture;
    operations.notifyCLChangeValue(217);
    SWC::trace.source().resetThreshold();
    EXPECT_EQ(recommendation(), "1,3A");
    EXPECT_TRUE(capture.contains("No PresserFootRecommendation for Tovrane found"));
    // A punch needle recommends 45 even without the control input.
    processor.controlInputs.clear();
    // Both steps are needed: the announcement makes the text the published value that operations
    // can read, and the dispatch below makes the operation react to it.
    announce(opsText(534, "PUNCH"));
    operations.dispatchParameterChanged(opsConst(opsText(534, "PUNCH")));
    EXPECT_EQ(recommendation(), "45");
}

// --- securing --------------------------------------------------------------

TEST_F(OperationsFamiliesTest, PatternBreakIsRequestedWhateverTheValueUnlessForbidden) {
    // The request carries 0 and yet 1 is written, so asking at all is what counts.
    request(opsLong(107, 0));
    EXPECT_EQ(written(107), 1.0);
    struct ForbiddingProcessor : OpsProcessor {
        ParameterPtr getElementProperty(int32_t, int32_t, int32_t, int32_t id) override {
            // Answers true for property 496 and null for all others, so only the rule for breaks
            // at the pattern end finds a prohibition.
            return id == 496 ? opsBool(496, true) : ParameterPtr();
        }
    } forbidding;
    OpsProcessorScope scope(&forbidding);
    operations.getInOpPatternTemporaryBreakAtEnd()->trigger();
    ASSERT_FALSE(forbidding.lastWrite(107).isNull());
    // Forbidden means that the break is written as 0, not that the write is left out. Link 105 is
    // not affected by the property and still gets 1.
    EXPECT_EQ(opsValue(forbidding.lastWrite(107)), 0.0);
    request(opsLong(105, 0));
    EXPECT_EQ(opsValue(forbidding.lastWrite(105)), 1.0);
}

// With 56 already true, either key takes back the function chains instead of starting one. With 56
// false, the securing key goes on to the insertion of securing stitches in single mode.
TEST_F(OperationsFamiliesTest, SecuringKeysWithSecuringAlreadyWantedCancelTheChains) {
    processor.setControlInput(opsBool(56, true));
    operations.getInOpFunctionChainSecuring()->trigger();
    operations.getInOpFunctionChainPatternTemporaryBreakAtEnd()->trigger();
    EXPECT_EQ(controller.calls, (std::vector<std::string>{"disableFunctionChains", "disableFunctionChains"}));
    processor.setControlInput(opsBool(56, false));
    controller.calls.clear();
    operations.getInOpFunctionChainSecuring()->trigger();
    EXPECT_EQ(controller.calls, (std::vector<std::string>{"disableInsertSecuringStitchesInSingleMode"}));
    // Outside a sewing mode the key does nothing.
    controller.sewingModeActive = false;
    controller.calls.clear();
    operations.getInOpFunctionChainSecuring()->trigger();
    EXPECT_TRUE(controller.calls.empty());
}

// The published value of 625 picks the reaction: none published gives the needle toggle, 2 the
// securing chain and 3 nothing at all. The values are announced rather than dispatched because the
// operation reads them only when it is triggered.
TEST_F(OperationsFamiliesTest, HeelKickTogglesTheNeedleUnlessTheChainIsChosen) {
    operations.getInOpFunctionChainFootControllerBackKick()->trigger();
    EXPECT_EQ(controller.calls, (std::vector<std::string>{"releaseNeedleToggle"}));
    announce(opsLong(625, 2));
    controller.calls.clear();
    operations.getInOpFunctionChainFootControllerBackKick()->trigger();
    EXPECT_EQ(controller.calls, (std::vector<std::string>{"disableInsertSecuringStitchesInSingleMode"}));
    announce(opsLong(625, 3));
    controller.calls.clear();
    operations.getInOpFunctionChainFootControllerBackKick()->trigger();
    EXPECT_TRUE(controller.calls.empty());
}

TEST_F(OperationsFamiliesTest, TieUpStitchesAreWrittenEvenWhenNoneAreRequested) {
    // Zero is a real value here: it is written to the link so that an earlier count does not stay
    // in force, while the controller has nothing to release. A count of 3 reaches the controller
    // with its number.
    operations.dispatchParameterChanged(opsConst(opsLong(394, 0)));
    EXPECT_TRUE(controller.calls.empty());
    EXPECT_EQ(written(394), 0.0);
    operations.dispatchParameterChanged(opsConst(opsLong(394, 3)));
    EXPECT_EQ(controller.calls, (std::vector<std::string>{"releaseDedicatedTieUpStitches(3)"}));
}

TEST_F(OperationsFamiliesTest, FunctionChainActiveIsNotPublished) {
    // The link exists and has a value, so the empty list shows a decision of the operation and not
    // a lack of data.
    processor.setControlInput(opsBool(499, false));
    operations.notifyCLChangeValue(499);
    EXPECT_TRUE(controller.sent.empty());
}

}  // namespace swc_tests
