// The embroidery control's statechart: activation, the crossings between design creation and
// stitch-out, the stitching states, histories and timeouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ebycontrolfixture.h"
#include "uif/cuifmodelcb.h"

namespace uiceby_tests {

namespace {

using namespace UICEby;

using ChartTest = ControlFixture;

// Every notice of the calibrate-allowed flag, with the flag then.
class CalibrateLog : public UIF::CUIFModelCB {
public:
    // The notice itself carries no value, so the flag is read while the call runs. Two notices
    // with the same flag give two entries, which lets a test check how often the region was
    // entered as well as what it set.
    void modelChanged() override { flags.push_back(CUICEbyControl::CModelCalibrateAllowed::isAllowed()); }
    std::vector<bool> flags;
};

// One transition row: the way to its source, the event, and where the chart then is.
struct Row {
    const char* name;
    // Brings the chart from where make() leaves it to the row's starting state; several steps are
    // chained with both().
    std::function<void(ControlFixture&)> source;
    // The one step under test, kept apart from the way there so that the table shows which of the
    // two causes the transition.
    std::function<void(ControlFixture&)> event;
    // Names are compared whole: "select" and "newDesign_select" are different states although both
    // show view 0.
    const char* state;
    // Checked besides the state because neither gives the other: two states can share a view, and
    // evUICEbyMode changes the view to 17 while editDesign stays active.
    int32_t view;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Row.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// The square matters: Escape alone reaches editDesign too, but with an empty combination the
// stitch-out is not taken there.
void edit(ControlFixture& f) {
    f.addSquare();
    f.post(new evUICEbyEscape());
}
void stopped(ControlFixture& f) { f.toStitchStopped(); }
void running(ControlFixture& f) {
    f.toStitchStopped();
    f.post(new evUICEbyOK());
    // OK gets no further than readyToStart, which falls back to stitchStopped after 4 s; the
    // machine's report of stitching is what leads to running.
    f.stitching();
}
// The event type is named by the caller and the arguments are deduced. They are kept by value and
// a new event is built on each call, since post() is handed the object and nothing here deletes
// it.
template <class E, class... A>
std::function<void(ControlFixture&)> send(A... args) {
    return [=](ControlFixture& f) { f.post(new E(args...)); };
}
// Nests for longer ways: both(edit, both(a, b)) runs edit, a, b in that order.
std::function<void(ControlFixture&)> both(std::function<void(ControlFixture&)> first,
                                          std::function<void(ControlFixture&)> second) {
    // Captured by value because the arguments are temporaries of the table's initialisation and
    // would be gone when the row runs.
    return [=](ControlFixture& f) {
        first(f);
        second(f);
    };
}
// The reasons as the rows show them: 1 ends the design, 2 leads to beginSecured, 3 to
// stitchStopped, 4 to skippingStitches, 5 to nextStitchOutOfHoop, and 7 leaves the chart in
// running.
std::function<void(ControlFixture&)> stop(int32_t reason) {
    // This is the fixture's member, which reports a stop, not the free function stopped() above,
    // which prepares a state.
    return [=](ControlFixture& f) { f.stopped(reason); };
}
// Makes the passing of time an event like the others, so that timeouts fit into the same table.
std::function<void(ControlFixture&)> waitMs(uint32_t ms) {
    return [=](ControlFixture& f) { f.wait(ms); };
}
// For rows that begin where make() ends, in the first design choice. An empty std::function would
// throw when runRow() calls it.
void none(ControlFixture&) {}

// Rows that begin in the design choice or in editing. History shows in the way back from deleting:
// number entry (view 1), then deleting (view 4), then Escape gives view 1 again and not the
// catalogue's view 0.
const Row kDesignRows[] = {
    {"EscapeFromTheFirstChoiceEdits", none, send<evUICEbyEscape>(), "editDesign", 6},
    {"NumberEntryOfTheFirstChoice", none, send<evUICEbySelectDesignByNumber>(), "newDesign_findByNumber", 1},
    {"EscapeFromTheNumberEntryReturnsToTheCatalogue", send<evUICEbySelectDesignByNumber>(), send<evUICEbyEscape>(),
     "newDesign_select", 0},
    {"EditFromTheChoice", none, send<evUICEbyEditDesign>(), "editDesign", 6},
    {"DeleteFromTheChoice", none, send<evUICEbyDeleteDesign>(), "createDesign_deleteDesign", 4},
    {"EscapeFromDeletingReturnsToTheNumberEntryByHistory",
     both(send<evUICEbySelectDesignByNumber>(), send<evUICEbyDeleteDesign>()), send<evUICEbyEscape>(),
     "newDesign_findByNumber", 1},
    {"EditFromDeleting", send<evUICEbyDeleteDesign>(), send<evUICEbyEditDesign>(), "editDesign", 6},
    {"AddDesignOpensTheCatalogue", edit, send<evUICEbyAddDesign>(), "select", 0},
    {"NumberEntryOfAnAddedDesign", both(edit, send<evUICEbyAddDesign>()), send<evUICEbySelectDesignByNumber>(),
     "findByNumber", 1},
    {"EscapeFromTheAddedNumberEntry", both(edit, both(send<evUICEbyAddDesign>(), send<evUICEbySelectDesignByNumber>())),
     send<evUICEbyEscape>(), "select", 0},
    {"EscapeFromTheAddedChoice", both(edit, send<evUICEbyAddDesign>()), send<evUICEbyEscape>(), "editDesign", 6},
    {"NewDesignOpensTheCatalogue", edit, send<evUICEbyNewDesign>(), "newDesign_select", 0},
    {"ShaperAfterARecalculationThatIsNotNeeded", edit, send<evUICEbyStartShaper>(), "doShaping", 32},
    {"EscapeEndsShaping", both(edit, send<evUICEbyStartShaper>()), send<evUICEbyEscape>(), "editDesign", 6},
    {"OkEndsShaping", both(edit, send<evUICEbyStartShaper>()), send<evUICEbyOK>(), "editDesign", 6},
    {"ThreadBrand", edit, send<evUICEbyChangeThreadBrand>(), "changeThreadBrand", 22},
    {"EscapeEndsTheThreadBrand", both(edit, send<evUICEbyChangeThreadBrand>()), send<evUICEbyEscape>(), "editDesign",
     6},
    {"StitchSettings", edit, send<evUICEbyChangeStitchSettings>(), "change", 24},
    {"StitchSettingsApplied", both(edit, send<evUICEbyChangeStitchSettings>()), send<evUICEbyOK>(), "editDesign", 6},
    {"StitchSettingsLeft", both(edit, send<evUICEbyChangeStitchSettings>()), send<evUICEbyEscape>(), "editDesign", 6},
    {"EndlessFill", edit, send<evUICEbyEndlessEbyFillHoop>(), "endlessPrepare", 27},
    {"EndlessFillRecalculatedBackToEditing", both(edit, send<evUICEbyEndlessEbyFillHoop>()), send<evUICEbyOK>(),
     "editDesign", 6},
    {"EndlessFillLeft", both(edit, send<evUICEbyEndlessEbyFillHoop>()), send<evUICEbyEscape>(), "editDesign", 6},
    {"OutlineCheckWithTheHoopAnswered", edit, send<evUICEbyCheckDesignOutline>(), "checkDesignPositions", 12},
    {"OutlineCheckEnded", both(edit, send<evUICEbyCheckDesignOutline>()), send<evUICEbyEditDesign>(), "editDesign", 6},
    {"EditInEditingStays", edit, send<evUICEbyEditDesign>(), "editDesign", 6},
    {"HoopPositionInEditingIsTaken", edit, send<evUICEbyHoopPosChanged>(), "editDesign", 6},
    {"StitchOutWithoutADesignIsNotTaken", send<evUICEbyEscape>(), send<evUICEbyStitchOut>(), "editDesign", 6},
    {"SaveWithoutACatalogueEscapes", edit, send<evUICEbySaveDesign>(), "editDesign", 6},
    {"TestDesignsFromEditing", edit, send<evUICEbySelectTestDesign>(), "newDesign_select", 0},
    {"ModeSetsAnyView", edit, send<evUICEbyMode>(17), "editDesign", 17},
};

// Rows around the stitch-out. The history row goes from skippingStitches (23) to the thread
// tension (18), and Escape leads back to 23, whereas the threading position entered from
// stitchStopped returns to 7. The 4000 ms wait ends readyToStart but has no effect once the
// machine has started.
const Row kStitchRows[] = {
    {"StitchOutEndsInStitchStopped", edit, send<evUICEbyStitchOut>(), "stitchStopped", 7},
    {"OkMakesReadyToStart", stopped, send<evUICEbyOK>(), "readyToStart", 11},
    {"ReadyToStartTimesOut", both(stopped, send<evUICEbyOK>()), waitMs(4000), "stitchStopped", 7},
    {"EscapeLeavesReadyToStart", both(stopped, send<evUICEbyOK>()), send<evUICEbyEscape>(), "stitchStopped", 7},
    {"StartedRuns", both(stopped, send<evUICEbyOK>()), [](ControlFixture& f) { f.stitching(); }, "running", 8},
    {"StartedFromStoppedRuns", stopped, [](ControlFixture& f) { f.stitching(); }, "running", 8},
    {"ReadyToStartTimeoutAfterTheStartIsIgnored", running, waitMs(4000), "running", 8},
    {"ThreadTensionWhileRunning", running, send<evUICEbyAdjustThreadTension>(), "threadTension", 18},
    {"EscapeFromThreadTensionRuns", both(running, send<evUICEbyAdjustThreadTension>()), send<evUICEbyEscape>(),
     "running", 8},
    {"StoppedByTheUser", running, stop(3), "stitchStopped", 7},
    {"ThreadBreakage", running, stop(4), "skippingStitches", 23},
    {"BeginSecured", running, stop(2), "beginSecured", 14},
    {"BeginSecuredConfirmed", both(running, stop(2)), send<evUICEbyOK>(), "readyToStart", 11},
    {"LastLayerFinishedIsTheDesignsEnd", running, stop(1), "designFinished", 15},
    {"DesignFinishedStartsAgain", both(running, stop(1)), send<evUICEbyEscape>(), "stitchStopped", 7},
    {"StopReasonSevenChangesNothing", running, stop(7), "running", 8},
    {"NextStitchOutOfTheHoop", running, stop(5), "nextStitchOutOfHoop", 16},
    {"NextStitchOutOfTheHoopConfirmed", both(running, stop(5)), send<evUICEbyOK>(), "stitchStopped", 7},
    {"LayerOfADesignFinishedConfirmed", both(running, stop(2)), send<evUICEbyOK>(), "readyToStart", 11},
    {"SkipFromStoppedSwitchesOnly", stopped, send<evUICEbySkipStitches>(5), "skippingStitches", 23},
    {"SkippingConfirmed", both(stopped, send<evUICEbySkipStitches>(5)), send<evUICEbyOK>(), "readyToStart", 11},
    {"ThreadTensionWhileStopped", stopped, send<evUICEbyAdjustThreadTension>(), "readyToStitch_threadTension", 18},
    {"EscapeFromThreadTensionReturnsToSkippingByHistory",
     both(stopped, both(send<evUICEbySkipStitches>(5), send<evUICEbyAdjustThreadTension>())), send<evUICEbyEscape>(),
     "skippingStitches", 23},
    {"StartedInThreadTensionRunsThere", both(stopped, send<evUICEbyAdjustThreadTension>()),
     [](ControlFixture& f) { f.stitching(); }, "threadTension", 18},
    {"ThreadingPosition", stopped, send<evUICEbyMoveHoopToThreadingPosition>(), "threadingPosition", 19},
    {"EscapeFromThreadingByHistory", both(stopped, send<evUICEbyMoveHoopToThreadingPosition>()), send<evUICEbyEscape>(),
     "stitchStopped", 7},
    {"BorderMovesTheFabric", stopped, send<evUICEbyEndlessEbyFillHoop>(), "borderEbyMoveFabric", 25},
    {"BorderReferenceStart", both(stopped, send<evUICEbyEndlessEbyFillHoop>()), send<evUICEbyOK>(), "borderEbyRefStart",
     26},
    {"EscapeFromTheReferenceStart", both(stopped, both(send<evUICEbyEndlessEbyFillHoop>(), send<evUICEbyOK>())),
     send<evUICEbyEscape>(), "borderEbyMoveFabric", 25},
    {"BorderLeft", both(stopped, send<evUICEbyEndlessEbyFillHoop>()), send<evUICEbyEndlessEbyFillHoop>(),
     "stitchStopped", 7},
    {"BorderAfterTheDesignsEnd", both(running, stop(1)), send<evUICEbyEndlessEbyFillHoop>(), "borderEbyMoveFabric", 25},
    {"EscapeWhileStoppedStaysStopped", stopped, send<evUICEbyEscape>(), "stitchStopped", 7},
    {"StitchOutWhileStoppedStays", stopped, send<evUICEbyStitchOut>(), "stitchStopped", 7},
    {"EditLeavesTheStitchOut", stopped, send<evUICEbyEditDesign>(), "editDesign", 6},
    {"EditWhileRunningLeavesTheStitchOut", running, send<evUICEbyEditDesign>(), "editDesign", 6},
};

// WithParamInterface adds GetParam() to the existing fixture, and GoogleTest builds a new fixture
// object for each row, so no row inherits the state of another.
class ChartRows : public ControlFixture, public testing::WithParamInterface<Row> {};

// One class per table, because an instantiation binds a table to a suite name; with a shared class
// both tables would run under one name.
class DesignRows : public ChartRows {};
class StitchRows : public ChartRows {};

// A free function taking the fixture, so that both suites share one body. The checks are EXPECTs,
// so a wrong state still reports the view as well.
void runRow(ControlFixture& f, const Row& row) {
    f.make();
    // The starting state is not checked on its own; a way that ends elsewhere shows up in the
    // final comparison.
    row.source(f);
    row.event(f);
    EXPECT_EQ(f.state(), row.state);
    EXPECT_EQ(f.view(), row.view);
}

TEST_P(DesignRows, TakeTheirTransition) { runRow(*this, GetParam()); }
TEST_P(StitchRows, TakeTheirTransition) { runRow(*this, GetParam()); }

// The row name becomes the test name, as in
// ControlChart/DesignRows.TakeTheirTransition/ThreadBrand. It must therefore be unique in its
// table and consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ControlChart, DesignRows, testing::ValuesIn(kDesignRows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(ControlChart, StitchRows, testing::ValuesIn(kStitchRows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST_F(ChartTest, AnEmptyCombinationWithoutResumePointWaitsInTheDesignChoice) {
    // With false the control is set up but not started, which makes waitingForStart visible before
    // start() moves on.
    make(false);
    EXPECT_EQ(state(), "waitingForStart");
    start();
    EXPECT_EQ(state(), "newDesign_select");
    EXPECT_EQ(view(), 0);
}

TEST_F(ChartTest, StartBeforeInitialisingIsNotTaken) {
    // Built by hand because make() would also initialise the control. An ASSERT inside the lambda
    // leaves just the lambda, not the test.
    onUi([&] {
        design_ = new CUICEbyCombinedDesign();
        design_->create();
        design_->isStarted();
        hoop_ = new CUICEbyModelHoop();
        hoop_->create();
        design_->setHoopModel(hoop_);
        control_ = new CUICEbyControl(design_, hoop_, nullptr);
        ASSERT_TRUE(control_->create());
    });
    ASSERT_TRUE(control_->attachThread(ui_));
    start();
    // create() and attachThread() alone do not initialise the chart, so the start event finds no
    // transition and is dropped.
    EXPECT_EQ(state(), "uninitialized");
}

TEST_F(ChartTest, AStitchOutGoesThroughTheHoopDetectionToStitchStopped) {
    make();
    toStitchStopped();
    EXPECT_EQ(state(), "stitchStopped");
    EXPECT_EQ(view(), 7);
    EXPECT_EQ(module_->detections.size(), 1u);
    // Running is allowed once, on arrival; a second entry would mean that readyToStitch had been
    // entered again on the way.
    EXPECT_EQ(module_->allowed.values(), std::vector<bool>{true});
    EXPECT_EQ(module_->stitchData.size(), 1u);
    // Must be an ASSERT, since front() on an empty vector is undefined.
    ASSERT_FALSE(module_->stitchMoves.values().empty());
    EXPECT_EQ(module_->stitchMoves.values().front(), 0);
    // The snapshot is written on the way to stitchStopped; without it a stored stitch index cannot
    // be resumed after a restart.
    EXPECT_TRUE(std::filesystem::exists(dir_.file("AppData/ebysnapshot.dat")));
}

TEST_F(ChartTest, TheCrossingsRunTheRegionEntriesInTheirOrder) {
    make();
    addSquare();
    post(new evUICEbyEscape());
    CalibrateLog log;
    onUi([&] { CUICEbyControl::CModelCalibrateAllowed::instance()->addObserver(&log); });
    // STITCHOUT: stitchOut entered twice, createDesign's default never.
    post(new evUICEbyStitchOut());
    EXPECT_EQ(state(), "stitchStopped");
    // Both notices carry false: the entry action notifies again even when the flag keeps its
    // value.
    onUi([&] { EXPECT_EQ(log.flags, (std::vector<bool>{false, false})); });
    // EDITDESIGN: stitchOut once more, then createDesign, and readyToStitch forbids running.
    onUi([&] { log.flags.clear(); });
    post(new evUICEbyEditDesign());
    EXPECT_EQ(state(), "editDesign");
    onUi([&] {
        EXPECT_EQ(log.flags, (std::vector<bool>{false, true}));
        // The log is a local object, so it has to be taken off the observer list before the test
        // returns.
        CUICEbyControl::CModelCalibrateAllowed::instance()->removeObserver(&log);
    });
    EXPECT_EQ(module_->allowed.values(), (std::vector<bool>{true, false}));
    EXPECT_EQ(module_->stitchData.values().back(), -1);
}

TEST_F(ChartTest, TheHoopTimeoutsLeadBackToEditing) {
    make();
    addSquare();
    post(new evUICEbyEscape());
    // With 0 the module leaves the detection unanswered, so that the timeout can run out.
    module_->answerHoop = 0;
    post(new evUICEbyStitchOut());
    EXPECT_EQ(state(), "detectingHoop");
    EXPECT_EQ(view(), 10);
    // 44990 ms and then 20 ms more enclose the 45 s limit: still detecting at 44.99 s, given up at
    // 45.01 s.
    wait(44990);
    EXPECT_EQ(state(), "detectingHoop");
    wait(20);
    EXPECT_EQ(state(), "stitchOut_noHoopAttached");
    EXPECT_EQ(view(), 9);
    // A late hoop report is not taken there.
    onModule([&] { module_->CMsgEBYHoopStatusSender::send(15, 1, 300, 300, true, true); });
    threads_.drain();
    EXPECT_EQ(state(), "stitchOut_noHoopAttached");
    wait(3000);
    EXPECT_EQ(state(), "editDesign");

    // The outline check waits 30 s, shows view 9 for 3 s and returns.
    post(new evUICEbyCheckDesignOutline());
    EXPECT_EQ(state(), "detectHoop");
    wait(30000);
    EXPECT_EQ(state(), "noHoopAttached");
    wait(3000);
    EXPECT_EQ(state(), "editDesign");
}

TEST_F(ChartTest, AReportedMissingOrImmovableHoopEndsTheStitchOut) {
    make();
    addSquare();
    post(new evUICEbyEscape());
    module_->answerHoop = 1;
    post(new evUICEbyStitchOut());
    EXPECT_EQ(state(), "editDesign");
    // Leaves the second detection open, so that the event below meets detectingHoop; with the
    // answer 1 the chart would already be back in editing.
    module_->answerHoop = 0;
    post(new evUICEbyStitchOut());
    EXPECT_EQ(state(), "detectingHoop");
    post(new evUICEbyHoopMovingNotAllowed());
    EXPECT_EQ(state(), "editDesign");
    // A second stitch-out starts a fresh detection.
    EXPECT_EQ(module_->detections.size(), 2u);
}

TEST_F(ChartTest, TheSameViewTwiceNotifiesOnce) {
    make();
    addSquare();
    post(new evUICEbyEscape());
    struct Count : UIF::CUIFModelCB {
        void modelChanged() override { ++n; }
        int n = 0;
    } count;
    onUi([&] { control_->addObserver(&count); });
    post(new evUICEbyMode(17));
    post(new evUICEbyMode(17));
    onUi([&] {
        // The view goes from 6 to 17 once; the second event sets the value already there and stays
        // silent. The count is read before setValue() changes the view again.
        EXPECT_EQ(count.n, 1);
        // The float is cut to a whole view number, not rounded: 3.9 gives 3.
        control_->setValue(3.9f);
        EXPECT_EQ(control_->getView(), 3);
        control_->removeObserver(&count);
    });
}

TEST_F(ChartTest, TerminatingWhileStitchingLeavesTheStitchOut) {
    make();
    toStitchStopped();
    onUi([&] { control_->terminate(); });
    control_ = nullptr;
    threads_.drain();
    // The closing false shows that terminating runs the exit of the stitching states, so the
    // machine is not left with permission to run.
    EXPECT_EQ(module_->allowed.values(), (std::vector<bool>{true, false}));
}

TEST_F(ChartTest, AStoredResumePointContinuesTheStitchOutWithoutInput) {
    make(false);
    onUi([&] {
        auto* stitches = new UEPI::CSimpleStitchIterator();
        UEPI::CStitchIteratorAccess access(stitches);
        for (int i = 0; i <= 20; ++i) stitches->addStitch(static_cast<float>(i * 10), 0, 0);
        ASSERT_NE(design_->addStitchDesign(access), nullptr);
        hoop_->selectHoop(2, true);
        ASSERT_TRUE(design_->saveSnapshot());
        // The designs are removed after the snapshot, so those of the stitch-out must come from
        // the file.
        design_->removeAllDesigns();
    });
    // Word 14 holds the stitch index to resume at; 5 lies inside the 21 stitches saved above.
    eeprom_->words[14] = 5;
    start();
    EXPECT_EQ(state(), "stitchStopped");
    ASSERT_FALSE(module_->stitchMoves.values().empty());
    EXPECT_EQ(module_->stitchMoves.values().front(), 5);
    onUi([&] { EXPECT_EQ(control_->getSkipStitchCount(), 5); });
}

TEST_F(ChartTest, AResumePointWithoutSnapshotIsNone) {
    make(false);
    eeprom_->words[14] = 5;
    start();
    EXPECT_EQ(state(), "newDesign_select");
    // The stored 5 is discarded when no snapshot can be loaded; -1 stands for no resume point.
    onUi([&] { EXPECT_EQ(control_->getResumeStitchIndex(), -1); });
}

}  // namespace

}  // namespace uiceby_tests
