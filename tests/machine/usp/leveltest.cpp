/*
 * Exercises the sewing element tree from its smallest part upwards: actions, combinations with
 * their repeat counts and control links, pattern references, the packed tree and the plain
 * rectangle arithmetic. Most tests build a small tree from the test segments and patterns, set
 * parameters on it, run setupIfNeeded() and then read the links that the set-up created. Changes
 * travel the other way: a test writes a TEMP value into a linked parameter, calls notify() on the
 * link and looks at what the combination did or told its notifier. The error manager and the
 * element factory are singletons, so ErrorLog hooks itself in and out by its lifetime and the
 * fixture registers its creators before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pari/cvariant.h"
#include "seri/istreamer.h"
#include "support/tracecapture.h"
#include "testlevels.h"
#include "usp/caction.h"
#include "usp/ccombination.h"
#include "usp/ccontrollink.h"
#include "usp/celementfactory.h"
#include "usp/celementtreepacker.h"
#include "usp/cerrormanager.h"
#include "usp/cpatternreference.h"
#include "usp/cusprect.h"
#include "usp/iparameternotifier.h"
#include "usp/irepeatcondition.h"
#include "usp/uspparamids.h"

namespace usp_tests {

using namespace USP;
using ElementPtr = MMU::CRcPtr<AElement>;
using OperandPtr = MMU::CRcPtr<IOperand>;
using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;

namespace {

// The errors reported while it lives, as "code info".
class ErrorLog : public IErrorHandler {
public:
    // The handler slot is shared by the whole process, so only one log should live at a time: a
    // second one takes over the reports of the first, and whichever is destroyed first leaves no
    // handler at all.
    ErrorLog() {
        CErrorManager::getInstance()->setErrorHandler(this);
        CElementFactory::getInstance()->setErrorManager(CErrorManager::getInstance());
    }
    ~ErrorLog() override {
        CErrorManager::getInstance()->setErrorHandler(nullptr);
        CElementFactory::getInstance()->setErrorManager(nullptr);
    }
    // The other error overloads end here, so the tests can compare one list in order of arrival.
    // Code 34 with "Action" becomes "34 Action"; a report without text keeps the blank after its
    // number. The text must not be null, since it is appended to a std::string.
    void handleError(int32_t code, const char* info) override { errors.push_back(std::to_string(code) + " " + info); }
    // The middle number is dropped, so a report with it and one without it look the same in the
    // list.
    void handleError(int32_t code, int32_t, const char* info) override { handleError(code, info); }
    void handleError(int32_t code, int32_t) override { handleError(code, ""); }
    void handleError(int32_t code, const MMU::CRcPtr<PARI::CParameter>&) override { handleError(code, ""); }
    void handleError(int32_t code) override { handleError(code, ""); }
    // Warnings are swallowed, so a test that compares the list is not disturbed by them.
    void handleWarning(int32_t, const char*) override {}
    void handleWarning(int32_t, int32_t, const char*) override {}
    void handleWarning(int32_t, int32_t) override {}
    void handleWarning(int32_t, const MMU::CRcPtr<PARI::CParameter>&) override {}
    void handleWarning(int32_t) override {}
    std::vector<std::string> errors;
};

// The generator's notifier: the TEMP values handed over and the ids announced.
class Notifier : public IParameterNotifier {
public:
    void changeRange(const CParameterPtr&, bool, bool, int32_t, int32_t, int32_t) override {}
    bool setControlLinkValue(const CParameterPtr&, bool, bool, int32_t, int32_t, int32_t, int32_t) override {
        return false;
    }
    // Stores the number and not the parameter, so a later write to the same parameter cannot
    // change what was recorded. A call for a single pattern, with an index other than -1, fails
    // the running test from in here.
    void changeParameter(const CParameterPtr& parameter, bool, bool, int32_t pattern, int32_t, int32_t) override {
        EXPECT_EQ(-1, pattern);
        changed.push_back(parameter->getValue(PARI::CParameter::TEMP, true)->asLong());
    }
    void notifyValueChanged(int32_t id) override { announced.push_back(id); }
    std::vector<int32_t> changed;
    std::vector<int32_t> announced;
};

// Registers the creators by class name before each test, because the factory outlives a single
// test and one of them replaces the "Pattern" creator. Reading a stream depends on this: an
// "Action" child can only be rebuilt if its name is known to the factory.
class Level : public ::testing::Test {
protected:
    void SetUp() override {
        usptest::registerTestLevels();
        using F = CElementFactory;
        F::registerCreator("Action", [](F&) -> SERI::IComplexType* { return new CAction(0.0F, 0.0F, false); });
        F::registerCreator("Combination", [](F&) -> SERI::IComplexType* { return new CCombination(0.0F, 0.0F); });
        F::registerCreator("PatternReference", [](F&) -> SERI::IComplexType* {
            auto* reference = new CPatternReference();
            // Without a factory resolve() answers null, so a reference made while reading a stream
            // has to get one here.
            reference->setElementFactory(F::getInstance());
            return reference;
        });
    }
};

// The parameter must not be null; callers that are unsure check it first.
int32_t tempLong(const ParameterPtr& parameter) { return parameter->getValue(PARI::CParameter::TEMP, true)->asLong(); }

// Passes a missing link on as a null parameter, so the caller can assert on the result instead of
// dereferencing a null link.
ParameterPtr linkedParameter(const OperandPtr& link) { return link.isNull() ? ParameterPtr() : link->getParameter(); }

// A combination of the given patterns (test patterns), counted.
MMU::CRcPtr<CCombination> combinationOf(int32_t patterns) {
    MMU::CRcPtr<CCombination> combination(new CCombination(0.0F, 0.0F));
    // The titles count from zero, P0, P1 and so on, which lets a test recognise the patterns after
    // their order has changed. With zero patterns the result is the childless combination that
    // checkStructure() rejects.
    for (int32_t i = 0; i < patterns; ++i) combination->addChild(new usptest::TPattern("P" + std::to_string(i)));
    return combination;
}

// A combination with repeat count (TEMP count, DEFAULT 1, max 99), set up.
MMU::CRcPtr<CCombination> repeatedCombination(int32_t count) {
    MMU::CRcPtr<CCombination> combination = combinationOf(1);
    combination->setProperty(usptest::makeLongParameter(SEW_COMBINATION_REPEAT_COUNT, 1, 0, 99));
    // Has to come before the set-up, which takes the starting remainder from the TEMP value: with
    // a count of 4 the remainder starts at 4, although the default is 1.
    combination->getProperty(SEW_COMBINATION_REPEAT_COUNT)->setTempLong(count);
    // An ASSERT would not compile here, as it returns without a value; after a failure the
    // combination is still handed back and the test goes on.
    EXPECT_TRUE(combination->setupIfNeeded(true));
    return combination;
}

}  // namespace

// Sends an action through XML and binary streams and then copies it, to pin down which of its
// values survive each way.
TEST_F(Level, AnActionStreamsItsPointAndKeepsItsTitleApart) {
    // Actions travel inside their segment.
    ElementPtr segment(new usptest::TSegment("S"));
    auto* action = new CAction(1.5F, -2.0F, true);
    segment->addChild(action);
    action->setProperty(usptest::makeParameter(SEW_BALANCE_Y, 0.5F, 0.0F, 1.0F));
    std::string xml = usptest::toXml(*segment);
    EXPECT_EQ(std::string::npos, xml.find("FFX")) << "left out at its default";
    std::string withFfx = xml;
    // The last closing element tag belongs to the action, the segment's only child, so the added
    // value lands inside the action and not in the segment.
    withFfx.insert(withFfx.rfind("</Element>"), "<FFX>2.5</FFX>\n");
    // The first pass reads the stream with the extra value and expects 2.5, the second reads the
    // untouched one and expects 0.0; the comparison with xml below tells the passes apart.
    for (const std::string& text : {withFfx, xml}) {
        ElementPtr read(new usptest::TSegment());
        ASSERT_EQ(SERI::IStreamer::eGood, usptest::fromXml(text, *read));
        ASSERT_EQ(1, read->getChildCount());
        AElement* point = read->getChild(0);
        EXPECT_STREQ("Action", point->getClassName());
        EXPECT_EQ(text == xml ? 0.0 : 2.5, point->getFFX()) << "a stream without FFX leaves the default";
        // 1.5 and -2.0 have exact binary forms, so comparing for equality is sound even where a
        // float meets a double.
        EXPECT_EQ(1.5, point->getX());
        EXPECT_EQ(-2.0, point->getY());
        EXPECT_FALSE(point->getProperty(SEW_BALANCE_Y).isNull());
    }
    ElementPtr binary(new usptest::TSegment());
    ASSERT_EQ(SERI::IStreamer::eGood, usptest::fromBinary(usptest::toBinary(*segment), *binary));
    EXPECT_EQ(-2.0, binary->getChild(0)->getY());

    action->setTitle("point");
    // The two overloads answer differently: the one without an argument gives a fixed text, while
    // the one with a string gives the title that was set.
    EXPECT_STREQ("action (const title)", action->getTitle());
    std::string title;
    EXPECT_EQ("point", action->getTitle(title));
    EXPECT_EQ(AElement::ACTION, action->getType());
    EXPECT_EQ(0, action->getRepeatCount());
    EXPECT_EQ(0, action->getRepeatCountRemainder());
    EXPECT_FALSE(action->isMirroredVertical(true));
    EXPECT_FALSE(CAction(0.0F, 0.0F, false).isMirroredVertical(true)) << "no owner";
    EXPECT_TRUE(action->getActionFlag());

    // The copy takes over the position and the properties, but starts without the action flag, the
    // title and an owner, so it can be put into another tree.
    ElementPtr copy(action->makeDeepCopy());
    EXPECT_FALSE(copy->getActionFlag());
    EXPECT_EQ("", copy->getTitle(title));
    EXPECT_EQ(1.5, copy->getX());
    EXPECT_EQ(-2.0, copy->getY());
    EXPECT_EQ(nullptr, copy->getOwner());
    EXPECT_FALSE(copy->getProperty(SEW_BALANCE_Y).isNull());
}

TEST_F(Level, AnActionLinksOnlyTheBalanceFlagsItHolds) {
    ErrorLog log;
    MMU::CRcPtr<CAction> action(new CAction(0.0F, 0.0F, false));
    // Before the first set-up the check fails and reports error 34; the same call passes once the
    // set-up has run.
    EXPECT_FALSE(action->checkProcessed());
    EXPECT_EQ((std::vector<std::string>{"34 Action"}), log.errors);
    EXPECT_TRUE(action->setupIfNeeded(true));
    EXPECT_TRUE(action->getStateOutputs().empty());
    EXPECT_TRUE(action->checkProcessed());

    // The flag is added after a set-up has already run, so the next set-up has to pick it up
    // without a tear-down in between.
    action->setProperty(ParameterPtr(new PARI::CParameter(SEW_ACTION_HAS_TO_BE_X_BALANCED, new PARI::CVariant(true))));
    EXPECT_TRUE(action->setupIfNeeded(true));
    ASSERT_EQ(1u, action->getStateOutputs().size());
    EXPECT_EQ(SEW_ACTION_HAS_TO_BE_X_BALANCED, action->getStateOutputs()[0].first);
    // The boolean flag is read through the link as a number, true giving 1.0. Starting from 0.0
    // makes a read that writes nothing fail.
    EXPECT_EQ(1.0, [&] {
        double value = 0.0;
        action->getStateOutput(SEW_ACTION_HAS_TO_BE_X_BALANCED)->getValue(value);
        return value;
    }());
    EXPECT_TRUE(action->teardownAll());
    EXPECT_TRUE(action->getStateOutputs().empty());
}

// Covers the structure checks and the order of their reports; the log is compared once at the end,
// so adding a failing call in between shifts the expected list.
TEST_F(Level, ACombinationChecksItsStructure) {
    ErrorLog log;
    MMU::CRcPtr<CCombination> empty(new CCombination(0.0F, 0.0F));
    EXPECT_STREQ("(combination)", empty->getTitle());
    EXPECT_EQ(AElement::COMBINATION, empty->getType());
    EXPECT_EQ(0, empty->getObjectId());
    EXPECT_EQ(0, empty->getVersion());
    // With no child the structure check fails, and so does the set-up, which reports the same
    // error 11 again. The processed check then adds error 34.
    EXPECT_FALSE(empty->checkStructure());
    EXPECT_FALSE(empty->setupIfNeeded(true));
    EXPECT_FALSE(empty->checkProcessed());

    auto inCombinationMode = [](CCombination& combination) {
        ParameterPtr mode(new PARI::CParameter(SEW_MODE_IS_COMBINATION, new PARI::CVariant(true)));
        // The mode is passed in as a linked input, as if from outside, and not as a property of
        // the combination.
        combination.setLinkedControlInputs({{SEW_MODE_IS_COMBINATION, OperandPtr(new CControlLink(mode))}});
    };
    MMU::CRcPtr<CCombination> buttonhole = combinationOf(2);
    inCombinationMode(*buttonhole);
    EXPECT_TRUE(buttonhole->checkStructure()) << "combination mode alone";
    // The active stitch counter and the combination mode exclude each other: either the first
    // check passes with the mode alone, or this one fails with error 29.
    buttonhole->setProperty(ParameterPtr(new PARI::CParameter(SEW_STITCH_COUNTER_IS_ACTIVE, new PARI::CVariant(true))));
    EXPECT_FALSE(buttonhole->checkStructure());

    MMU::CRcPtr<CCombination> released = combinationOf(1);
    released->setProperty(
        ParameterPtr(new PARI::CParameter(SEW_COMBINATION_RELEASE_INFO, new PARI::CVariant("draft"))));
    // The release text is reported as error 58 but does not make the check fail, so a true result
    // does not mean an empty log.
    EXPECT_TRUE(released->checkStructure());
    EXPECT_EQ((std::vector<std::string>{"11 Combination", "11 Combination", "34 Combination",
                                        "29 ButtonholeMode in CombinationMode", "58 draft"}),
              log.errors);
}

// Counts a repeat count of 4 down step by step. The remainder takes its default and maximum from
// the count parameter, but its minimum is 0.
TEST_F(Level, TheRepeatCountGetsARemainderThatCountsDown) {
    MMU::CRcPtr<CCombination> combination = repeatedCombination(4);
    ParameterPtr remainder = linkedParameter(combination->getStateOutput(SEW_COMBINATION_REPEAT_REMAINDER));
    ASSERT_FALSE(remainder.isNull());
    EXPECT_EQ(4, tempLong(remainder));
    EXPECT_EQ(1, remainder->getValue(PARI::CParameter::DEFAULT, false)->asLong());
    EXPECT_EQ(0, remainder->getMinValue()->asLong());
    EXPECT_EQ(99, remainder->getMaxValue()->asLong());
    EXPECT_TRUE(combination->getProperty(SEW_COMBINATION_REPEAT_REMAINDER).isNull()) << "not added to the set";
    MMU::CRcPtr<IRepeatCondition> condition = combination->getMyRepeatCondition();
    ASSERT_FALSE(condition.isNull());
    EXPECT_STREQ("PARI::SEW_COMBINATION_REPEAT_REMAINDER", condition->getName());
    Notifier notifier;
    combination->setProcessorCallback(&notifier);
    // Starting from 4, three updates leave 3, 2 and 1. At 1 the last pass is under way, so nothing
    // is pending any more, while the combination still counts as repeatable. Each update announces
    // the remainder's id once.
    for (int32_t expected : {3, 2, 1}) {
        EXPECT_FALSE(condition->isFulfilled());
        EXPECT_TRUE(combination->updateRepeatCondition());
        EXPECT_EQ(expected, tempLong(remainder));
    }
    EXPECT_TRUE(combination->isRepeatable());
    EXPECT_FALSE(combination->isRepeatPending());
    EXPECT_EQ((std::vector<int32_t>{SEW_COMBINATION_REPEAT_REMAINDER, SEW_COMBINATION_REPEAT_REMAINDER,
                                    SEW_COMBINATION_REPEAT_REMAINDER}),
              notifier.announced);

    // Without a count: no links, no condition, sewn once.
    MMU::CRcPtr<CCombination> once = combinationOf(1);
    EXPECT_TRUE(once->setupIfNeeded(true));
    EXPECT_TRUE(once->getControlInput(SEW_COMBINATION_REPEAT_COUNT).isNull());
    EXPECT_TRUE(once->getStateOutput(SEW_COMBINATION_REPEAT_REMAINDER).isNull());
    EXPECT_FALSE(once->isRepeatable());
    EXPECT_EQ(1, once->getRepeatCount());
    EXPECT_EQ(0, once->getRepeatCountRemainder());
}

// Changes the count in the middle of a run. The passes already done are the old count less the
// remainder, and they are taken off the new count.
TEST_F(Level, AChangedRepeatCountMovesTheRemainder) {
    struct Case {
        int32_t newCount;
        int32_t published;
    };
    // With count 5 and remainder 3, two passes are done. A count of 8 leaves 8 - 2 = 6 and an
    // unchanged 5 leaves 3. A count of 2 would leave 0, which means without end, so 1 is published
    // instead; only a count of 0 publishes 0.
    for (const Case& c : {Case{8, 6}, Case{2, 1}, Case{0, 0}, Case{5, 3}}) {
        MMU::CRcPtr<CCombination> combination = repeatedCombination(5);
        Notifier notifier;
        combination->setProcessorCallback(&notifier);
        ParameterPtr remainder = linkedParameter(combination->getStateOutput(SEW_COMBINATION_REPEAT_REMAINDER));
        remainder->setTempLong(3);
        OperandPtr count = combination->getControlInput(SEW_COMBINATION_REPEAT_COUNT);
        // The value is written before notify(), because the combination works from what the linked
        // parameter holds at that moment.
        count->getParameter()->setTempLong(c.newCount);
        count->notify();
        EXPECT_EQ((std::vector<int32_t>{c.published}), notifier.changed) << c.newCount;
        EXPECT_EQ((std::vector<int32_t>{SEW_COMBINATION_REPEAT_REMAINDER}), notifier.announced);
        EXPECT_EQ(3, tempLong(remainder)) << "the generator writes it";
        // The next change is measured from this count.
        count->notify();
        // The remainder is still 3, but the count to measure from is now the new one. For 8 that
        // makes 5 passes done and 8 - 5 = 3 left; for 2 the remainder is held down to the count,
        // giving 2.
        EXPECT_EQ(std::min(3, c.newCount), notifier.changed.back()) << c.newCount;
    }
    // Without a generator the combination keeps the remainder itself.
    MMU::CRcPtr<CCombination> alone = repeatedCombination(5);
    OperandPtr count = alone->getControlInput(SEW_COMBINATION_REPEAT_COUNT);
    // Here no pass is done yet, as the remainder equals the count of 5, so a count of 7 moves it
    // to 7.
    count->getParameter()->setTempLong(7);
    count->notify();
    EXPECT_EQ(7, tempLong(linkedParameter(alone->getStateOutput(SEW_COMBINATION_REPEAT_REMAINDER))));
}

TEST_F(Level, RepeatCountsAndRemaindersOfZeroMeanWithoutEnd) {
    struct Case {
        int32_t count;
        int32_t remainder;
        int32_t answeredCount;
        int32_t answeredRemainder;
    };
    // A remainder of 0 is answered as 9999 only when the count is 0 too. With a count of 3 it
    // stays 0, meaning that the run is used up.
    for (const Case& c : {Case{0, 0, 9999, 9999}, Case{3, 0, 3, 0}, Case{3, 2, 3, 2}}) {
        MMU::CRcPtr<CCombination> combination = repeatedCombination(c.count);
        linkedParameter(combination->getStateOutput(SEW_COMBINATION_REPEAT_REMAINDER))->setTempLong(c.remainder);
        EXPECT_EQ(c.answeredCount, combination->getRepeatCount()) << c.count;
        EXPECT_EQ(c.answeredRemainder, combination->getRepeatCountRemainder()) << c.count << " " << c.remainder;
    }
}

// Follows the links through set-up, a repeated baseline set-up and tear-down, checking which are
// created, reused and removed.
TEST_F(Level, SetupAndTeardownOfTheCombinationLinks) {
    MMU::CRcPtr<CCombination> combination = combinationOf(2);
    for (int32_t id : {SEW_SELECTED_PATTERN_INDEX, SEW_COMBINATION_MIRROR_VERTICAL, SEW_LENGTH_CONTROL_MODE,
                       TQX_PRESSER_FOOT_RECOMMENDATION, SEW_COMBINATION_THREAD_TENSION_OFFSET})
        combination->setProperty(usptest::makeLongParameter(id, 0, 0, 10));
    // This one becomes a state output and not a control input, which is why it is absent from the
    // expected inputs below.
    combination->setProperty(usptest::makeLongParameter(TQX_NEEDLE_RECOMMENDATION, 1, 0, 10));
    // Created without a value on purpose: the set-up still succeeds, writes a trace line and
    // provides a link that reads 0.0.
    combination->setProperty(ParameterPtr(new PARI::CParameter(SEW_PATTERN_SIBLING_INDEX)));
    combination->setProperty(usptest::makeLongParameter(SEW_COMBINATION_REPEAT_COUNT, 2, 0, 9));
    // The baseline follows the largest descender among the patterns: 1.5 from this child at first,
    // then 2.5 once the other child is raised above it. The cast holds because combinationOf()
    // adds nothing but test patterns.
    static_cast<usptest::TPattern*>(combination->getChild(1))->descender = 1.5;
    // Has to exist before the set-up, or the trace line about the missing default would be missed.
    testsupport::TraceCapture trace;
    ASSERT_TRUE(combination->setupIfNeeded(true));
    EXPECT_TRUE(trace.contains("(combination):  Property  SEW_PATTERN_SIBLING_INDEX  has no default value!!!"));
    std::vector<int32_t> inputs;
    for (const auto& link : combination->getControlInputs()) inputs.push_back(link.first);
    // Both lists are sorted, so the comparison does not depend on the order in which the links are
    // stored.
    std::sort(inputs.begin(), inputs.end());
    std::vector<int32_t> expected = {SEW_COMBINATION_MIRROR_VERTICAL, SEW_COMBINATION_THREAD_TENSION_OFFSET,
                                     SEW_SELECTED_PATTERN_INDEX,      SEW_PATTERN_SIBLING_INDEX,
                                     SEW_LENGTH_CONTROL_MODE,         TQX_PRESSER_FOOT_RECOMMENDATION,
                                     SEW_COMBINATION_REPEAT_COUNT,    SEW_COMBINATION_OVERALL_WIDTH,
                                     SEW_COMBINATION_OVERALL_LENGTH};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, inputs);
    EXPECT_EQ(0.0, [&] {
        // Starts at -1.0 so that a read which leaves the variable alone cannot pass for 0.0.
        double value = -1.0;
        combination->getControlInput(SEW_PATTERN_SIBLING_INDEX)->getValue(value);
        return value;
    }()) << "linked to a stand-in with a value";
    OperandPtr baseline = combination->getStateOutput(SEW_BASELINE_POSITION);
    ASSERT_FALSE(baseline.isNull());
    EXPECT_EQ(1.5, baseline->getParameter()->getValue(PARI::CParameter::TEMP, true)->asDouble());
    EXPECT_FALSE(combination->getStateOutput(TQX_NEEDLE_RECOMMENDATION).isNull());
    EXPECT_FALSE(combination->getStateOutput(SEW_PATTERN_HAS_USER_SETTINGS).isNull());
    // Visible from every element of the tree.
    EXPECT_FALSE(combination->getChild(0)->findControlInput(TQX_PRESSER_FOOT_RECOMMENDATION).isNull());

    // A second set-up without tear-down hands the new baseline to the same link.
    static_cast<usptest::TPattern*>(combination->getChild(0))->descender = 2.5;
    ASSERT_TRUE(combination->setupBaseline());
    // The link must stay the same object, since whoever already holds it would otherwise keep
    // reading the old baseline.
    EXPECT_EQ(baseline.get(), combination->getStateOutput(SEW_BASELINE_POSITION).get());
    EXPECT_EQ(2.5, baseline->getParameter()->getValue(PARI::CParameter::TEMP, true)->asDouble());

    EXPECT_TRUE(combination->teardownAll());
    inputs.clear();
    for (const auto& link : combination->getControlInputs()) inputs.push_back(link.first);
    std::sort(inputs.begin(), inputs.end());
    // The overall length and width were never set as properties here, and they are the only inputs
    // that outlast the tear-down.
    EXPECT_EQ((std::vector<int32_t>{SEW_COMBINATION_OVERALL_LENGTH, SEW_COMBINATION_OVERALL_WIDTH}), inputs);
    EXPECT_TRUE(combination->getStateOutputs().empty());
    EXPECT_FALSE(combination->isRepeatable());
    ASSERT_TRUE(combination->setupBaseline());
    // The old link is still held by this test, so its address cannot be given to the new one and
    // the comparison really shows a fresh link.
    EXPECT_NE(baseline.get(), combination->getStateOutput(SEW_BASELINE_POSITION).get());
}

TEST_F(Level, LinkedOperandsReachTheWholeTreeBehindTheCombinationsOwn) {
    MMU::CRcPtr<CCombination> combination = combinationOf(1);
    ParameterPtr linked = usptest::makeLongParameter(SEW_MAX_SPEED, 100, 0, 1000);
    ParameterPtr own = usptest::makeLongParameter(SEW_MAX_SPEED, 200, 0, 1000);
    // The keys are out of order and differ from the parameter's own id, so the sorted answer 2,
    // 17, 30 shows that the map's keys count and not the ids of the linked parameters.
    CCombination::CLinkMap links = {{30, OperandPtr(new CControlLink(linked))},
                                    {2, OperandPtr(new CControlLink(linked))},
                                    {17, OperandPtr(new CControlLink(linked))}};
    combination->setLinkedControlInputs(links);
    PARI::CParamIdKeySet keys;
    // Asked of the pattern, not of the combination, to show that the lookup climbs from a child to
    // its owner.
    combination->getChild(0)->getCombinationControlInputKeys(keys);
    std::vector<int32_t> ids;
    keys.toVector(ids);
    EXPECT_EQ((std::vector<int32_t>{2, 17, 30}), ids);
    EXPECT_EQ(linked.get(), combination->getChild(0)->findControlInput(17)->getParameter().get());
    // The same key now exists twice, once linked and once the combination's own. Comparing the
    // parameter pointers shows that its own comes first.
    combination->addControlInput(17, OperandPtr(new CControlLink(own)));
    EXPECT_EQ(own.get(), combination->getControlInput(17)->getParameter().get());
    combination->setLinkedStateOutputs({{5, OperandPtr(new CControlLink(linked))}});
    EXPECT_FALSE(combination->getChild(0)->findStateOutput(5).isNull());
}

TEST_F(Level, MirroringCopyingAndTheOffset) {
    MMU::CRcPtr<CCombination> combination = combinationOf(3);
    combination->setObjectId(17);
    combination->setTitle("C");
    combination->setProperty(usptest::makeParameter(SEW_COMBINATION_OFFSET_X, 0.0F, -10.0F, 10.0F));
    combination->getProperty(SEW_COMBINATION_OFFSET_X)->setTempFloat(1.5F);
    combination->setProperty(
        ParameterPtr(new PARI::CParameter(SEW_COMBINATION_MIRROR_HORIZONTAL, new PARI::CVariant(false))));
    ASSERT_TRUE(combination->setupIfNeeded(true));
    OperandPtr mirror = combination->getControlInput(SEW_COMBINATION_MIRROR_HORIZONTAL);
    mirror->getParameter()->setTempBool(true);
    // A change of the horizontal mirror turns the sign of the offset, 1.5 to -1.5, and inverts
    // each pattern once.
    mirror->notify();
    EXPECT_EQ(-1.5F,
              combination->getProperty(SEW_COMBINATION_OFFSET_X)->getValue(PARI::CParameter::TEMP, true)->asFloat());
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(1, static_cast<usptest::TPattern*>(combination->getChild(i))->inversions);

    // Reverses the order of the patterns as well as mirroring them: P0, P1, P2 becomes P2, P1, P0,
    // so child 0 is now the former last one.
    combination->mirrorVertical(true, true, 1.0, 2.0);
    EXPECT_STREQ("P2", combination->getChild(0)->getTitle());
    EXPECT_STREQ("P0", combination->getChild(2)->getTitle());
    EXPECT_EQ(1, static_cast<usptest::TPattern*>(combination->getChild(0))->mirrorings);

    ElementPtr copy(combination->makeDeepCopy());
    EXPECT_EQ(17, copy->getObjectId());
    EXPECT_STREQ("C", copy->getTitle());
    EXPECT_EQ(3, copy->getChildCount());
    EXPECT_EQ(0, copy->getVersion());
    EXPECT_FALSE(copy->getProperty(SEW_COMBINATION_OFFSET_X).isNull());
    // Properties are copied but links are not, so a copy needs a set-up of its own before its
    // inputs can be used.
    EXPECT_TRUE(copy->getControlInput(SEW_COMBINATION_MIRROR_HORIZONTAL).isNull());
}

TEST_F(Level, CombinationsComeFromTheirPoolAndThenTheHeap) {
    std::vector<MMU::CRcPtr<CCombination>> alive;
    // All forty are held at once, so none can give its storage back for the next, and the one at
    // index 32 has to be as usable as the first.
    for (int32_t i = 0; i < 40; ++i) alive.emplace_back(new CCombination(0.0F, 0.0F));
    alive[32]->setTitle("33rd");
    EXPECT_STREQ("33rd", alive[32]->getTitle());
}

TEST_F(Level, APatternReferenceTakesOnlyPatterns) {
    CPatternReference reference;
    EXPECT_EQ(nullptr, reference.getReferencedObject());
    ElementPtr pattern(new usptest::TPattern("P"));
    pattern->setObjectId(17);
    reference.setReferencedObject(pattern.get());
    EXPECT_EQ(pattern.get(), reference.getReferencedObject());
    // The stream carries the object id of the referenced pattern.
    EXPECT_NE(std::string::npos, usptest::toXml(reference).find("17")) << usptest::toXml(reference);
    EXPECT_EQ(nullptr, reference.resolve()) << "no element factory";
    reference.setElementFactory(CElementFactory::getInstance());
    // Each call makes a new element. Both are held at the same time, so differing addresses prove
    // two objects; a failed cast would give null and be caught by the assertion.
    ElementPtr first(dynamic_cast<AElement*>(reference.resolve()));
    ElementPtr second(dynamic_cast<AElement*>(reference.resolve()));
    ASSERT_FALSE(first.isNull());
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(AElement::PATTERN, first->getType());
    EXPECT_EQ(0, first->getChildCount());

    testsupport::TraceCapture trace;
    ElementPtr segment(new usptest::TSegment("S"));
    reference.setReferencedObject(segment.get());
    // A refused object also clears the pattern that was set before; the reference does not fall
    // back to it.
    EXPECT_EQ(nullptr, reference.getReferencedObject());
    EXPECT_TRUE(trace.contains("CPatternReference refused an object of class Segment"));
}

TEST_F(Level, AVersionTwoTreeWhoseReferenceIsNoPatternIsRefused) {
    ElementPtr tree = usptest::buildTree(2, 1, 1);
    CElementTreePacker packer;
    packer.setElementFactory(CElementFactory::getInstance());
    packer.setCombination(tree);
    packer.setVersion(2);
    // Comes after the combination and the version are set, and before the packer is written, so
    // that the stream holds references in place of the patterns.
    packer.makePatternReferences();
    const std::string stored = usptest::toXml(packer);
    using F = CElementFactory;
    // Swapped only after the tree is stored: the stream is sound, but resolving its references
    // while reading now yields segments.
    F::registerCreator("Pattern", [](F&) -> SERI::IComplexType* { return new usptest::TSegment("not a pattern"); });
    testsupport::TraceCapture trace;
    CElementTreePacker back;
    back.setElementFactory(CElementFactory::getInstance());
    EXPECT_NE(SERI::IStreamer::eGood, usptest::fromXml(stored, back));
    // A refusal leaves no partly read tree behind.
    EXPECT_TRUE(back.getCombination().isNull());
    EXPECT_TRUE(trace.contains("CPatternReference refused"));
}

TEST(UspRect, NormalisingOperationsAndGrowing) {
    auto sides = [](const CUspRect& r) {
        // The order is left, bottom, right, top, the same as in the four-number constructor.
        return std::vector<float>{r.getLeft(), r.getBottom(), r.getRight(), r.getTop()};
    };
    using V = std::vector<float>;
    EXPECT_EQ((V{1, 2, 3, 4}), sides(CUspRect(CUspPoint(3, 4), CUspPoint(1, 2))));
    EXPECT_EQ((V{0, 0, 0, 0}), sides(CUspRect()));
    CUspRect r(0, 0, 2, 2);
    r.setLeft(5);
    EXPECT_EQ((V{5, 0, 2, 2}), sides(r)) << "setters do not normalise";
    EXPECT_EQ(-3.0F, r.getWidth());
    // Swaps left and right because 5 is greater than 2; bottom and top are in order already and
    // stay.
    r.normalize();
    EXPECT_EQ((V{2, 0, 5, 2}), sides(r));
    // The edges belong to the rectangle: these two points are corners of 2, 0, 5, 2 and lie
    // inside, while 5.01 is just past the right edge.
    EXPECT_TRUE(r.contains(CUspPoint(2, 2)));
    EXPECT_TRUE(r.contains(CUspPoint(5, 0)));
    EXPECT_FALSE(r.contains(CUspPoint(5.01F, 1)));
    EXPECT_EQ(3.5F, r.getCenter().x);
    EXPECT_EQ(1.0F, r.getCenter().y);

    CUspRect grown(7, 7, 9, 9);
    // The true flag starts afresh from this point and forgets 7, 7, 9, 9; with false the rectangle
    // grows from 1, 1 to take in -2, 3.
    grown.include(CUspPoint(1, 1), true);
    grown.include(CUspPoint(-2, 3), false);
    EXPECT_EQ((V{-2, 1, 1, 3}), sides(grown));
    grown.include(CUspRect(0, -1, 4, 2));
    EXPECT_EQ((V{-2, -1, 4, 3}), sides(grown));

    CUspRect inflated(0, 0, 2, 2);
    inflated.inflate(0.5, 0.25);
    EXPECT_EQ((V{-0.5F, -0.25F, 2.5F, 2.25F}), sides(inflated));
    // The four amounts go to left, bottom, right and top in turn: the top moves from 2.25 to 3.25,
    // while the right side stays at 2.5.
    inflated.inflate(0.5, 0.25, 0.0, 1.0);
    EXPECT_EQ((V{-1.0F, -0.5F, 2.5F, 3.25F}), sides(inflated));

    CUspRect a(0, 0, 1, 1);
    EXPECT_EQ((V{0, -1, 3, 1}), sides(a | CUspRect(2, -1, 3, 0.5F)));
    EXPECT_EQ((V{1, 2, 2, 3}), sides(a + CUspPoint(1, 2)));
    EXPECT_EQ((V{0, 0, 1, 1}), sides(a)) << "+ answers a moved copy";
    a -= CUspPoint(1, 1);
    EXPECT_EQ((V{-1, -1, 0, 0}), sides(a));
    a.clear();
    EXPECT_EQ((V{0, 0, 0, 0}), sides(a));
}

}  // namespace usp_tests
