// The ramp strategy trees: what each kind emits and consumes, the recorder
// and player of single steps, the traversing-time tables, and trees read from
// strategy files, broken ones included.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "iopi/cstepperrampsinglestep.h"
#include "iopi/cstepperrampstrategyaslateaspossible.h"
#include "iopi/cstepperrampstrategybestspeed.h"
#include "iopi/cstepperrampstrategycalculatedramp.h"
#include "iopi/cstepperrampstrategydelay.h"
#include "iopi/cstepperrampstrategydynamicsymetric.h"
#include "iopi/cstepperrampstrategyproxy.h"
#include "iopi/cstepperrampstrategyrepeatableramp.h"
#include "iopi/cstepperrampstrategyroot.h"
#include "iopi/cstepperrampstrategysetcalculatedcurrenttable.h"
#include "iopi/cstepperrampstrategysetcurrenttable.h"
#include "iopi/cstepperrampstrategysetcurrenttableom2.h"
#include "iopi/cstepperrampstrategysimpleramp.h"
#include "iopi/cstepperrampstrategysimplerampinverteddirection.h"
#include "iopi/cstepperrampstrategyusecurrenttable.h"
#include "iopi/cstepperrampstrategyusestepdivisor.h"
#include "iopi/cstepperramptraversingtimecalculator.h"
#include "iopitestsupport.h"
#include "support/tempdir.h"
#include "support/tracecapture.h"

namespace iopi_tests {

using namespace IOPI;

namespace {

using Ptr = CStepperRampStrategyPtr;
using Events = std::vector<std::string>;

// Writes what reaches it as short texts: "B3" a block of 3, "E" its end,
// "S500" a step, "D100" a pause, "T1:8" a table, "U1" its use, "V2" a divisor,
// "I" an inversion, "X5" an item index.
class Recorder : public IStepperRampStrategy::IStepperRampCB {
public:
    void endCommandBlock() override { events.push_back("E"); }
    void addDelayUs(int32_t us) override { events.push_back("D" + std::to_string(us)); }
    void invertDirection() override { events.push_back("I"); }
    void beginCommandBlock(int32_t repeat) override { events.push_back("B" + std::to_string(repeat)); }
    // The text holds just index and size. The entries are copied into last, so a test can still
    // look at them after the strategy is gone.
    void setCurrentTable(const IStepperRampStrategy::CurrentTable& table, uint16_t index,
                         IStepperRampStrategy*) override {
        events.push_back("T" + std::to_string(index) + ":" + std::to_string(table.size()));
        last = table;
    }
    void addStepTimeUs(uint16_t us) override { events.push_back("S" + std::to_string(us)); }
    void useCurrentTable(uint16_t index) override { events.push_back("U" + std::to_string(index)); }
    void useCurrentTableItemIndex(const uint32_t& item) override { events.push_back("X" + std::to_string(item)); }
    void setStepDivisor(uint16_t divisor) override { events.push_back("V" + std::to_string(divisor)); }

    // The step times only.
    std::vector<int> steps() const {
        // Blocks are not unrolled here: a step inside "B255" appears once. Tests that need the
        // played sequence expand the events themselves.
        std::vector<int> out;
        for (const std::string& e : events)
            if (e[0] == 'S') out.push_back(std::stoi(e.substr(1)));
        return out;
    }
    Events events;
    IStepperRampStrategy::CurrentTable last;
};

// Consumes steps of 100 us (all it is given for a negative number) and notes
// the steps it was given.
class Probe : public IStepperRampStrategy {
public:
    // The count is what getStepCount reports, the other number is what generate really takes.
    // Keeping them apart allows a child that reports 0 and still consumes steps.
    Probe(int32_t count, int32_t consumes) : count_(count), consumes_(consumes) {}
    const char* getClassName() override { return "Probe"; }
    // Both references are budgets that are counted down by what was used, so the caller reads the
    // rest from them. Given 40 steps and set to consume 10, it leaves 30 and lowers the time by
    // 1000. A null callback changes nothing in this accounting.
    void generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) override {
        given.push_back(steps);
        // Fixed before the loop because the loop lowers steps itself; comparing against steps
        // directly would stop halfway.
        const int32_t n = consumes_ < 0 ? steps : consumes_;
        for (int32_t i = 0; i < n; ++i) {
            --steps;
            timeUs -= 100;
            if (cb != nullptr) cb->addStepTimeUs(100);
        }
    }
    int32_t getStepCount() override { return count_; }
    std::vector<int32_t> given;

private:
    int32_t count_;
    int32_t consumes_;
};

// Takes the longest step time first, the order of setStepTimes. The returned pointer owns the
// ramp.
Ptr calculated(uint16_t maxUs, uint16_t minUs) {
    auto* ramp = new CStepperRampStrategyCalculatedRamp();
    ramp->setStepTimes(maxUs, minUs);
    return Ptr(ramp);
}

// Each call uses a fresh recorder, so events is replaced and not appended to. steps and timeUs
// keep what the strategy left, and a test that runs again has to set them itself.
std::vector<int> run(const Ptr& strategy, int32_t& steps, int32_t& timeUs, Events* events = nullptr) {
    Recorder recorder;
    strategy->generate(steps, timeUs, &recorder);
    if (events != nullptr) *events = recorder.events;
    return recorder.steps();
}

// head is a copy, so it can be extended and returned. For example {1000, 600}, 500, 8 and an empty
// tail give ten values.
std::vector<int> repeated(std::vector<int> head, int value, int count, const std::vector<int>& tail) {
    head.insert(head.end(), count, value);
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

}  // namespace

TEST(StepperRampStrategy, CompositeGivesFixedChildrenTheirShareAndTheRestToTheOthers) {
    auto* composite = new CStepperRampStrategyRoot();
    // The raw pointers stay usable after addChild because root keeps the children alive to the end
    // of the test.
    auto *a = new Probe(10, 10), *b = new Probe(0, -1), *c = new Probe(10, 10);
    composite->addChild(Ptr(a));
    composite->addChild(Ptr(b));
    composite->addChild(Ptr(c));
    Ptr root(composite);
    int32_t steps = 50, time = 0;
    root->generate(steps, time, nullptr);
    // The first fixed child sees what the others leave it; the free one gets 30.
    EXPECT_EQ(a->given, std::vector<int32_t>{40});
    EXPECT_EQ(b->given, std::vector<int32_t>{30});
    EXPECT_EQ(c->given, std::vector<int32_t>{10});
    EXPECT_EQ(steps, 0);
    // The free child adds nothing to the count: 10 + 0 + 10.
    EXPECT_EQ(root->getStepCount(), 20);
}

TEST(StepperRampStrategy, RepeatableRampEmitsBlocksOfAtMost255) {
    auto* repeatable = new CStepperRampStrategyRepeatableRamp();
    repeatable->addChild(Ptr(new Probe(0, 3)));
    Ptr ramp(repeatable);
    int32_t steps = 1000, time = 0;
    Events events;
    run(ramp, steps, time, &events);
    // The child takes 3 steps a time, so 1000 steps hold 333 repeats or 999 steps, and 1 is left.
    // The time is charged for the repeats too: 333 * 300 = 99900.
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(time, -99900);
    // 333 repeats make a block of 255 and one of 78. Each block is written as its begin, three
    // steps and its end, so five events twice.
    ASSERT_EQ(events.size(), 10u);
    EXPECT_EQ(events[0], "B255");
    EXPECT_EQ(events[4], "E");
    EXPECT_EQ(events[5], "B78");

    auto* idle = new CStepperRampStrategyRepeatableRamp();
    // A child that consumes nothing could be repeated without end. The ramp has to notice this,
    // emit no block and leave both budgets untouched.
    idle->addChild(Ptr(new Probe(0, 0)));
    Ptr nothing(idle);
    steps = 1000;
    time = 5;
    EXPECT_TRUE(run(nothing, steps, time, &events).empty());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(steps, 1000);
    EXPECT_EQ(time, 5);
}

TEST(StepperRampStrategy, AsLateAsPossiblePausesBeforeTheMotion) {
    auto* late = new CStepperRampStrategyAsLateAsPossible();
    late->addChild(Ptr(new Probe(0, 5)));
    Ptr ramp(late);
    int32_t steps = 5, time = 25500;
    Events events;
    run(ramp, steps, time, &events);
    // Five steps need 500 us, so 25000 of the 25500 are spare and come out as pauses of at most
    // 10000. The pause precedes the steps, so their time has to be known before they are emitted.
    EXPECT_EQ(events, (Events{"B1", "D10000", "D10000", "D5000", "E", "S100", "S100", "S100", "S100", "S100"}));
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(time, 0);
    steps = 5;
    time = 25500;
    // Without a callback the budgets must still end the same, since callers may run a strategy
    // just to learn its time.
    ramp->generate(steps, time, nullptr);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(time, 0);
}

TEST(StepperRampStrategy, BestSpeedChoosesByTheTimeLeft) {
    // Candidates are simple ramps of 1 step with the given time; budget fixes what each leaves.
    auto pick = [](bool fastest, int32_t budget, uint16_t first, uint16_t second) {
        auto* best = new CStepperRampStrategyBestSpeed();
        best->setFastest(fastest);
        for (uint16_t t : {first, second}) {
            auto* ramp = new CStepperRampStrategySimpleRamp();
            ramp->setRamp({t});
            best->addChild(Ptr(ramp));
        }
        Ptr strategy(best);
        // Each candidate takes the single step, so they differ just in the time they leave. The
        // emitted step time tells which one was chosen.
        int32_t steps = 1, time = budget;
        std::vector<int> emitted = run(strategy, steps, time);
        // 0 stands for nothing emitted and cannot be mistaken for a candidate, as their times are
        // all above 0.
        return emitted.empty() ? 0 : emitted[0];
    };
    EXPECT_EQ(pick(false, 1000, 700, 900), 900);     // leaves 300 and 100: fills the budget best
    EXPECT_EQ(pick(false, 1000, 1050, 1020), 1020);  // -50 and -20: the smaller overrun
    EXPECT_EQ(pick(true, 1000, 700, 900), 700);      // the most time left
}

TEST(StepperRampStrategy, TraversingTimesAreTabulatedAndLookupsBeyondTraceAndAnswerTheLast) {
    auto* simple = new CStepperRampStrategyDynamicSymetric();
    simple->setRamp({500, 400, 300});
    CStepperRampTraversingTimeCalculator calculator;
    calculator.calculate(Ptr(simple), 3);
    // A traversal of n steps is a whole ramp of that length, not the first n entries added up. Two
    // steps are 500 + 500 = 1000. Three have one step up, one in the middle and one down, each 500
    // long, so 1500.
    EXPECT_EQ(calculator.getExactTraversingTimeUs(1), 500);
    EXPECT_EQ(calculator.getExactTraversingTimeUs(2), 1000);
    // The sign gives a direction and does not matter for the time.
    EXPECT_EQ(calculator.getExactTraversingTimeUs(-3), 1500);
    EXPECT_EQ(calculator.getTraversingTimeUs(3), 1500);
    // The capture has to exist before the lookup that writes the trace.
    testsupport::TraceCapture capture;
    EXPECT_EQ(calculator.getExactTraversingTimeUs(4), 1500);
    EXPECT_TRUE(capture.contains(" More steps then calculated! Steps: 4 MaxSteps: 4"));
}

TEST(StepperRampStrategy, DynamicSymetricRampMirrorsItsTable) {
    auto* dynamic = new CStepperRampStrategyDynamicSymetric();
    dynamic->setRamp({500, 400, 300});
    Ptr ramp(dynamic);
    int32_t steps = 7, time = 0;
    // Half of the steps, rounded down, go up the table and the same number come back: 3 up, 3
    // down, and the odd one repeats the 300 reached. The sum is 2700, which the time check below
    // confirms.
    EXPECT_EQ(run(ramp, steps, time), (std::vector<int>{500, 400, 300, 300, 300, 400, 500}));
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(time, -2700);
    steps = 2;
    EXPECT_EQ(run(ramp, steps, time), (std::vector<int>{500, 500}));
    Events events;
    // With no steps to make, a ramp that has a table still opens and closes an empty block.
    steps = 0;
    run(ramp, steps, time, &events);
    EXPECT_EQ(events, (Events{"B1", "E"}));

    // Without a table nothing at all is emitted and the steps stay unused, so the caller can tell
    // that no motion came out.
    Ptr empty(new CStepperRampStrategyDynamicSymetric());
    steps = 4;
    run(empty, steps, time, &events);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(steps, 4);
}

TEST(StepperRampStrategy, CalculatedRampSequences) {
    struct Case {
        uint16_t maxUs, minUs;
        int32_t n;
        std::vector<int> expected;
    };
    // The accelerating values fit a series in which update n takes off 2 / (4n + 1) of the
    // unrounded value: 1000 - 2000 / 5 = 600, then 600 - 1200 / 9 = 467, then 395, 348 and 315.
    // The next would be 290 and is held at the minimum of 300. Slowing down is no mirror image:
    // the 20 steps are 6 up, 11 at 300 and 3 down.
    const Case cases[] = {
        {1000, 100, 3, {1000, 600, 1000}},
        {1000, 100, 4, {1000, 600, 600, 1000}},
        {1000, 100, 1, {1000}},
        {1000, 100, 0, {}},
        {1000, 300, 20, repeated({1000, 600, 467, 395, 348, 315}, 300, 11, {343, 441, 734})},
        {1000, 500, 10, repeated({1000, 600}, 500, 8, {})},
        // The minimum reached at the first update: one step at the maximum, the rest at the minimum.
        {1000, 700, 5, {1000, 700, 700, 700, 700}},
    };
    for (const Case& c : cases) {
        int32_t steps = c.n, time = 0;
        Ptr ramp = calculated(c.maxUs, c.minUs);
        // Blocks repeat their step: expand them to compare step by step.
        Events events;
        run(ramp, steps, time, &events);
        std::vector<int> played;
        // Outside a block a step counts once, so the end of a block has to set this back to 1.
        int repeat = 1;
        for (const std::string& e : events) {
            if (e[0] == 'B') repeat = std::stoi(e.substr(1));
            if (e[0] == 'E') repeat = 1;
            // Multiplies the step where it stands, which gives the played order as long as a block
            // holds a single step.
            if (e[0] == 'S') played.insert(played.end(), repeat, std::stoi(e.substr(1)));
        }
        EXPECT_EQ(played, c.expected) << c.minUs << " N=" << c.n;
        EXPECT_EQ(steps, 0) << c.minUs << " N=" << c.n;
        int sum = 0;
        for (int t : c.expected) sum += t;
        // The time must be charged for repeated steps as well, so it is compared with the expanded
        // sum.
        EXPECT_EQ(time, -sum) << c.minUs << " N=" << c.n;
        // For no steps this ramp emits no block either, unlike the dynamic symmetric one, which
        // writes an empty block.
        if (c.n == 0) {
            EXPECT_TRUE(events.empty());
        }
    }
}

TEST(StepperRampStrategy, DelaysComeInPiecesOf10000) {
    // An exact multiple must not end in a pause of 0: 20000 gives two pieces. 10001 leaves a last
    // piece of 1.
    for (auto [delay, expected] : {std::pair<int32_t, Events>{20000, {"B1", "D10000", "D10000", "E"}},
                                   std::pair<int32_t, Events>{10001, {"B1", "D10000", "D1", "E"}}}) {
        auto* pause = new CStepperRampStrategyDelay();
        pause->setDelayUs(delay);
        int32_t steps = 3, time = 0;
        Events events;
        run(Ptr(pause), steps, time, &events);
        EXPECT_EQ(events, expected);
        // A pause costs time but no steps, so the 3 are still there for whatever follows.
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(time, -delay);
    }
}

TEST(StepperRampStrategy, CurrentTablesAreCodedFromTheirAttributes) {
    auto* om2 = new CStepperRampStrategySetCurrentTableOM2();
    std::vector<int32_t> coilA(16, 0), coilB(16, 0);
    // Entry 0 gets the pair 3 and -3, the other entries stay at 0 and 0. The two codes checked
    // below belong to these two pairs, so a pair of zeros is not coded as 0.
    coilA[0] = 3;
    coilB[0] = -3;
    om2->setCoils(2, coilA, coilB);
    Recorder recorder;
    int32_t steps = 0, time = 0;
    // The temporary pointer destroys the strategy at the end of this statement. The recorder keeps
    // its own copy of the table.
    Ptr(om2)->generate(steps, time, &recorder);
    ASSERT_EQ(recorder.events, Events{"T2:16"});
    EXPECT_EQ(recorder.last[0], 8);
    EXPECT_EQ(recorder.last[1], 68);

    auto* sine = new CStepperRampStrategySetCalculatedCurrentTable();
    sine->setFactor(0, 1.0, false);
    Ptr(sine)->generate(steps, time, &recorder);
    // The 32 entries make one full turn, so entry 8 is a quarter turn and entry 16 half a turn.
    // The casts compare bit patterns, because as signed numbers entries with the top bit set are
    // negative.
    ASSERT_EQ(recorder.last.size(), 32u);
    EXPECT_EQ(static_cast<uint32_t>(recorder.last[0]), 0xFF000004u);
    EXPECT_EQ(static_cast<uint32_t>(recorder.last[8]), 0x00FF0040u);
    EXPECT_EQ(static_cast<uint32_t>(recorder.last[16]), 0xFF000084u);  // cos = -1
}

TEST(StepperRampStrategy, InvertedRampAddsItsStepsToTheRest) {
    auto* composite = new CStepperRampStrategyRoot();
    auto* inverted = new CStepperRampStrategySimpleRampInvertedDirection();
    inverted->setRamp({100, 100, 100, 100});
    auto* probe = new Probe(0, 0);
    composite->addChild(Ptr(inverted));
    composite->addChild(Ptr(probe));
    Ptr root(composite);
    int32_t steps = 10, time = 0;
    Events events;
    run(root, steps, time, &events);
    // The inverted ramp goes 4 steps the wrong way. To end up 10 ahead, the rest has to make 10 +
    // 4 = 14.
    EXPECT_EQ(probe->given, std::vector<int32_t>{14});
    EXPECT_EQ(events.front(), "I");
    // The second inversion restores the direction for the strategies that follow. The probe emits
    // nothing, so it is the last event.
    EXPECT_EQ(events.back(), "I");
}

namespace {

// A tree that plays: table 16 under index 0, divisor d, and the given ramp.
Ptr playable(uint16_t divisor, const std::vector<uint16_t>& ramp, size_t tableSize = 16) {
    auto* root = new CStepperRampStrategyRoot();
    auto* table = new CStepperRampStrategySetCurrentTable();
    IStepperRampStrategy::CurrentTable entries(tableSize);
    // An entry is its own index plus 100, so a value read back shows directly which place of the
    // table was used: 114 is place 14.
    for (size_t i = 0; i < tableSize; ++i) entries[i] = static_cast<int32_t>(100 + i);
    table->setTable(0, entries);
    auto* use = new CStepperRampStrategyUseCurrentTable();
    use->setValue(0);
    auto* div = new CStepperRampStrategyUseStepDivisor();
    div->setValue(divisor);
    auto* steps = new CStepperRampStrategySimpleRamp();
    steps->setRamp(ramp);
    // The order is part of the result: table, use and divisor have to reach the callback before
    // the first step does. The list type is spelled out because the four pointers differ in type.
    for (IStepperRampStrategy* s : std::initializer_list<IStepperRampStrategy*>{table, use, div, steps})
        root->addChild(Ptr(s));
    return Ptr(root);
}

}  // namespace

TEST(StepperRampSingleStep, RecordsUnrolledBlocksAndPlaysThemThroughTheTable) {
    // A block of 3 around two steps.
    struct Twice : IStepperRampStrategy {
        const char* getClassName() override { return "Twice"; }
        void generate(int32_t& steps, int32_t&, IStepperRampCB* cb) override {
            // The callback is used without a null check, so this strategy can be run just with
            // one.
            cb->beginBlock(3);
            cb->addStepTimeUs(10);
            cb->addStepTimeUs(20);
            cb->endBlock();
            steps -= 6;
        }
    };
    // The empty ramp adds no steps of its own, so the tree supplies table and divisor and the
    // steps come from the child added below.
    Ptr keep = playable(1, {});
    auto* root = dynamic_cast<CStepperRampStrategyRoot*>(keep.get());
    root->addChild(Ptr(new Twice()));
    CStepperRampSingleStep recorder;
    ASSERT_TRUE(recorder.prepare(keep, 6, 0));
    // The block is stored step by step: 3 repeats of 2 steps.
    EXPECT_EQ(recorder.getStepCount(), 6);

    // Backwards on 16 entries with divisor 2 from phase 0: 14.
    CStepperRampSingleStep backwards;
    ASSERT_TRUE(backwards.prepare(playable(2, {300, 300}), -2, 0));
    int32_t phase = 0, value = 0;
    int16_t time = 0;
    // A negative count walks the table backwards and wraps: 0 - 2 + 16 = 14. The results here fit
    // a step of size / (4 * divisor) entries, which is 16 / 8 = 2.
    ASSERT_TRUE(backwards.nextStep(phase, value, time));
    EXPECT_EQ(phase, 14);
    EXPECT_EQ(value, 114);
    EXPECT_EQ(time, 300);
    ASSERT_TRUE(backwards.nextStep(phase, value, time));
    EXPECT_EQ(phase, 12);
    // Past the last step the call answers false and leaves the phase at 12, but still writes the
    // value of that place, so the motor can be held where it stopped.
    EXPECT_FALSE(backwards.nextStep(phase, value, time));
    EXPECT_EQ(value, 112);  // the holding current
}

TEST(StepperRampSingleStep, StopEarlyContinuesWithTheDeceleration) {
    CStepperRampSingleStep recorder;
    ASSERT_TRUE(recorder.prepare(playable(1, {900, 700, 500, 500, 500, 500, 700, 900}), 8, 0));
    int32_t phase = 0, value = 0;
    int16_t time = 0;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(recorder.nextStep(phase, value, time));
    // The steps 900, 700 and 500 have been played. Stopping skips the remaining ones at 500 and
    // goes on with 700 and 900, so the motor still slows down and makes 5 of the 8 steps.
    recorder.stopEarly();
    std::vector<int> rest;
    while (recorder.nextStep(phase, value, time)) rest.push_back(time);
    EXPECT_EQ(rest, (std::vector<int>{700, 900}));
}

TEST(StepperRampSingleStep, RefusesWhatItCannotRecordOrPlay) {
    testsupport::TraceCapture capture;
    CStepperRampSingleStep recorder;
    // More than 4000 steps.
    EXPECT_FALSE(recorder.prepare(calculated(1000, 300), 4001, 0));
    // 4000 is the largest count accepted. The same recorder is used again after a refusal, so a
    // failed prepare must not block a later one.
    EXPECT_TRUE(recorder.prepare(playable(1, std::vector<uint16_t>(4000, 300)), 4000, 0));
    // Steps without a current table, with a divisor the table cannot play, on a table of another size.
    auto* bare = new CStepperRampStrategySimpleRamp();
    bare->setRamp({300});
    EXPECT_FALSE(recorder.prepare(Ptr(bare), 1, 0));
    // A divisor of 0 gives no step width. With 8, a table of 16 would need half an entry for each
    // step, while the 32 entries further down give exactly one.
    EXPECT_FALSE(recorder.prepare(playable(0, {300}), 1, 0));
    EXPECT_FALSE(recorder.prepare(playable(8, {300}), 1, 0));
    EXPECT_FALSE(recorder.prepare(playable(1, {300}, 10), 1, 0));
    EXPECT_TRUE(recorder.prepare(playable(8, {300}, 32), 1, 0));
    // Steps left undone.
    EXPECT_FALSE(recorder.prepare(playable(1, {300}), 2, 0));
    // A null strategy is refused with false as well and must not be dereferenced.
    EXPECT_FALSE(recorder.prepare(Ptr(), 2, 0));
    EXPECT_TRUE(capture.contains("stepper ramp not recorded"));
}

namespace {

class StrategyFiles : public testing::Test {
protected:
    // The files name their classes as text, so the creators are registered before the first file
    // is read.
    static void SetUpTestSuite() { iopitest::registerOnce(); }
    void SetUp() override {
        std::filesystem::create_directory(dir_.path() + "/AppData");
        // The working folder that plain file names refer to is AppData beside the program folder
        // given here. The factory is a global instance, so it is set for each test and removed in
        // TearDown, while dir_ still exists.
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.path() + "/prog"));
    }
    void TearDown() override { FSAI::IAbstractFactory::deleteInstance(); }
    // Writes a root of the given children into the working folder.
    void write(const std::string& name, const std::string& children) {
        dir_.write("AppData/" + name, "<root><CStepperRampStrategyRoot><StrategyName>Root</StrategyName><Strategies>" +
                                          children + "</Strategies></CStepperRampStrategyRoot></root>");
    }
    // The v attribute names the class to create. The body goes in without escaping, so it has to
    // be well formed already.
    static std::string element(const std::string& cls, const std::string& body) {
        return "<Element v=\"" + cls + "\">" + body + "</Element>";
    }
    static std::string list(const std::string& name, const std::vector<int>& values) {
        std::string text = "<" + name + ">";
        for (int v : values) text += "<e>" + std::to_string(v) + "</e>";
        return text + "</" + name + ">";
    }
    testsupport::TempDir dir_;
};

}  // namespace

TEST_F(StrategyFiles, ATreeIsReadWithItsReferencesResolved) {
    // The proxy stands before the ramp it names, so its reference can be resolved just after the
    // whole tree has been read.
    write("Good.xml",
          element("CStepperRampStrategyProxy",
                  "<StrategyName>Alias</StrategyName><RealStrategyName>Ramp</RealStrategyName>") +
              element(
                  "CStepperRampStrategyStepRange",
                  "<StrategyName>Range</StrategyName><StepRange>2</StepRange>"
                  "<StrategyLowerEqualStepRange v=\"CStepperRampStrategyDelay\"><StrategyName>Lower</StrategyName>"
                  "<DelayUs>5</DelayUs></StrategyLowerEqualStepRange>"
                  "<StrategyUpperStepRange v=\"CStepperRampStrategyCalculatedRamp\"><StrategyName>Upper</StrategyName>"
                  "<MinStepUs>100</MinStepUs><MaxStepUs>1000</MaxStepUs></StrategyUpperStepRange>") +
              element("CStepperRampStrategyDynamicSymetric",
                      "<StrategyName>Ramp</StrategyName>" + list("Ramp", {500, 400, 300})));
    // The Ptr owns the root, and tree is a plain view of the same object for the methods that the
    // base type does not offer here.
    Ptr root(new CStepperRampStrategyRoot());
    auto* tree = static_cast<CStepperRampStrategyRoot*>(root.get());
    ASSERT_TRUE(tree->loadFromFile("Good.xml"));
    ASSERT_EQ(tree->getChildren().size(), 3u);
    Ptr alias = root->findByName("Alias");
    ASSERT_FALSE(alias.isNull());
    int32_t steps = 7, time = 0;
    EXPECT_EQ(run(alias, steps, time), (std::vector<int>{500, 400, 300, 300, 300, 400, 500}));
    Ptr range = root->findByName("Range");
    steps = 3;
    // Three steps lie above the range of 2, so the upper strategy runs: a calculated ramp from
    // 1000 towards 100. The lower one, a delay, would have emitted no steps.
    EXPECT_EQ(run(range, steps, time), (std::vector<int>{1000, 600, 1000}));
    // An unknown name gives a null pointer, so callers have to check isNull before they use the
    // result.
    EXPECT_TRUE(root->findByName("Nothing").isNull());
    EXPECT_FALSE(tree->loadFromFile("Missing.xml"));
}

TEST_F(StrategyFiles, BrokenTreesAreRefusedAndNeverEndTheProcess) {
    // Several entries lie just past a limit that other tests here stay within: a coil value of 4
    // where 3 is taken, 15 coil entries instead of 16, a factor of 1.5 where 1.0 is taken. The
    // others lack a referenced strategy, a required branch or a known class.
    const std::string broken[] = {
        element("CStepperRampStrategyProxy", "<StrategyName>P</StrategyName><RealStrategyName>No</RealStrategyName>"),
        element("CStepperRampStrategyStepRange",
                "<StrategyName>R</StrategyName><StepRange>2</StepRange>"
                "<StrategyUpperStepRange v=\"CStepperRampStrategyDelay\"><StrategyName>U</StrategyName>"
                "<DelayUs>5</DelayUs></StrategyUpperStepRange>"),
        element("CStepperRampStrategySetPatternTableLindar",
                "<StrategyName>L</StrategyName><TableIdx>0</TableIdx>" + list("Pattern", {1, 2, 3})),
        element("CStepperRampStrategySetCurrentTableOM2", "<StrategyName>O</StrategyName><TableIdx>0</TableIdx>" +
                                                              list("CoilA", std::vector<int>(16, 4)) +
                                                              list("CoilB", std::vector<int>(16, 0))),
        element("CStepperRampStrategySetCurrentTableOM2", "<StrategyName>O</StrategyName><TableIdx>0</TableIdx>" +
                                                              list("CoilA", std::vector<int>(15, 0)) +
                                                              list("CoilB", std::vector<int>(16, 0))),
        element("CStepperRampStrategySetCalculatedCurrentTable",
                "<StrategyName>C</StrategyName><TableIdx>0</TableIdx><CurrentFactor>1.5</CurrentFactor>"),
        element("CStepperRampStrategyNoSuchClass", "<StrategyName>N</StrategyName>"),
    };
    testsupport::TraceCapture capture;
    for (const std::string& child : broken) {
        write("Broken.xml", child);
        // A new root for each file keeps anything read from the previous one out of the result.
        Ptr root(new CStepperRampStrategyRoot());
        EXPECT_FALSE(static_cast<CStepperRampStrategyRoot*>(root.get())->loadFromFile("Broken.xml")) << child;
        // Whatever was read generates nothing.
        Recorder recorder;
        int32_t steps = 2, time = 0;
        // The refused tree is run all the same: a caller that ignores the false result must get no
        // motion and no table from a half-read file.
        root->generate(steps, time, &recorder);
        EXPECT_TRUE(recorder.events.empty()) << child;
    }
}

}  // namespace iopi_tests
