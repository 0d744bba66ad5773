// The processor's parameters: control-link values and ranges in their layers,
// the observers and watchers it tells, the scopes the walk enters and leaves,
// and the position and sewable range it publishes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "pari/cvariant.h"
#include "support/tracecapture.h"
#include "testlevels.h"
#include "usp/caction.h"
#include "usp/ccombination.h"
#include "usp/ccontrollink.h"
#include "usp/cpattern.h"
#include "usp/cprocessor.h"
#include "usp/csegment.h"
#include "usp/imachinedefaultfactory.h"
#include "usp/iprocessorwatcher.h"
#include "usp/uspparamids.h"
#include "usp/uspregistration.h"

namespace usp_tests {

using namespace USP;

namespace processorparametertest {

using Parameter = MMU::CRcPtr<PARI::CParameter>;

// Two long parameters no element of the tree makes itself.
constexpr int32_t kA = 450;
// The expected lists below spell these ids out as text, "value 450" or "enter 451", so a new
// number here has to be carried into those strings as well.
constexpr int32_t kB = 451;

// The value becomes the parameter's DEFAULT layer; TEMP stays unset until something writes it. The
// default range of -100 to 100 is what the range tests compare against, so changing it alters
// their expectations.
Parameter longParameter(int32_t id, int32_t value, int32_t min = -100, int32_t max = 100) {
    return Parameter(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value), new PARI::CVariant(min),
                                          new PARI::CVariant(max)));
}

// The range spans false to true, so both values can be written.
Parameter boolParameter(int32_t id, bool value) {
    return Parameter(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value),
                                          new PARI::CVariant(false), new PARI::CVariant(true)));
}

// The range has no default here because the tests using this helper are about the range itself.
Parameter floatParameter(int32_t id, float value, float min, float max) {
    return Parameter(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value), new PARI::CVariant(min),
                                          new PARI::CVariant(max)));
}

// The link shares the parameter rather than copying it, so a test that keeps its own handle can
// read what the processor wrote through the link.
AElement::COperandPtr link(const Parameter& parameter) { return AElement::COperandPtr(new CControlLink(parameter)); }

// The second argument lets the read fall back to a lower layer when TEMP is unset: an offset built
// with 3 and never written still reads 3. Tests that need to know one exact layer pass false, or
// ask isLayerSet().
int32_t tempLong(const Parameter& parameter) { return parameter->getValue(PARI::CParameter::TEMP, true)->asLong(); }

// Segments of zigzag stitches: one pattern per entry, one segment per
// number, that many stitches after the origin action.
MMU::CRcPtr<AElement> tree(const std::vector<std::vector<int32_t>>& patterns) {
    // Children are created with new and handed to addChild(); the tests never delete them, and the
    // returned pointer keeps the whole tree. For example, {{2, 1}} gives one pattern with two
    // segments, of three and two actions.
    MMU::CRcPtr<AElement> combination(new CCombination(0.0F, 0.0F));
    for (const auto& segments : patterns) {
        auto* pattern = new CPattern(0.0F, 0.0F);
        combination->addChild(pattern);
        for (int32_t stitches : segments) {
            auto* segment = new CSegment(0.0F, 0.0F);
            pattern->addChild(segment);
            // The origin takes action index 0, so a segment of n stitches has the indices 0 to n.
            // With {{4}} the last action index is 4, not 3.
            segment->addChild(new CAction(0.0F, 0.0F, false));
            for (int32_t i = 0; i < stitches; ++i) {
                // The needle alternates between x = 1 and x = -1, starting at 1, and every stitch
                // feeds 0.4.
                segment->addChild(new CAction(i % 2 == 0 ? 1.0F : -1.0F, 0.4F, false));
            }
        }
    }
    return combination;
}

// Notifications of the ids kA, kB and those asked for, as "kind id".
class Recorder : public USPI::IUniversalSewingProcessorParameterObserver {
public:
    // Only these ids are logged. The processor may tell about other parameters too, and without
    // the filter the exact comparisons would depend on them.
    explicit Recorder(std::set<int32_t> ids = {kA, kB}) : ids_(std::move(ids)) {}
    void notifyChangeRange(int32_t id) override { add("range", id); }
    void notifyChangeScope(int32_t id) override { add("scope", id); }
    void notifyChangeValue(int32_t id) override { add("value", id); }
    void notifyEnterScope(int32_t id) override { add("enter", id); }
    void notifyExitScope(int32_t id) override { add("exit", id); }
    // Taking the log also empties it, so each expectation covers just what arrived since the
    // previous take. A bare take() is used to drop the noise of a setup step.
    std::vector<std::string> take() { return std::exchange(log, {}); }
    std::vector<std::string> log;

private:
    void add(const char* kind, int32_t id) {
        if (ids_.count(id) != 0) log.push_back(std::string(kind) + " " + std::to_string(id));
    }
    std::set<int32_t> ids_;
};

// Writes the life-cycle calls and commands into one list, so the tests check their order as well
// as their number. A result flag is folded into the text, as in "rewound" against "not rewound".
class Watcher : public IProcessorWatcher {
public:
    void notifyCommand(const RcCommandPtr& command) override {
        log.push_back(command.isNull() ? "no command" : "command");
    }
    void notifyProcessed(const bool* result) override { log.push_back(*result ? "processed" : "not processed"); }
    void notifyReset() override { log.push_back("reset"); }
    void notifyRewound(const bool* result) override { log.push_back(*result ? "rewound" : "not rewound"); }
    void notifySetUp() override { log.push_back("set up"); }
    std::vector<std::string> take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

// Sits on the link itself and not on the processor, which lets a test tell an update of the link
// apart from a notification to the processor's observers. The id passed in is ignored, so a
// counter should be put on one link only.
class LinkCounter : public IControlLinkObserver {
public:
    void notifyControlLinkChanged(int32_t) override { ++count; }
    int32_t count = 0;
};

// Every test works on the process-wide CProcessor instance, which is fetched in SetUp() and
// deleted in TearDown(), so control inputs, observers and watchers added by one test do not reach
// the next. The two recorders are members, and therefore still exist when TearDown() deletes the
// processor that points to them.
class ParameterTest : public ::testing::Test {
protected:
    void SetUp() override {
        usptest::registerTestLevels();
        registerCreators();
        CProcessor::setGlobalProcessingFlag(true);
        processor_ = CProcessor::getInstance();
        processor_->addControlInputObserver(&inputs_);
        processor_->addStateOutputObserver(&outputs_);
    }
    void TearDown() override {
        CProcessor::deleteInstance();
        CProcessor::setGlobalProcessingFlag(false);
    }
    // Set up, loaded and processed.
    void load(const MMU::CRcPtr<AElement>& combination) {
        // The order matters: process() fails while no combination is set. Processor-level inputs
        // are normally added before this call, so that setting up sees them. The assertions leave
        // only this helper when they fail; the calling test goes on. Notifications raised here
        // stay in the recorders until taken.
        processor_->setUp(false);
        ASSERT_TRUE(processor_->setCombination(combination));
        ASSERT_TRUE(processor_->process(false));
    }
    // The indices are pattern, segment and action, each counted from zero within its parent.
    CElementPointer at(const MMU::CRcPtr<AElement>& combination, int32_t p, int32_t s, int32_t a) {
        CElementPointer pointer(combination.get(), false);
        pointer.setIndices(p, s, a);
        return pointer;
    }
    // Points to the shared instance and is not owned by the fixture; it is only valid between
    // SetUp() and TearDown().
    CProcessor* processor_ = nullptr;
    // Both recorders listen for kA and kB, so a notification sent to the wrong side shows up in
    // the wrong log instead of vanishing.
    Recorder inputs_;
    Recorder outputs_;
};

TEST_F(ParameterTest, ControlLinkValuesGoToTheirLayerAndAreToldOnlyWhenTheyChange) {
    Parameter own = longParameter(kA, 1);
    AElement::COperandPtr operand = link(own);
    LinkCounter counter;
    // The counter is attached before the link goes to the processor, but it is reset at the start
    // of every case, so notes raised by setting up do not count.
    operand->addControlLinkObserver(&counter);
    processor_->addControlInput(kA, operand);
    processor_->setUp(false);
    // Setting up leaves the scopes of the processor's own and enters them again.
    EXPECT_EQ((std::vector<std::string>{"exit 450", "enter 450"}), inputs_.take());

    // The four flags stand in the argument order of setControlLinkValue(). The remaining fields
    // are what must hold after the call: its answer, both layers, the observers' log and the
    // number of link notes.
    struct Case {
        const char* name;
        Parameter parameter;
        bool notify, update, force, toTemp;
        bool answer;
        int32_t temp, defaultValue;
        std::vector<std::string> told;
        int32_t linkNotes;
    };
    // The rows run in order on the same parameter and build on each other, so they can't be
    // reordered freely. After 5, 6 and 7 have gone to TEMP, writing 9 to DEFAULT leaves TEMP at 7,
    // and the two refused calls at the end keep 7 and 9. The answer says whether the control input
    // was found, not whether it changed: an equal value answers true and tells nobody.
    const std::vector<Case> cases = {
        {"equal value, not forced", longParameter(kA, 1), true, true, false, true, true, 1, 1, {}, 0},
        {"equal value, forced", longParameter(kA, 1), true, true, true, true, true, 1, 1, {"value 450"}, 1},
        {"new value to TEMP", longParameter(kA, 5), true, true, false, true, true, 5, 1, {"value 450"}, 1},
        {"observers not asked", longParameter(kA, 6), false, true, false, true, true, 6, 1, {}, 1},
        {"link not updated", longParameter(kA, 7), true, false, false, true, true, 7, 1, {"value 450"}, 0},
        {"DEFAULT replaced, TEMP stays", longParameter(kA, 9), true, true, false, false, true, 7, 9, {"value 450"}, 1},
        {"no such control input", longParameter(kB, 3), true, true, true, true, false, 7, 9, {}, 0},
        {"no parameter", Parameter(), true, true, true, true, false, 7, 9, {}, 0},
    };
    for (const Case& c : cases) {
        counter.count = 0;
        EXPECT_EQ(c.answer, processor_->setControlLinkValue(c.parameter, c.notify, c.update, c.force, c.toTemp))
            << c.name;
        EXPECT_EQ(c.temp, tempLong(own)) << c.name;
        // Read without fallback, so this sees the DEFAULT layer alone, even while TEMP holds
        // another value.
        EXPECT_EQ(c.defaultValue, own->getValue(PARI::CParameter::DEFAULT, false)->asLong()) << c.name;
        EXPECT_EQ(c.told, inputs_.take()) << c.name;
        EXPECT_EQ(c.linkNotes, counter.count) << c.name;
    }

    // With notifications off the value still changes, silently.
    processor_->setNotificationsEnabled(false);
    // 11 differs from the 7 left in TEMP, so the silence comes from the switch and not from an
    // equal value.
    EXPECT_TRUE(processor_->setControlLinkValue(longParameter(kA, 11), true, true, false, true));
    EXPECT_EQ(11, tempLong(own));
    EXPECT_TRUE(inputs_.take().empty());
}

TEST_F(ParameterTest, ControlInputRangesAreOverriddenUnlessEqual) {
    Parameter own = longParameter(kA, 0, -100, 100);
    processor_->addControlInput(kA, link(own));
    processor_->setUp(false);
    inputs_.take();

    // An equal range still answers true, because the input exists; only the override and its
    // notification are left out.
    EXPECT_TRUE(processor_->setControlInputRange(longParameter(kA, 0, -100, 100), true, true, false));
    EXPECT_TRUE(inputs_.take().empty());
    EXPECT_TRUE(processor_->setControlInputRange(longParameter(kA, 0, -5, 5), true, true, false));
    EXPECT_EQ(-5, own->getMinValue()->asLong());
    EXPECT_EQ(5, own->getMaxValue()->asLong());
    EXPECT_EQ((std::vector<std::string>{"range 450"}), inputs_.take());
    // The same -5 to 5 again, but forced: the observers are told although nothing differs.
    EXPECT_TRUE(processor_->setControlInputRange(longParameter(kA, 0, -5, 5), true, true, true));
    EXPECT_EQ((std::vector<std::string>{"range 450"}), inputs_.take());
    // kB was never added as a control input, so even a forced call is refused.
    EXPECT_FALSE(processor_->setControlInputRange(longParameter(kB, 0, -1, 1), true, true, true));

    processor_->setNotificationsEnabled(false);
    EXPECT_TRUE(processor_->setControlInputRange(longParameter(kA, 0, -2, 2), true, true, false));
    EXPECT_EQ(2, own->getMaxValue()->asLong());
    EXPECT_TRUE(inputs_.take().empty());
}

TEST_F(ParameterTest, ObserversAreListedOnce) {
    Parameter own = longParameter(kA, 0);
    processor_->addControlInput(kA, link(own));
    processor_->setUp(false);
    inputs_.take();
    // SetUp() has already added this observer. If the list took it twice, the change below would
    // be logged twice and the size would be 2.
    processor_->addControlInputObserver(&inputs_);
    processor_->setControlLinkValue(longParameter(kA, 1), true, true, false, true);
    EXPECT_EQ(1U, inputs_.take().size());
    EXPECT_TRUE(processor_->removeControlInputObserver(&inputs_));
    // The second removal finds nothing, which also shows that the repeated add left no extra entry
    // behind.
    EXPECT_FALSE(processor_->removeControlInputObserver(&inputs_));
    processor_->setControlLinkValue(longParameter(kA, 2), true, true, false, true);
    EXPECT_TRUE(inputs_.take().empty());
}

TEST_F(ParameterTest, TheElementsNotifierReachesControlInputsAndStateOutputs) {
    Parameter input = longParameter(kA, 0);
    Parameter output = longParameter(kB, 0);
    processor_->addControlInput(kA, link(input));
    processor_->addStateOutput(kB, link(output));
    processor_->setUp(false);
    inputs_.take();
    outputs_.take();
    // This is the interface through which the elements reach the processor. It is used directly
    // here, with no combination set, so only the processor's own links can answer.
    IParameterNotifier* notifier = processor_->getParameterNotifier();
    ASSERT_NE(nullptr, notifier);

    // The three -1 name no pattern, segment or action, so the value goes to the processor's own
    // control input. The last argument picks the layer.
    EXPECT_TRUE(notifier->setControlLinkValue(longParameter(kA, 4), true, true, -1, -1, -1, PARI::CParameter::TEMP));
    EXPECT_EQ(4, tempLong(input));
    EXPECT_TRUE(notifier->setControlLinkValue(longParameter(kA, 8), true, true, -1, -1, -1, PARI::CParameter::DEFAULT));
    EXPECT_EQ(8, input->getValue(PARI::CParameter::DEFAULT, false)->asLong());
    // Only the range is taken over from this parameter: the log below shows a "range" entry and no
    // third "value", although the 0 it carries differs from the values set before.
    notifier->changeRange(longParameter(kA, 0, -3, 3), true, false, -1, -1, -1);
    EXPECT_EQ(3, input->getMaxValue()->asLong());
    EXPECT_EQ((std::vector<std::string>{"value 450", "value 450", "range 450"}), inputs_.take());

    notifier->changeParameter(longParameter(kB, 6), true, true, -1, -1, -1);
    EXPECT_EQ(6, tempLong(output));
    // The equal value is not told again, while notifyValueChanged() tells without comparing
    // anything. Three calls therefore leave two entries: the first change and the explicit
    // notification.
    notifier->changeParameter(longParameter(kB, 6), true, true, -1, -1, -1);
    notifier->notifyValueChanged(kB);
    EXPECT_EQ((std::vector<std::string>{"value 451", "value 451"}), outputs_.take());
    EXPECT_TRUE(inputs_.take().empty());
}

TEST_F(ParameterTest, TheWalksActionIndexGoesToTheStateOutputHeldNow) {
    // Listens for the action index alone; the fixture's recorders would filter it out.
    Recorder indices({SEW_ELEMENT_ACTION_INDEX});
    processor_->addStateOutputObserver(&indices);
    const MMU::CRcPtr<AElement> combination = tree({{4}});
    load(combination);
    ASSERT_TRUE(processor_->rewind(-1, -1, -1));
    // An assertion that fails inside the lambda leaves only the lambda, not the test. The second
    // one makes sure that the walk stands on a real action, since -1 would equal the start value
    // of the outputs and prove nothing.
    auto step = [&] {
        ASSERT_FALSE(processor_->getNextSplitCommand(false).isNull());
        ASSERT_GE(processor_->getCommandIterator().getElementPointer().getActionNumber(), 0);
    };
    auto action = [&] { return processor_->getCommandIterator().getElementPointer().getActionNumber(); };
    // Without the output the walk publishes nothing.
    for (int i = 0; i < 2; ++i) step();
    EXPECT_TRUE(indices.take().empty());

    // One added during the walk, and one replacing it, take the next positions.
    Parameter first = longParameter(SEW_ELEMENT_ACTION_INDEX, -1);
    // Added in mid-walk without another setUp(), so the processor has to look the output up at the
    // time of publishing and can't rely on one remembered from the start.
    processor_->addStateOutput(SEW_ELEMENT_ACTION_INDEX, link(first));
    step();
    EXPECT_EQ(action(), tempLong(first));
    // Publishing also narrows the upper limit from 100 to the last action index of the segment:
    // the origin and four stitches give 4.
    EXPECT_EQ(4, first->getMaxValue()->asLong());
    EXPECT_EQ((std::vector<std::string>{"value 71"}), indices.take());

    Parameter second = longParameter(SEW_ELEMENT_ACTION_INDEX, -1);
    processor_->addStateOutput(SEW_ELEMENT_ACTION_INDEX, link(second));
    // Kept to show that the replaced output is no longer written: after the next step only the
    // second follows the walk.
    const int32_t firstKept = tempLong(first);
    step();
    EXPECT_EQ(action(), tempLong(second));
    EXPECT_EQ(firstKept, tempLong(first));
    // The recorder is local and goes out of scope before TearDown() deletes the processor, so it
    // is taken off the list here.
    processor_->removeStateOutputObserver(&indices);
}

TEST_F(ParameterTest, MirroringTheCombinationTurnsEveryPatternButConnectingStitches) {
    // Three like patterns, so that the middle one can be made the exception with a mirrored
    // neighbour on either side.
    MMU::CRcPtr<AElement> combination = tree({{2}, {2}, {2}});
    std::vector<Parameter> mirrors;
    std::vector<Parameter> offsets;
    for (int32_t i = 0; i < 3; ++i) {
        AElement* pattern = combination->getChild(i);
        mirrors.push_back(boolParameter(SEW_PATTERN_MIRROR_HORIZONTAL, false));
        // An offset in x has to change sign together with the mirroring, so each pattern carries a
        // 3 that should become -3.
        offsets.push_back(longParameter(SEW_CHANGE_PATTERN_OFFSET_X, 3));
        pattern->addControlInput(SEW_PATTERN_MIRROR_HORIZONTAL, link(mirrors.back()));
        pattern->addControlInput(SEW_CHANGE_PATTERN_OFFSET_X, link(offsets.back()));
    }
    // Type 44 makes the middle pattern the one that mirroring leaves alone; neither its mirror
    // flag nor its offset may change.
    combination->getChild(1)->setProperty(longParameter(SEW_PATTERN_TYPE, 44, 0, 100));
    Parameter own = boolParameter(SEW_COMBINATION_MIRROR_HORIZONTAL, false);
    processor_->addControlInput(SEW_COMBINATION_MIRROR_HORIZONTAL, link(own));
    Recorder mirrorSeen({SEW_PATTERN_MIRROR_HORIZONTAL});
    processor_->addControlInputObserver(&mirrorSeen);
    processor_->setUp(false);
    ASSERT_TRUE(processor_->setCombination(combination));

    EXPECT_TRUE(processor_->setControlLinkValue(boolParameter(SEW_COMBINATION_MIRROR_HORIZONTAL, true), true, true,
                                                false, true));
    auto mirrored = [&](int32_t i) { return mirrors[i]->getValue(PARI::CParameter::TEMP, true)->asBool(); };
    EXPECT_TRUE(mirrored(0));
    EXPECT_FALSE(mirrored(1));
    EXPECT_TRUE(mirrored(2));
    EXPECT_EQ(-3, tempLong(offsets[0]));
    EXPECT_EQ(3, tempLong(offsets[1]));
    // The combination's own flag does not keep the true it was sent. It works as a request to turn
    // the patterns over, so sending true once more is again a change and turns them back.
    EXPECT_FALSE(own->getValue(PARI::CParameter::TEMP, true)->asBool());
    // Two patterns were turned, yet the observers hear of the id once.
    EXPECT_EQ((std::vector<std::string>{"value 34"}), mirrorSeen.take());
    // Mirroring again turns them back.
    processor_->setControlLinkValue(boolParameter(SEW_COMBINATION_MIRROR_HORIZONTAL, true), true, true, false, true);
    EXPECT_FALSE(mirrored(0));
    EXPECT_EQ(3, tempLong(offsets[0]));
}

TEST_F(ParameterTest, RefusalsBeforeTheCombinationIsReady) {
    testsupport::TraceCapture capture;
    PARI::CParamIdKeySet keys;
    // The set is filled beforehand to show that a refused call empties it and does not leave old
    // keys for the caller to take as an answer.
    keys.insert(kA);
    processor_->acquireControlInputKeys(keys);
    EXPECT_TRUE(keys.isEmpty());
    EXPECT_TRUE(capture.contains("error 25: CProcessor::acquireControlInputKeys()"));
    // There is no combination yet, so there is no TEMP layer to save.
    EXPECT_FALSE(processor_->saveParameterLayerTempToUser());

    processor_->setUp(false);
    // process() is left out on purpose: the calls below meet a combination that is set but not yet
    // processed.
    ASSERT_TRUE(processor_->setCombination(tree({{2}})));
    // Drops error 25 from above, which would otherwise satisfy the search for "error".
    capture.clear();
    // The whole combination unprocessed: nothing, and nothing reported.
    processor_->clearParameterLayer(-1, -1, PARI::CParameter::TEMP, -1);
    EXPECT_FALSE(capture.contains("error"));
    // Naming one pattern is treated differently from the -1, -1 before it: the same unprocessed
    // state is now reported as an error.
    processor_->clearParameterLayer(0, -1, PARI::CParameter::TEMP, -1);
    EXPECT_TRUE(capture.contains("error 26: CProcessor::clearParameterLayer()"));
}

TEST_F(ParameterTest, ClearingALayerTellsTheObserversOfEveryClearedParameter) {
    Parameter reverse = boolParameter(SEW_PERMANENT_REVERSE_Y, false);
    reverse->setTempBool(true);
    processor_->addControlInput(SEW_PERMANENT_REVERSE_Y, link(reverse));
    MMU::CRcPtr<AElement> combination = tree({{2, 2}});
    load(combination);
    Parameter onPattern = longParameter(kA, 0);
    Parameter onSegment = longParameter(kB, 0);
    // The parameters sit on three levels: the processor, the pattern and the second segment. Each
    // clearing below can then be seen to reach some levels and spare others.
    combination->getChild(0)->addControlInput(kA, link(onPattern));
    combination->getChild(0)->getChild(1)->addControlInput(kB, link(onSegment));
    // Each clearing empties layers, so this fills all three again before the next one; otherwise
    // isLayerSet() would be false for the wrong reason.
    auto setTemps = [&] {
        reverse->setTempBool(true);
        onPattern->setTempLong(4);
        onSegment->setTempLong(5);
    };
    Recorder seen({kA, kB, SEW_PERMANENT_REVERSE_Y});
    processor_->addControlInputObserver(&seen);

    setTemps();
    // With a pattern given, no segment and -1 as the id, the clearing covers the processor's own
    // input, the pattern's and those of its segments. Each cleared parameter is told once.
    processor_->clearParameterLayer(0, -1, PARI::CParameter::TEMP, -1);
    EXPECT_FALSE(reverse->isLayerSet(PARI::CParameter::TEMP));
    EXPECT_FALSE(onPattern->isLayerSet(PARI::CParameter::TEMP));
    EXPECT_FALSE(onSegment->isLayerSet(PARI::CParameter::TEMP));
    EXPECT_EQ((std::vector<std::string>{"value 226", "value 450", "value 451"}), seen.take());

    // One segment, one parameter.
    setTemps();
    // Segment 0 does not carry kB, so this call clears nothing and tells nothing. The parameter of
    // segment 1 must survive it.
    processor_->clearParameterLayer(0, 0, PARI::CParameter::TEMP, kB);
    EXPECT_TRUE(reverse->isLayerSet(PARI::CParameter::TEMP));
    EXPECT_TRUE(onSegment->isLayerSet(PARI::CParameter::TEMP));
    processor_->clearParameterLayer(0, 1, PARI::CParameter::TEMP, kB);
    EXPECT_FALSE(onSegment->isLayerSet(PARI::CParameter::TEMP));
    EXPECT_TRUE(onPattern->isLayerSet(PARI::CParameter::TEMP));
    // One entry for both calls: it comes from the clearing of segment 1.
    EXPECT_EQ((std::vector<std::string>{"value 451"}), seen.take());

    // The whole combination.
    setTemps();
    // Here -1 stands for every pattern and every segment, and the last -1 for every parameter.
    processor_->clearParameterLayer(-1, -1, PARI::CParameter::TEMP, -1);
    EXPECT_FALSE(onPattern->isLayerSet(PARI::CParameter::TEMP));
    EXPECT_FALSE(onSegment->isLayerSet(PARI::CParameter::TEMP));
}

TEST_F(ParameterTest, TempIsSavedToUserAndTheProcessorsOwnAreReset) {
    MMU::CRcPtr<AElement> combination = tree({{2}});
    Parameter own = longParameter(kA, 0);
    own->setTempLong(3);
    // A lower limit set over the original -100, so that the reset has both a value and a range to
    // undo.
    own->setMinOverride(new PARI::CVariant(int32_t{-7}));
    processor_->addControlInput(kA, link(own));
    load(combination);
    Parameter onSegment = longParameter(kB, 0);
    onSegment->setTempLong(6);
    combination->getChild(0)->getChild(0)->addControlInput(kB, link(onSegment));

    EXPECT_TRUE(processor_->saveParameterLayerTempToUser());
    // Read without fallback: a 6 here can only come from the USER layer itself.
    EXPECT_EQ(6, onSegment->getValue(PARI::CParameter::USER, false)->asLong());

    inputs_.take();
    // Resets the processor's own inputs: TEMP is cleared and the lower limit falls back from -7 to
    // -100. A single "value" is told, with no "range" beside it.
    processor_->resetProcessorControlInputs();
    EXPECT_FALSE(own->isLayerSet(PARI::CParameter::TEMP));
    EXPECT_EQ(-100, own->getMinValue()->asLong());
    EXPECT_EQ((std::vector<std::string>{"value 450"}), inputs_.take());
}

TEST_F(ParameterTest, ScopesChangeBetweenElements) {
    MMU::CRcPtr<AElement> combination = tree({{2}, {2}});
    // kA exists on both patterns and kB only on the second. A move between them therefore changes
    // the owner of kA, and brings kB into scope or takes it out.
    Parameter first = longParameter(kA, 1);
    Parameter second = longParameter(kA, 2);
    combination->getChild(0)->addControlInput(kA, link(first));
    combination->getChild(1)->addControlInput(kA, link(second));
    combination->getChild(1)->addControlInput(kB, link(longParameter(kB, 0)));
    load(combination);
    const CElementPointer p0 = at(combination, 0, 0, 0);
    const CElementPointer p1 = at(combination, 1, 0, 0);

    // The pointers are held by reference, so p0 and p1 must be declared before the table and
    // outlive it.
    struct Case {
        const char* name;
        bool perElement;
        bool processorOwnsB;
        int32_t secondValue;
        const CElementPointer& from;
        const CElementPointer& to;
        std::vector<std::string> told;
    };
    // The rows share one processor and the order counts. "Leaving the processor's own" adds a kB
    // to the processor, which stays: from then on kB remains in scope on the first pattern, and a
    // move is told as "scope 451" and not as a plain enter or exit. That is also why the last row
    // shows "scope 451" before "enter 451".
    const std::vector<Case> cases = {
        {"values differ", false, false, 2, p0, p1, {"scope 450", "enter 451"}},
        {"equal values", false, false, 1, p0, p1, {"enter 451"}},
        {"leaving", false, false, 2, p1, p0, {"scope 450", "exit 451"}},
        {"leaving the processor's own", false, true, 2, p1, p0, {"scope 450", "scope 451"}},
        {"same element", false, false, 2, p0, p0, {}},
        {"per element",
         true,
         false,
         2,
         p0,
         p1,
         {"scope 450", "exit 450", "scope 450", "enter 450", "scope 451", "enter 451"}},
    };
    for (const Case& c : cases) {
        // The first pattern's kA is 1, so a 1 here makes the values equal and the change of owner
        // silent, while a 2 makes it a "scope" notification.
        second->setTempLong(c.secondValue);
        processor_->setScopePerElement(c.perElement);
        if (c.processorOwnsB) processor_->addControlInput(kB, link(longParameter(kB, 0)));
        // Drops whatever the preparation of the row has told, so only the move itself is compared.
        inputs_.take();
        processor_->switchPosition(c.from, c.to);
        EXPECT_EQ(c.told, inputs_.take()) << c.name;
    }
    processor_->setNotificationsEnabled(false);
    // The per-element setting of the last row is still on, and this is the move that gave six
    // entries there, so an empty log is the work of the switch alone.
    processor_->switchPosition(p0, p1);
    EXPECT_TRUE(inputs_.take().empty());
}

TEST_F(ParameterTest, ARewindLeavesTheOldScopesAndEntersTheNew) {
    MMU::CRcPtr<AElement> combination = tree({{2}, {2}});
    combination->getChild(1)->addControlInput(kB, link(longParameter(kB, 0)));
    load(combination);
    // Starts from a known place in the first pattern, where kB is out of scope, so that the next
    // rewind has to enter it.
    ASSERT_TRUE(processor_->rewind(0, 0, 0));
    inputs_.take();
    ASSERT_TRUE(processor_->rewind(1, 0, 0));
    EXPECT_EQ((std::vector<std::string>{"enter 451"}), inputs_.take());
    // Back in the first pattern the scope is left again. The target differs in its action index
    // too, which adds no notification.
    ASSERT_TRUE(processor_->rewind(0, 0, 1));
    EXPECT_EQ((std::vector<std::string>{"exit 451"}), inputs_.take());
}

TEST_F(ParameterTest, ThePositionIsPublishedOnceAsStateOutputs) {
    std::vector<Parameter> indices;
    for (int32_t id : {SEW_ELEMENT_COMBINATION_INDEX, SEW_ELEMENT_PATTERN_INDEX, SEW_ELEMENT_SEGMENT_INDEX,
                       SEW_ELEMENT_ACTION_INDEX}) {
        // The upper limit of 9999 is far above any index of this small tree, so the limits checked
        // later must have been written by the processor.
        indices.push_back(longParameter(id, -1, -1, 9999));
        processor_->addStateOutput(id, link(indices.back()));
    }
    Recorder seen({SEW_ELEMENT_COMBINATION_INDEX, SEW_ELEMENT_PATTERN_INDEX, SEW_ELEMENT_SEGMENT_INDEX,
                   SEW_ELEMENT_ACTION_INDEX});
    processor_->addStateOutputObserver(&seen);
    load(tree({{3}, {2, 2}}));
    // This is the last action of the last segment of the last pattern: two patterns, two segments,
    // and an origin with two stitches. Values and limits are therefore both 0, 1, 1, 2.
    ASSERT_TRUE(processor_->rewind(1, 1, 2));
    auto values = [&] {
        std::vector<int32_t> v;
        for (const Parameter& p : indices) v.push_back(tempLong(p));
        return v;
    };
    auto limits = [&] {
        std::vector<int32_t> v;
        for (const Parameter& p : indices) v.push_back(p->getMaxValue()->asLong());
        return v;
    };
    EXPECT_EQ((std::vector<int32_t>{0, 1, 1, 2}), values());
    EXPECT_EQ((std::vector<int32_t>{0, 1, 1, 2}), limits());
    seen.take();
    // The position has not moved since the rewind published it, so publishing again tells nobody.
    processor_->publishPosition();
    EXPECT_TRUE(seen.take().empty());

    processor_->reset();
    // After a reset there is no position, and both values and limits go to -1. The old limits must
    // not remain, or an observer would see a range for a combination that is gone.
    processor_->publishPosition();
    EXPECT_EQ((std::vector<int32_t>{-1, -1, -1, -1}), values());
    EXPECT_EQ((std::vector<int32_t>{-1, -1, -1, -1}), limits());
}

TEST_F(ParameterTest, WatchersFollowTheLifeCycleAndTheCommands) {
    Watcher watcher;
    processor_->addWatcher(&watcher);
    processor_->setUp(false);
    // Without a combination both calls fail, but only process() is told to the watchers; the
    // refused rewind leaves no entry.
    EXPECT_FALSE(processor_->process(false));
    EXPECT_FALSE(processor_->rewind(0, 0, 0));
    EXPECT_EQ((std::vector<std::string>{"set up", "not processed"}), watcher.take());

    ASSERT_TRUE(processor_->setCombination(tree({{3}})));
    // Now a combination is set but not processed. The rewind fails again, and this time the
    // watcher hears "not rewound".
    EXPECT_FALSE(processor_->rewind(0, 0, 0));
    ASSERT_TRUE(processor_->process(false));
    EXPECT_EQ((std::vector<std::string>{"not rewound", "processed"}), watcher.take());

    // Each raw command of the walk, the origins folded into the first stitch too.
    ASSERT_FALSE(processor_->getNextSplitCommand(false).isNull());
    const std::vector<std::string> first = watcher.take();
    ASSERT_FALSE(first.empty());
    // One split command may draw several raw commands from the walk, so the test fixes no number
    // and only checks that every entry is a command and not a null one.
    EXPECT_EQ(std::vector<std::string>(first.size(), "command"), first);
    ASSERT_TRUE(processor_->rewind(0, 0, 0));
    processor_->reset();
    EXPECT_EQ((std::vector<std::string>{"rewound", "reset"}), watcher.take());

    // A silent walk is not watched.
    ASSERT_TRUE(processor_->setCombination(tree({{3}})));
    ASSERT_TRUE(processor_->process(false));
    watcher.take();
    // Taken straight from the iterator, past getNextSplitCommand(), so the walk moves on while the
    // watcher hears nothing.
    processor_->getCommandIterator().getNextCommand(true, false);
    EXPECT_TRUE(watcher.take().empty());
    processor_->removeWatcher(&watcher);
    // The same call produced entries earlier in this test; after the removal it must not.
    processor_->getNextSplitCommand(false);
    EXPECT_TRUE(watcher.take().empty());
}

TEST_F(ParameterTest, TheWalkTellsTheLastActionPatternAndActionInPattern) {
    load(tree({{2, 1}}));
    // An action index of -1 places the walk before the origin action, which is why the first place
    // in the list is "0.-1".
    ASSERT_TRUE(processor_->rewind(0, 0, -1));
    CCommandIterator& iterator = processor_->getCommandIterator();
    std::vector<std::string> places;
    // Nine rounds are more than the seven places compared below, and a null command ends the loop
    // early.
    for (int32_t i = 0; i < 9; ++i) {
        bool lastPattern = false;
        bool lastAction = false;
        bool lastActionInPattern = false;
        RcCommandPtr command = iterator.getNextCommand(true, false, &lastPattern, &lastAction, &lastActionInPattern);
        if (command.isNull()) break;
        int32_t p = -1;
        int32_t s = -1;
        int32_t a = -1;
        iterator.getPosition(p, s, a);
        // Writes one place as segment.action followed by its flags. P holds throughout, as there
        // is one pattern. A marks the last action of each segment, at 0.2 and 1.1, and E only the
        // last action of the whole pattern, at 1.1.
        places.push_back(std::to_string(s) + "." + std::to_string(a) + (lastPattern ? " P" : "") +
                         (lastAction ? " A" : "") + (lastActionInPattern ? " E" : ""));
    }
    ASSERT_GE(places.size(), 6U);
    EXPECT_EQ((std::vector<std::string>{"0.-1 P", "0.0 P", "0.1 P", "0.2 P A", "1.-1 P", "1.0 P", "1.1 P A E"}),
              std::vector<std::string>(places.begin(), places.begin() + 7));
}

// Claims to be repeatable but refuses to restart its repeat, which brings about the state the
// rewind has to warn of.
class StubbornSegment : public CSegment {
public:
    StubbornSegment() : CSegment(0.0F, 0.0F) {}
    bool isRepeatable() override { return true; }
    bool resetRepeat() override { return false; }
};

TEST_F(ParameterTest, ARewindIntoARepeatThatCannotRestartWarnsAndStillMoves) {
    MMU::CRcPtr<AElement> combination = tree({{2}});
    auto* stubborn = new StubbornSegment();
    // Becomes segment 1, behind the ordinary segment 0, so a rewind can enter it from outside.
    combination->getChild(0)->addChild(stubborn);
    stubborn->addChild(new CAction(0.0F, 0.0F, false));
    stubborn->addChild(new CAction(1.0F, 0.4F, false));
    load(combination);
    ASSERT_TRUE(processor_->rewind(0, 0, 0));
    testsupport::TraceCapture capture;
    // The failed restart costs only a warning: the rewind still answers true.
    EXPECT_TRUE(processor_->rewind(0, 1, 0));
    EXPECT_TRUE(capture.contains("warning 6: CProcessor::rewind()"));
    capture.clear();
    // Within the same segment nothing restarts.
    EXPECT_TRUE(processor_->rewind(0, 1, 1));
    // The capture was cleared, so a warning found here could only come from the second rewind,
    // which stays inside segment 1.
    EXPECT_FALSE(capture.contains("warning 6"));
    // The pattern has two segments, so index 5 does not exist. Here the rewind is refused, unlike
    // the case with the warning.
    EXPECT_FALSE(processor_->rewind(0, 5, 0));
}

// A straight stitch of one 2.5 mm step in single mode, its repeat counts
// stored as stitch data carries them: a value and no range.
MMU::CRcPtr<AElement> straightStitch(int32_t patternRepeat, int32_t segmentRepeat) {
    // Uses the constructor that takes a value alone, so the parameter has no minimum or maximum.
    auto stored = [](int32_t id, int32_t value) {
        return Parameter(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value)));
    };
    MMU::CRcPtr<AElement> combination = tree({{1}});
    // Child 0 is the origin; child 1 is the single stitch, whose zigzag position from tree() is
    // overwritten below.
    AElement* step = combination->getChild(0)->getChild(0)->getChild(1);
    step->setX(0.0F);
    step->setY(2.5F);
    combination->setProperty(stored(SEW_COMBINATION_REPEAT_COUNT, 1));
    // A count of 0 means no end: the pattern repeats until stopped, and the segment until changed.
    combination->getChild(0)->setProperty(stored(SEW_PATTERN_REPEAT_COUNT, patternRepeat));
    combination->getChild(0)->getChild(0)->setProperty(stored(SEW_SEGMENT_REPEAT_COUNT, segmentRepeat));
    return combination;
}

// The securing chain ends a stitch sewn until stopped by switching the
// temporary break on and marking the pattern's function chain active: the
// next end of the pattern breaks, and leaving the pattern switches the chain
// off again. A segment that repeats until changed never ends its pattern, so
// neither happens there; a pattern sewn once breaks at every pass.
TEST_F(ParameterTest, TheTemporaryBreakEndsAStitchSewnUntilStoppedAtItsNextEnd) {
    Parameter pause = longParameter(SEW_PATTERN_TEMPORARY_BREAK_AT_END, 0, 0, 3);
    // Added to the processor and not to a pattern, so the same parameter serves every case,
    // although each case loads a new combination.
    processor_->addControlInput(SEW_PATTERN_TEMPORARY_BREAK_AT_END, link(pause));
    Recorder chain({SEW_FUNCTION_CHAIN_IS_ACTIVE});
    processor_->addControlInputObserver(&chain);
    struct Case {
        const char* name;
        int32_t patternRepeat;
        int32_t segmentRepeat;
        bool breaksUnasked;
        bool endsWhenAsked;
    };
    const std::vector<Case> cases = {
        {"pattern until stopped, segment once", 0, 1, false, true},
        {"pattern once, segment once", 1, 1, true, true},
        {"segment until changed", 0, 0, false, false},
        {"segment until changed in a pattern sewn once", 1, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MMU::CRcPtr<AElement> combination = straightStitch(c.patternRepeat, c.segmentRepeat);
        load(combination);
        // A case whose pattern never ends leaves this at 1, so it has to be switched off before
        // the next case walks unasked.
        pause->setTempLong(0);
        // Up to the count of commands, or to the first break when asked.
        auto walk = [&](int32_t commands, bool toBreak = false) {
            std::vector<int32_t> codes;
            // With toBreak set the loop ends as soon as the latest command carries a break code.
            // Walking on would start another pass and could blur the state checked afterwards.
            for (int32_t i = 0; i < commands && !(toBreak && !codes.empty() && codes.back() != 0); ++i) {
                RcCommandPtr command = processor_->getNextSplitCommand(false);
                EXPECT_FALSE(command.isNull());
                if (!command.isNull()) codes.push_back(command->getMyBreakCode());
            }
            return codes;
        };
        auto breaks = [](const std::vector<int32_t>& codes) { return std::count(codes.begin(), codes.end(), 1) != 0; };
        // Five commands go round this one-stitch pattern more than once, so a break at its end
        // would show. Only the pattern sewn once, with a segment that ends, breaks here.
        EXPECT_EQ(c.breaksUnasked, breaks(walk(5)));

        Parameter active(
            new PARI::CParameter(static_cast<uint16_t>(SEW_FUNCTION_CHAIN_IS_ACTIVE), new PARI::CVariant(true)));
        // The indices 0, -1, -1 address the first pattern as a whole, so the flag belongs to that
        // pattern and not to the processor.
        ASSERT_TRUE(processor_->setControlLinkValue(active, 0, -1, -1, true, true, false, true));
        ASSERT_TRUE(processor_->setControlLinkValue(longParameter(SEW_PATTERN_TEMPORARY_BREAK_AT_END, 1), true, true,
                                                    false, true));
        // Switching the flag on was told as well. Dropping that leaves only the switching off to
        // be seen below.
        chain.take();
        // The pass under way ends within two commands.
        const std::vector<int32_t> codes = walk(2, true);
        EXPECT_EQ(c.endsWhenAsked, breaks(codes));
        Parameter flag = processor_->getControlInputParameter(SEW_FUNCTION_CHAIN_IS_ACTIVE, 0, -1, -1);
        ASSERT_FALSE(flag.isNull());
        // The flag is still on exactly where the pattern did not end, since it is the leaving of
        // the pattern that clears it.
        EXPECT_EQ(!c.endsWhenAsked, flag->getValue(PARI::CParameter::TEMP, true)->asBool());
        EXPECT_EQ(c.endsWhenAsked, !chain.take().empty()) << "the chain is told";
        // The break switches the temporary break off again.
        EXPECT_EQ(c.endsWhenAsked ? 0 : 1, tempLong(pause));
    }
    // The recorder is local to the test and must be off the list before it goes out of scope.
    processor_->removeControlInputObserver(&chain);
}

// A walk from the start of a processed stitch sews its segment as often as
// the segment's count asks, in each pass of its pattern; a pattern that breaks
// at its end breaks after the last of them. Each segment pass feeds 0.8 mm.
TEST_F(ParameterTest, AWalkFromTheStartSewsTheSegmentAsOftenAsItsCountAsks) {
    struct Case {
        int32_t patternRepeat;
        int32_t segmentRepeat;
        int32_t passes;
    };
    // The passes are the product of both counts: a pattern sewn twice with a segment sewn three
    // times gives 6, and 6 times 0.8 is a feed of 4.8.
    const std::vector<Case> cases = {{1, 1, 1}, {1, 2, 2}, {1, 3, 3}, {1, 8, 8}, {2, 3, 6}, {3, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pattern " + std::to_string(c.patternRepeat) + ", segment " + std::to_string(c.segmentRepeat));
        MMU::CRcPtr<AElement> combination = straightStitch(c.patternRepeat, c.segmentRepeat);
        AElement* segment = combination->getChild(0)->getChild(0);
        segment->addChild(new CAction(-1.0F, 0.4F, false));
        // Undoes the 2.5 step of straightStitch(), so the two stitches feed 0.4 each and one pass
        // feeds 0.8. The added action is already child 2.
        segment->getChild(1)->setX(1.0F);
        segment->getChild(1)->setY(0.4F);
        combination->getChild(0)->setProperty(
            Parameter(new PARI::CParameter(static_cast<uint16_t>(SEW_BREAK_AT_END), new PARI::CVariant(1))));
        load(combination);
        // The walk starts before the origin action, so the first pass is counted in full, like the
        // later ones.
        ASSERT_TRUE(processor_->rewind(0, 0, -1));
        double fed = 0.0;
        bool broke = false;
        // The limit only stops a walk that never breaks; the longest case, eight passes of two
        // stitches, should end well before it.
        for (int32_t i = 0; i < 200 && !broke; ++i) {
            RcCommandPtr command = processor_->getNextSplitCommand(false);
            ASSERT_FALSE(command.isNull());
            fed += command->getMyFFY();
            broke = command->getMyBreakCode() == 1;
        }
        EXPECT_TRUE(broke);
        // The feeds are summed as they come from the commands, so the comparison allows for
        // rounding. A missing or extra pass would be off by 0.8.
        EXPECT_NEAR(0.8 * c.passes, fed, 1e-3);
    }
}

// The machine's defaults: kA as control input, kB as state output.
class Defaults : public IMachineDefaultFactory {
public:
    // Clears the set first, so the answer holds this factory's key alone, whatever the caller
    // passed in.
    void getControlInputKeys(PARI::CParamIdKeySet& keys) override {
        keys.clear();
        keys.insert(kA);
    }
    void getStateOutputKeys(PARI::CParamIdKeySet& keys) override {
        keys.clear();
        keys.insert(kB);
    }
    // Answers with a link only for the id listed in the keys and with null for any other. The same
    // link is handed out each time, which lets the test compare parameters by address.
    MMU::CRcPtr<IOperand> getControlInput(int32_t id) override { return id == kA ? input : nullptr; }
    MMU::CRcPtr<IOperand> getStateOutput(int32_t id) override { return id == kB ? output : nullptr; }
    void setDefaults(const PARI::CReadParamSet&, const PARI::CReadParamSet&) override {}
    void initialize() override {}
    AElement::COperandPtr input = link(longParameter(kA, 0));
    AElement::COperandPtr output = link(longParameter(kB, 0));
};

TEST_F(ParameterTest, SettingUpTakesTheMachineDefaultsAndTellsTheirScopes) {
    Defaults defaults;
    // kB is a control input put in by hand, while the defaults offer it only as a state output.
    // Taking the defaults must therefore remove it from one side and add it to the other.
    processor_->addControlInput(kB, link(longParameter(kB, 0)));
    // Asked before: the answers kept then give way to the defaults.
    EXPECT_FALSE(processor_->getControlInputParameter(kB).isNull());
    EXPECT_TRUE(processor_->getControlInputParameter(kA).isNull());
    EXPECT_TRUE(processor_->getStateOutputParameter(kB).isNull());
    processor_->setMachineDefaultFactory(&defaults);
    // True asks for the machine defaults; the setUp(false) further down keeps the inputs that are
    // already there.
    processor_->setUp(true);
    EXPECT_TRUE(processor_->isTemporaryBreakObserved());
    // Compared by address: the processor must hold the factory's own parameter and not a copy with
    // equal values.
    EXPECT_EQ(defaults.input->getParameter().get(), processor_->getProcessorControlInputParameter(kA).get());
    EXPECT_TRUE(processor_->getProcessorControlInputParameter(kB).isNull());
    EXPECT_EQ(defaults.input->getParameter().get(), processor_->getControlInputParameter(kA).get());
    // This question was answered with a parameter before setting up. If the earlier answer were
    // still kept, the removed input would come back here.
    EXPECT_TRUE(processor_->getControlInputParameter(kB).isNull());
    EXPECT_EQ(defaults.output->getParameter().get(), processor_->getStateOutputParameter(kB).get());
    // The factory does not list this output, so the processor provides it itself.
    EXPECT_FALSE(processor_->getProcessorStateOutputParameter(SEW_RANGE_SEWABLE).isNull());
    // The scope of the input that was removed is left, and that of the new default entered.
    EXPECT_EQ((std::vector<std::string>{"exit 451", "enter 450"}), inputs_.take());
    EXPECT_EQ((std::vector<std::string>{"enter 451"}), outputs_.take());

    PARI::CParamIdKeySet keys;
    processor_->acquireProcessorStateOutputKeys(keys);
    EXPECT_TRUE(keys.contains(kB));
    EXPECT_TRUE(keys.contains(SEW_SNAPSHOT_MODE));
    processor_->setUp(false);
    // Nothing is replaced this time, so the same input is left and entered again.
    EXPECT_EQ((std::vector<std::string>{"exit 450", "enter 450"}), inputs_.take());
}

TEST_F(ParameterTest, TheXRangeLinksPublishTheSewableRange) {
    // The sewable range is the overlap of these two: the higher minimum, -2 over -4.5, and the
    // lower maximum, 3 under 4.5.
    Parameter machine = floatParameter(SEW_MACHINE_RANGE_X, 0.0F, -4.5F, 4.5F);
    Parameter restricted = floatParameter(SEW_RESTRICTED_RANGE_X, 0.0F, -2.0F, 3.0F);
    processor_->addControlInput(SEW_MACHINE_RANGE_X, link(machine));
    processor_->addControlInput(SEW_RESTRICTED_RANGE_X, link(restricted));
    Recorder sewable({SEW_RANGE_SEWABLE});
    processor_->addStateOutputObserver(&sewable);
    load(tree({{2}}));
    Parameter range = processor_->getProcessorStateOutputParameter(SEW_RANGE_SEWABLE);
    ASSERT_FALSE(range.isNull());
    EXPECT_DOUBLE_EQ(-2.0, range->getMinValue()->asDouble());
    EXPECT_DOUBLE_EQ(3.0, range->getMaxValue()->asDouble());
    EXPECT_EQ((std::vector<std::string>{"enter 229", "range 229"}), sewable.take());

    // The restricted range's link tells the processor, which narrows the range again.
    EXPECT_TRUE(processor_->setControlInputRange(floatParameter(SEW_RESTRICTED_RANGE_X, 0.0F, -1.0F, 5.0F), false, true,
                                                 false));
    EXPECT_DOUBLE_EQ(-1.0, range->getMinValue()->asDouble());
    EXPECT_DOUBLE_EQ(4.5, range->getMaxValue()->asDouble());
    EXPECT_EQ((std::vector<std::string>{"range 229"}), sewable.take());
    // Any other link is a value change for the control-input observers.
    processor_->notifyControlLinkChanged(kA);
    EXPECT_EQ((std::vector<std::string>{"value 450"}), inputs_.take());
}

}  // namespace processorparametertest

}  // namespace usp_tests
