// The stitch manager's states and the combination changes it passes to the
// pattern processor, and the combination starter's rewinds and length-control
// marks, driven on the main framework thread with a scripted processor.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/ommainthread.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/istreamer.h"
#include "stitchparts.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "swc/cstitchmanager.h"
#include "swc/cswccombinationstarter.h"
#include "swc/cswcconfiguration.h"
#include "swc/cswchelper.h"
#include "swc/swcevents.h"
#include "swc/swctrace.h"

namespace swc_tests {

namespace {

using Log = std::vector<std::string>;

// The authored configuration with the two keys the parts read set as given.
bool stitchPartsConfiguration(SWC::CSwcConfiguration& configuration, bool useEvents, bool wantSnapShot) {
    // The keys are set by editing the authored text before it is parsed, so the parts under test
    // read them through the normal loading path. A key missing from the text makes the helper
    // return false, and nothing is loaded.
    std::string text = testsupport::authoredText("SwcConfiguration1.xml");
    const auto set = [&text](const std::string& key, bool value) {
        const std::string open = "<" + key + ">";
        const size_t at = text.find(open);
        if (at == std::string::npos) return false;
        // Exactly one character after the opening tag is replaced, so the authored value must be a
        // single digit; a longer value would keep its tail.
        text.replace(at + open.size(), 1, value ? "1" : "0");
        return true;
    };
    if (!set("UseEventsForNotifyImmediatelyBeforeStart", useEvents) || !set("WantGetSnapShot", wantSnapShot))
        return false;
    return testsupport::loadText(text, configuration);
}

// Parameter ids. The processor and controller logs print them as plain numbers, so
// "sendParameterChanged 122 none" in an expectation refers to kLms and "sendParameterChanged 304
// 3" to kTapering.
constexpr int32_t kManual = 61;
constexpr int32_t kLengthControlMode = 82;
constexpr int32_t kLms = 122;
constexpr int32_t kStitchCounter = 123;
constexpr int32_t kModel = 256;
constexpr int32_t kTapering = 304;
constexpr int32_t kMmCounter = 314;
constexpr int32_t kRewindImplicitMode = 576;

// Connects a real manager and a real starter to a scripted controller and processor. Work the
// parts queue for themselves runs when a test drains the threads, so a check placed before drain()
// sees what happened inside the call, and a check after it sees what was deferred.
class StitchPartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        publisher_ = threads_.thread("SWCTEST", 20);
        controller_.processor = &processor_;
        // Both scripted objects write to one log. Processor calls, prefixed "usp", therefore
        // appear in true order among the controller calls, and the tests can compare whole
        // sequences.
        processor_.sink = &controller_.log;
        controller_.configuration = &configuration_;
        SWC::CSwcHelper::setUsp(&processor_);
        manager_ = std::make_unique<SWC::CStitchManager>(OMMainThread::instance());
        manager_->setItsISewingController(&controller_);
        starter_ = std::make_unique<SWC::CSwcCombinationStarter>(&controller_, OMMainThread::instance());
        controller_.stitchManager = manager_.get();
        controller_.starter = starter_.get();
        // Both state machines have to be running before a test sends events. The drain that
        // follows empties the queues, so startup work cannot mix with a test's own events.
        ASSERT_TRUE(manager_->startBehavior());
        ASSERT_TRUE(starter_->startBehavior());
        threads_.drain();
    }
    // The manager and starter are destroyed first and the queues are drained next, while the
    // processor is still registered. Clearing the helper's pointer earlier would let remaining
    // work run without a processor.
    void TearDown() override {
        manager_.reset();
        starter_.reset();
        threads_.drain();
        SWC::CSwcHelper::setUsp(nullptr);
        // The trace source outlives the fixture and several tests set its threshold to TL_INFO, so
        // it is put back here to keep one test from changing the trace output of the next.
        SWC::trace.source().resetThreshold();
    }
    // Sends the parameter change from the publisher thread rather than the calling one, then
    // drains so that the receivers have handled it on return. The raw value pointer is handed to
    // the new parameter and is not freed here.
    void publish(int32_t id, PARI::CVariant* value) {
        threads_.runOn(publisher_, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), value)));
        });
        threads_.drain();
    }
    // The snapshot key stays on in both variants, so the event setting is the only difference
    // between cases. ASSERT_TRUE leaves only this helper when it fails; the calling test carries
    // on with the failure recorded.
    void useEvents(bool on) { ASSERT_TRUE(stitchPartsConfiguration(configuration_, on, true)); }
    // Editing with the selection valid (selected) or invalidated (deselected).
    void editing(bool deselected) {
        // Both requests are queued before the single drain, so the machine enters editing and then
        // handles the invalidation in that order.
        manager_->enterEditing();
        if (deselected) manager_->selectionInvalidated();
        threads_.drain();
        ASSERT_TRUE(manager_->isEditing());
        ASSERT_EQ(manager_->isDeselected(), deselected);
        ASSERT_STREQ(manager_->getStateName(), deselected ? "deselected" : "selected");
        // The calls made while entering are dropped, such as the pointer publication on entering
        // deselected. Expectations after this helper start from an empty log.
        controller_.take();
    }
    // Returns the log and empties it, so each check covers only the calls made since the previous
    // one. Calling it without using the result discards what has gathered so far.
    Log calls() { return controller_.take(); }

    msgitest::Threads threads_;
    OMThread* publisher_ = nullptr;
    StitchPartsProcessor processor_;
    StitchPartsController controller_;
    SWC::CSwcConfiguration configuration_;
    // Declared after the processor, controller and configuration they work with. Members are
    // destroyed in reverse order, so those objects outlive the manager and starter.
    std::unique_ptr<SWC::CStitchManager> manager_;
    std::unique_ptr<SWC::CSwcCombinationStarter> starter_;
};

}  // namespace

// Walks sewing, selected, deselected, selected and back to sewing, checking at each step both the
// state queries and the calls that reached the controller.
TEST_F(StitchPartsTest, EditingFollowsTheSelectionAndABurstOfRequestsQueuesOne) {
    EXPECT_STREQ(manager_->getStateName(), "sewing");
    EXPECT_FALSE(manager_->isEditing());
    // Nothing is drained inside the loop, so the first request is still pending when the other
    // four arrive. The instance count of 1 shows that they were merged into it, and it falls to 0
    // once the event has been handled.
    for (int i = 0; i < 5; ++i) manager_->enterEditing();
    EXPECT_EQ(SWC::nrOfInstances<SWC::evSWCEnterEditing>(), 1u);
    threads_.drain();
    EXPECT_EQ(SWC::nrOfInstances<SWC::evSWCEnterEditing>(), 0u);
    EXPECT_TRUE(manager_->isEditing());
    EXPECT_FALSE(manager_->isDeselected());

    // Validating a valid selection and entering editing again change nothing.
    manager_->selectionValidated();
    manager_->enterEditing();
    threads_.drain();
    EXPECT_TRUE(manager_->isEditing());
    EXPECT_FALSE(manager_->isDeselected());
    EXPECT_EQ(calls(), Log{});

    // The element pointer is published on entering and on leaving deselected.
    manager_->selectionInvalidated();
    threads_.drain();
    EXPECT_TRUE(manager_->isDeselected());
    EXPECT_EQ(calls(), Log{"publishElementPointerIndex"});
    manager_->selectionValidated();
    threads_.drain();
    EXPECT_FALSE(manager_->isDeselected());
    EXPECT_EQ(calls(), Log{"publishElementPointerIndex"});

    // Quitting returns to sewing without confirming anything; in sewing it does nothing.
    manager_->quitEditing();
    // There is no drain between the call and the check, so leaving the editing state has to take
    // effect before quitEditing() returns.
    EXPECT_FALSE(manager_->isEditing());
    manager_->quitEditing();
    threads_.drain();
    EXPECT_FALSE(manager_->isEditing());
    EXPECT_EQ(calls(), Log{});
}

TEST_F(StitchPartsTest, ReleasingTieUpStitchesKeepsTheEditingStateItInterrupts) {
    // Starting in deselected shows that the interrupted substate is restored. A return to the
    // default substate would end in selected and publish the pointer only once.
    editing(true);
    manager_->releaseTieUpStitches();
    manager_->releaseTieUpStitches();
    threads_.drain();
    EXPECT_TRUE(manager_->isEditing());
    EXPECT_TRUE(manager_->isDeselected());
    // One release; leaving and entering deselected again publishes the pointer twice.
    EXPECT_EQ(calls(),
              (Log{"publishElementPointerIndex", "releaseDedicatedTieUpStitches 0", "publishElementPointerIndex"}));
}

// Runs startSewing() from each state with the event setting on and off. The calls and their order
// are the same either way; the setting decides only whether they happen before the call returns or
// during the drain.
TEST_F(StitchPartsTest, StartOfSewingConfirmsFromEveryStateAtOnceOrThroughEvents) {
    struct Case {
        const char* name;
        int from;  // 0 sewing, 1 selected, 2 deselected
        bool events;
        bool position;
        Log beforeReturn;
        Log afterDrain;
    };
    // The steps that resume at the processor's position, here pattern 2, segment 1 and action -1.
    // Since the action is -1, the pattern is initialised with initCombination; an action such as 4
    // leads to forceProcessTrigger instead.
    const Log resumeAt = {"usp selectPosition 2 1 -1", "initCombination 2", "notifyMachineStarted"};
    // The extra steps a start from deselected performs. They come after the pointer publication
    // and before the resume steps, so the position finally selected is the one from resumeAt.
    const Log group = {"usp findPrecedingPatternType 2", "usp selectPosition 0 -1 -1", "getHistoryCommandCount 0"};
    // The first list is taken by value and extended, so resumeAt and group stay unchanged and can
    // be reused across the table.
    auto join = [](Log a, const Log& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {"sewing, trigger", 0, false, true, {"confirmReadyForStart 7"}, {}},
        {"sewing, events", 0, true, true, {}, {"confirmReadyForStart 7"}},
        {"selected, trigger", 1, false, true, join(resumeAt, {"confirmReadyForStart 7"}), {}},
        {"selected, events", 1, true, true, {}, join(resumeAt, {"confirmReadyForStart 7"})},
        {"selected without position", 1, false, false, {"notifyMachineStarted", "confirmReadyForStart 7"}, {}},
        {"deselected, trigger",
         2,
         false,
         true,
         join(join({"publishElementPointerIndex"}, join(group, resumeAt)), {"confirmReadyForStart 7"}),
         {}},
        {"deselected, events",
         2,
         true,
         true,
         {},
         join(join({"publishElementPointerIndex"}, join(group, resumeAt)), {"confirmReadyForStart 7"})},
    };
    // The cases share one manager. Each ends by checking that it is back in sewing, which is the
    // state the next case relies on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useEvents(c.events);
        processor_.pattern = 2;
        processor_.segment = 1;
        processor_.action = -1;
        // Without a position the resume steps drop out, both selectPosition and initCombination,
        // while the machine start is still notified and confirmed.
        processor_.hasPosition = c.position;
        if (c.from > 0) editing(c.from == 2);
        manager_->startSewing(7);
        // This check also empties the log, so the one after the drain sees only deferred calls.
        // With events on, the first list is empty; with the trigger, the second one is.
        EXPECT_EQ(calls(), c.beforeReturn);
        threads_.drain();
        EXPECT_EQ(calls(), c.afterDrain);
        EXPECT_STREQ(manager_->getStateName(), "sewing");
        EXPECT_FALSE(manager_->isEditing());
        EXPECT_FALSE(manager_->isDeselected());
    }
}

TEST_F(StitchPartsTest, StartOfSewingAtAnActionForcesTheProcessTriggerAndWithoutConfigurationUsesTheTrigger) {
    // With no configuration the manager cannot read the event setting. The full sequence is
    // expected without a drain, which shows that the direct trigger is the default.
    controller_.configuration = nullptr;
    processor_.pattern = 1;
    processor_.segment = 0;
    processor_.action = 4;
    editing(false);
    manager_->startSewing(3);
    EXPECT_EQ(calls(), (Log{"usp selectPosition 1 0 4", "forceProcessTrigger", "notifyMachineStarted",
                            "confirmReadyForStart 3"}));
}

// startSewing() in the sewing state is not ignored: the state is left and entered again, giving
// one exit trace and one entry trace.
TEST_F(StitchPartsTest, SewingTracesItsEntryAndExit) {
    SWC::trace.source().setThreshold(TCSI::TL_INFO);
    testsupport::TraceCapture capture;
    manager_->startSewing(1);
    EXPECT_EQ(capture.count("CStitchManager::sewingExit()"), 1);
    EXPECT_EQ(capture.count("CStitchManager::sewingEnter()"), 1);
}

// A rewind mode of 0 keeps the selection and 1 invalidates it. Mode 2 invalidates it only if the
// combination was empty before the insertion. An unknown value such as 9 behaves like an absent
// mode and invalidates.
TEST_F(StitchPartsTest, InsertingAPatternInvalidatesTheSelectionByTheImplicitRewindMode) {
    struct Case {
        const char* name;
        PARI::CVariant* mode;
        bool emptyBefore;
        bool deselected;
    };
    // The absent case has to run first, because a mode once published is not withdrawn by the
    // later cases.
    const Case cases[] = {
        {"absent", nullptr, false, true},
        {"0", new PARI::CVariant(0), false, false},
        {"1", new PARI::CVariant(1), false, true},
        {"2, empty before", new PARI::CVariant(2), true, true},
        {"2, not empty", new PARI::CVariant(2), false, false},
        {"9", new PARI::CVariant(9), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.mode != nullptr) publish(kRewindImplicitMode, c.mode);
        processor_.empty = c.emptyBefore;
        manager_->loadAndInsertPattern(SDDI::ReaderPtr(), 3, &controller_);
        // The flag is reset before the drain, yet the "2, empty before" case still ends
        // deselected. Emptiness must therefore be read during the call, not when the queued event
        // is handled.
        processor_.empty = false;
        threads_.drain();
        EXPECT_TRUE(manager_->isEditing());
        EXPECT_EQ(manager_->isDeselected(), c.deselected);
        const Log log = calls();
        // Only the insertion is counted, since the remaining log entries differ between cases that
        // end selected and those that end deselected.
        EXPECT_EQ(std::count(log.begin(), log.end(), "usp loadAndInsertPattern 3"), 1);
        manager_->quitEditing();
        controller_.take();
    }
}

TEST_F(StitchPartsTest, ChangesWithoutTheCallersControllerOrWhileRunningDoNothing) {
    // Each change is given a null controller and must be dropped as a whole. The log and state are
    // checked after the later drain, so an event queued by mistake would show up too.
    manager_->loadAndInsertPattern(SDDI::ReaderPtr(), 1, nullptr);
    manager_->loadCombinationAndReplacePattern(SDDI::ReaderPtr(), 1, nullptr);
    manager_->removePatternFromCombination(1, nullptr);
    controller_.running = true;
    SWC::trace.source().setThreshold(TCSI::TL_INFO);
    testsupport::TraceCapture capture;
    // The proper controller is passed this time, so the refusal can only come from the running
    // machine, and the trace confirms that reason.
    manager_->removePatternFromCombination(1, &controller_);
    EXPECT_TRUE(capture.contains("machine is running --> function NOT supported"));
    manager_->postProcessing();
    threads_.drain();
    EXPECT_FALSE(manager_->isEditing());
    EXPECT_EQ(calls(), Log{});
    // A move without value neither edits nor reaches the processor.
    EXPECT_FALSE(manager_->connectStitches(StitchPartsProcessor::make(20)));
    threads_.drain();
    EXPECT_FALSE(manager_->isEditing());
    EXPECT_EQ(calls(), Log{});
}

TEST_F(StitchPartsTest, ReplacingAndRemovingPatternsAndTheOtherCombinationChanges) {
    controller_.tieUp = true;
    manager_->loadCombinationAndReplacePattern(SDDI::ReaderPtr(), 2, &controller_);
    threads_.drain();
    // Replacing never invalidates the selection; the tie-up stitches are released afterwards.
    EXPECT_TRUE(manager_->isEditing());
    EXPECT_FALSE(manager_->isDeselected());
    EXPECT_EQ(calls(), (Log{"applyTieUpStitchTarget", "usp replacePattern 2", "releaseDedicatedTieUpStitches 0"}));

    // Unlike replacing, removing a pattern invalidates the selection, which is why the pointer
    // publication follows the processor call.
    manager_->removePatternFromCombination(1, &controller_);
    threads_.drain();
    EXPECT_TRUE(manager_->isDeselected());
    EXPECT_EQ(calls(), (Log{"usp removePattern 1", "publishElementPointerIndex"}));

    // Four changes are issued before one drain and checked as a single sequence. The manager is
    // still deselected from the removal, so the tie-up release at the end leaves and re-enters
    // that state and publishes the pointer on both sides.
    manager_->rewindToStart();
    manager_->saveCombination(SDDI::WriterPtr());
    manager_->saveStitchSettings();
    EXPECT_TRUE(manager_->connectStitches(StitchPartsProcessor::make(20, new PARI::CVariant(1))));
    threads_.drain();
    EXPECT_EQ(calls(),
              (Log{"applyTieUpStitchTarget", "usp rewindToStart", "usp saveCombination", "usp startCombinationSupplier",
                   "usp saveStitchSettings", "usp connectStitches", "publishElementPointerIndex",
                   "releaseDedicatedTieUpStitches 0", "publishElementPointerIndex"}));
}

// Loading returns first and the rewind follows on the drain. Mode 3 selects the stitch counter
// pattern, 4 the manual one and 5 the LMS one; without a recorded pattern, index 0 is taken and a
// warning traced. An absent mode or mode 8 causes no rewind.
TEST_F(StitchPartsTest, ANewCombinationRewindsToThePatternOfItsLengthControlMode) {
    struct Case {
        const char* name;
        PARI::CVariant* mode;
        Log rewind;
        const char* warning;
    };
    const Case cases[] = {
        {"absent", nullptr, {}, nullptr},
        {"stitch counter, none recorded",
         new PARI::CVariant(3),
         {"usp selectPosition 0 -1 -1", "initCombination 0"},
         "rewindToStitchCounterPattern() failed --> first pattern selected instead"},
        {"LMS at 2", new PARI::CVariant(5), {"usp selectPosition 2 -1 -1", "initCombination 2"}, nullptr},
        {"manual, none recorded",
         new PARI::CVariant(4),
         {"usp selectPosition 0 -1 -1", "initCombination 0"},
         "rewindToManualPattern() failed --> first pattern selected instead"},
        {"other", new PARI::CVariant(8), {}, nullptr},
    };
    // The LMS pattern is pattern 2.
    processor_.patternCount = 3;
    // The mode set at index -1 belongs to the combination as a whole. The analysis ignores the
    // marks of the patterns without it, so the LMS index would stay at -1.
    processor_.setProperty(kLengthControlMode, -1, new PARI::CVariant(1));
    processor_.setProperty(kLms, 2, new PARI::CVariant(true));
    starter_->analyseCombination();
    ASSERT_EQ(starter_->getLMSPatternIndex(), 2);
    calls();
    processor_.writes.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        processor_.controlInputs.clear();
        if (c.mode != nullptr) processor_.setControlInput(kLengthControlMode, c.mode);
        testsupport::TraceCapture capture;
        EXPECT_TRUE(manager_->loadNewCombination(SDDI::ReaderPtr(), nullptr));
        // Taken before the drain, this shows that the load itself does no rewinding. Tie-up
        // stitches are finished before the processor replaces the combination.
        EXPECT_EQ(calls(), (Log{"applyTieUpStitchTarget", "usp load"}));
        threads_.drain();
        const Log around = {"applyTieUpStitchTarget", "switchToRegularGenerator true"};
        Log expected;
        // When no rewind is due, the whole log has to be empty: the generator is not switched
        // either.
        if (!c.rewind.empty()) {
            expected = around;
            expected.insert(expected.end(), c.rewind.begin(), c.rewind.end());
            expected.push_back("switchToPreviousGenerator");
        }
        EXPECT_EQ(calls(), expected);
        if (c.warning != nullptr) {
            EXPECT_TRUE(capture.contains(c.warning)) << capture.text();
        }
    }
    processor_.loaded = false;
    EXPECT_FALSE(manager_->loadNewCombination(SDDI::ReaderPtr(), nullptr));
}

// An active variant can change the mode after a reset: 7 becomes 6 with the mm counter, 1 becomes
// 5 with LMS and 3 becomes 2 with the stitch counter. Other pairs, such as LMS with 4 or 5, write
// nothing.
TEST_F(StitchPartsTest, ResettingTheStitchSettingsMapsTheLengthControlModeOfAnActivePattern) {
    struct Case {
        const char* name;
        int32_t activity;  // 0: none
        int32_t mode;
        const char* written;  // null: nothing written
    };
    const Case cases[] = {
        {"mm counter, 7", kMmCounter, 7, "6"},
        {"no activity input, 7", 0, 7, nullptr},
        {"LMS, 1", kLms, 1, "5"},
        {"stitch counter, 3", kStitchCounter, 3, "2"},
        {"LMS, 4", kLms, 4, nullptr},
        {"LMS, 5", kLms, 5, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        processor_.controlInputs.clear();
        processor_.writes.clear();
        // The input is given the value false and still counts as active, so what matters is that
        // the processor has the input, not what it holds.
        if (c.activity != 0) processor_.setControlInput(c.activity, new PARI::CVariant(false));
        processor_.setControlInput(kLengthControlMode, new PARI::CVariant(c.mode));
        // The second argument appears in the log as "current" for 1 and as "all" for 0, as the
        // last call of this test shows.
        manager_->resetStitchSettings(2, 1);
        EXPECT_EQ(calls(),
                  (Log{"setNeedleBarRangeCorrectionActive false", "usp clearParameterLayer 2 current",
                       "setRestrictedRangeX", "recalculateRestrictedRange", "setRecalculateMaxDifferenceCoords"}));
        if (c.written == nullptr) {
            EXPECT_TRUE(processor_.writes.empty());
            continue;
        }
        ASSERT_EQ(processor_.writes.size(), 1u);
        EXPECT_EQ(processor_.writes[0].id, kLengthControlMode);
        EXPECT_EQ(processor_.writes[0].value, c.written);
        EXPECT_TRUE(processor_.writes[0].temp);
    }
    // While the machine runs the needle-bar range correction stays.
    controller_.running = true;
    manager_->resetStitchSettings(2, 0);
    // Looking at the first entry is enough: with the machine stopped, the range correction call
    // would stand ahead of the clearing.
    EXPECT_EQ(calls().front(), "usp clearParameterLayer 2 all");
}

TEST_F(StitchPartsTest, PostProcessingRewindsToTheCurrentPatternOnlyWhenElongationApplies) {
    processor_.pattern = 3;
    manager_->postProcessing();
    threads_.drain();
    EXPECT_EQ(calls(), Log{"usp applyElongation"});

    processor_.elongation = true;
    // Two requests before the drain result in one run. With elongation applied, the current
    // pattern 3 is selected from its beginning, and the axis default and thread tension are
    // updated only after the generator has been switched back.
    manager_->postProcessing();
    manager_->postProcessing();
    threads_.drain();
    EXPECT_EQ(calls(), (Log{"usp applyElongation", "applyTieUpStitchTarget", "switchToRegularGenerator true",
                            "usp selectPosition 3 -1 -1", "initCombination 3", "switchToPreviousGenerator",
                            "setDefaultAxisValue false", "updateThreadTension"}));
}

TEST_F(StitchPartsTest, MultiPatternModeIsReapplied) {
    // Outside a multi-pattern move this first call must log nothing. The second one leaves the
    // mode and enters it again, giving the only two entries expected.
    manager_->reapplyMultiPatternMode();
    controller_.multiPatternMove = true;
    manager_->reapplyMultiPatternMode();
    EXPECT_EQ(calls(), (Log{"exitMultiPatternMove", "enterMultiPatternMove"}));
}

// The rewind runs directly, without a drain. Tie-up stitches are finished before the generator is
// switched and released after it is switched back. Action 3 leads to forceProcessTrigger rather
// than initCombination.
TEST_F(StitchPartsTest, RewindFinishesAndReleasesTieUpStitchesAroundTheMove) {
    controller_.tieUp = true;
    starter_->rewind(1, 2, 3, false);
    EXPECT_EQ(calls(), (Log{"applyTieUpStitchTarget", "switchToRegularGenerator true", "usp selectPosition 1 2 3",
                            "forceProcessTrigger", "switchToPreviousGenerator", "releaseDedicatedTieUpStitches 0"}));
}

// The level says how much of the current position 4, 1, 6 is kept, with -1 for the rest: level 1
// gives 4 -1 -1 and level 3 gives all three. Levels outside 0 to 3 do nothing, not even the
// generator switch.
TEST_F(StitchPartsTest, RewindByLevelReadsThePositionFirst) {
    struct Case {
        int32_t level;
        Log moves;
    };
    const Case cases[] = {
        {0, {"usp selectPosition -1 -1 -1", "initCombination -1"}},
        {1, {"usp selectPosition 4 -1 -1", "initCombination 4"}},
        {2, {"usp selectPosition 4 1 -1", "initCombination 4"}},
        {3, {"usp selectPosition 4 1 6", "forceProcessTrigger"}},
        {4, {}},
        {-1, {}},
    };
    processor_.pattern = 4;
    processor_.segment = 1;
    processor_.action = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        starter_->rewindByLevel(c.level);
        Log expected;
        if (!c.moves.empty()) {
            expected = {"applyTieUpStitchTarget", "switchToRegularGenerator true"};
            expected.insert(expected.end(), c.moves.begin(), c.moves.end());
            expected.push_back("switchToPreviousGenerator");
        }
        EXPECT_EQ(calls(), expected);
    }
    starter_->rewindToFirstPattern();
    // Entries 0 and 1 are the tie-up and generator steps, so the move is the third. It names
    // pattern 0 explicitly, whereas level 0 above passes -1.
    EXPECT_EQ(calls()[2], "usp selectPosition 0 -1 -1");
}

// LMS is marked at patterns 1 and 3 and the later one, 3, is recorded. Both marks are still reset,
// as is the mm counter's at pattern 0, which makes three writes in pattern order.
TEST_F(StitchPartsTest, AnalysisRecordsTheLastMarkedPatternOfEachVariantAndResetsEveryMark) {
    processor_.patternCount = 4;
    processor_.setProperty(kLengthControlMode, -1, new PARI::CVariant(1));
    processor_.setProperty(kLms, 1, new PARI::CVariant(true));
    processor_.setProperty(kLms, 3, new PARI::CVariant(true));
    processor_.setProperty(kMmCounter, 0);
    starter_->analyseCombination();
    EXPECT_EQ(starter_->getLMSPatternIndex(), 3);
    EXPECT_EQ(starter_->getMmCounterPatternIndex(), 0);
    EXPECT_FALSE(starter_->hasManualPattern());
    EXPECT_FALSE(starter_->hasStitchCounterPattern());
    ASSERT_EQ(processor_.writes.size(), 3u);
    const std::vector<std::pair<int32_t, int32_t>> written = {{processor_.writes[0].id, processor_.writes[0].pattern},
                                                              {processor_.writes[1].id, processor_.writes[1].pattern},
                                                              {processor_.writes[2].id, processor_.writes[2].pattern}};
    EXPECT_EQ(written, (std::vector<std::pair<int32_t, int32_t>>{{kMmCounter, 0}, {kLms, 1}, {kLms, 3}}));
    for (const auto& w : processor_.writes) EXPECT_EQ(w.value, "false");
    // Pattern 0: LMS, manual and stitch counter unmarked and none recorded yet.
    const Log log = calls();
    ASSERT_GE(log.size(), 4u);
    // Only the entries for pattern 0 are compared here; the patterns after it add entries of their
    // own.
    EXPECT_EQ(Log(log.begin(), log.begin() + 4),
              (Log{"sendParameterChanged 122 none", "sendParameterChanged 61 none", "sendParameterChanged 123 none",
                   "sendParameterChanged 314 false"}));

    // A combination without its own length control mode: marks are ignored.
    processor_.properties.erase({kLengthControlMode, -1});
    processor_.writes.clear();
    // A second analysis starts afresh: the indices 3 and 0 found before fall back to -1 instead of
    // surviving, and since no mark is considered, nothing is written.
    starter_->analyseCombination();
    EXPECT_EQ(starter_->getLMSPatternIndex(), -1);
    EXPECT_EQ(starter_->getMmCounterPatternIndex(), -1);
    EXPECT_TRUE(processor_.writes.empty());
    EXPECT_EQ(calls(), (Log{"sendParameterChanged 122 none", "sendParameterChanged 123 none",
                            "sendParameterChanged 314 none", "sendParameterChanged 61 none"}));
}

TEST_F(StitchPartsTest, ANewLengthControlModeSetsTheMarksOfTheRecordedPatternsOnly) {
    // Stitch counter at pattern 2, LMS at pattern 0, no mm-counter or manual pattern.
    processor_.patternCount = 3;
    processor_.setProperty(kLengthControlMode, -1, new PARI::CVariant(2));
    processor_.setProperty(kLms, 0);
    processor_.setProperty(kStitchCounter, 2);
    starter_->analyseCombination();
    // The analysis has already reset marks and announced values. Both records are cleared so that
    // the checks below see only what applying a mode does.
    processor_.writes.clear();
    calls();
    processor_.setControlInput(kLms, new PARI::CVariant(false), 0);
    processor_.setControlInput(kStitchCounter, new PARI::CVariant(false), 2);
    processor_.setControlInput(kTapering, new PARI::CVariant(3.0f));

    // Mode 2 sets the stitch counter mark at its recorded pattern 2 and clears the LMS mark at
    // pattern 0. The two variants without a recorded pattern get no write, and the tapering length
    // keeps its value 3.
    starter_->applyLengthControlMode(StitchPartsProcessor::make(kLengthControlMode, new PARI::CVariant(2)));
    ASSERT_EQ(processor_.writes.size(), 2u);
    EXPECT_EQ(processor_.writes[0].id, kLms);
    EXPECT_EQ(processor_.writes[0].pattern, 0);
    EXPECT_EQ(processor_.writes[0].value, "false");
    EXPECT_EQ(processor_.writes[1].id, kStitchCounter);
    EXPECT_EQ(processor_.writes[1].pattern, 2);
    EXPECT_EQ(processor_.writes[1].value, "true");
    EXPECT_EQ(calls(),
              (Log{"sendParameterChanged 304 3", "sendParameterChanged 122 false", "sendParameterChanged 123 true"}));

    // Manual: the tapering length loses its value; the model decides the other marks.
    processor_.writes.clear();
    // The model is published before mode 4 is applied, since the marks depend on it: with model 2
    // both are written without a value instead of as false.
    publish(kModel, new PARI::CVariant(2));
    starter_->applyLengthControlMode(StitchPartsProcessor::make(kLengthControlMode, new PARI::CVariant(4)));
    ASSERT_EQ(processor_.writes.size(), 2u);
    EXPECT_EQ(processor_.writes[0].value, "none");
    EXPECT_EQ(processor_.writes[1].value, "none");
    EXPECT_EQ(calls().front(), "sendParameterChanged 304 none");
}

// Reading without a control input keeps the last mode, here 4, so it can still be written back
// after the input has gone.
TEST_F(StitchPartsTest, TheRememberedModeIsWrittenBackAndRewindsToItsVariant) {
    processor_.setControlInput(kLengthControlMode, new PARI::CVariant(4));
    starter_->readLengthControlMode();
    EXPECT_EQ(starter_->getLengthControlMode(), 4);
    processor_.controlInputs.clear();
    starter_->readLengthControlMode();
    EXPECT_EQ(starter_->getLengthControlMode(), 4);

    starter_->applyLengthControlModeValue();
    threads_.drain();
    ASSERT_EQ(processor_.writes.size(), 1u);
    EXPECT_EQ(processor_.writes[0].value, "4");
    // Mode 4 is written back without a rewind, whereas mode 6 below does start one and, with no mm
    // counter pattern recorded, falls back to pattern 0.
    EXPECT_EQ(calls(), Log{});

    processor_.setControlInput(kLengthControlMode, new PARI::CVariant(6));
    starter_->readLengthControlMode();
    testsupport::TraceCapture capture;
    starter_->applyLengthControlModeValue();
    threads_.drain();
    EXPECT_TRUE(capture.contains("rewindToMmCounterPattern() failed --> first pattern selected instead"));
    EXPECT_EQ(calls(), (Log{"applyTieUpStitchTarget", "switchToRegularGenerator true", "usp selectPosition 0 -1 -1",
                            "initCombination 0", "switchToPreviousGenerator"}));

    // A write the processor refuses is only traced.
    processor_.linkAccepted = false;
    SWC::trace.source().setThreshold(TCSI::TL_INFO);
    // The capture already holds the rewind warning, so it is emptied to leave only the trace of
    // the refused write.
    capture.clear();
    starter_->setControlLinkValue(StitchPartsProcessor::make(kLengthControlMode, new PARI::CVariant(1)), nullptr, false,
                                  false, false, 2);
    EXPECT_TRUE(capture.contains("setControlLinkValue(aParameter)   Parameter: "));
    threads_.drain();
}

TEST_F(StitchPartsTest, VariantEventsMoveTheStarterBetweenItsStatesAndARewindKeepsTheVariant) {
    struct Step {
        void (SWC::CSwcCombinationStarter::*send)();
        const char* state;
    };
    using S = SWC::CSwcCombinationStarter;
    // The steps form a chain, each starting in the state the previous one left. A variant event in
    // regularSewing is ignored until length control has been entered, and entering again after
    // leaving from sewingManual starts in sewingLMS, so the last variant is not remembered.
    const Step steps[] = {
        {&S::enterSewingLMS, "regularSewing"},
        {&S::enterLengthControlMode, "sewingLMS"},
        {&S::enterLengthControlMode, "sewingLMS"},
        {&S::enterSewingStCnt, "sewingStCnt"},
        {&S::enterSewingManual, "sewingManual"},
        {&S::enterSewingStCnt, "sewingStCnt"},
        {&S::enterSewingLMS, "sewingLMS"},
        {&S::enterSewingManual, "sewingManual"},
        {&S::leaveLengthControlMode, "regularSewing"},
        {&S::enterLengthControlMode, "sewingLMS"},
        {&S::enterSewingManual, "sewingManual"},
    };
    EXPECT_STREQ(starter_->getStateName(), "regularSewing");
    for (const Step& step : steps) {
        (starter_.get()->*step.send)();
        threads_.drain();
        EXPECT_STREQ(starter_->getStateName(), step.state);
    }
    // The rewind is only queued, which the empty log before the drain shows. Afterwards the
    // starter is still in sewingManual, although the rewind ran its full sequence.
    starter_->releaseRewind(1, -1, -1);
    EXPECT_EQ(calls(), Log{});
    threads_.drain();
    EXPECT_STREQ(starter_->getStateName(), "sewingManual");
    EXPECT_EQ(calls(), (Log{"applyTieUpStitchTarget", "switchToRegularGenerator true", "usp selectPosition 1 -1 -1",
                            "initCombination 1", "switchToPreviousGenerator"}));
}

}  // namespace swc_tests
