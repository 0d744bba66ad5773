// The processor: life cycle, refusals and the split command road over a
// combination of the real element classes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "msbi/csewcombinationstitches.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "msbi/csewstitch.h"
#include "pari/cvariant.h"
#include "support/tracecapture.h"
#include "testlevels.h"
#include "usp/caction.h"
#include "usp/ccombination.h"
#include "usp/cpattern.h"
#include "usp/ccontrollink.h"
#include "usp/cmachinecontrollink.h"
#include "usp/cprocessor.h"
#include "usp/csegment.h"
#include "usp/uspparamids.h"
#include "usp/uspregistration.h"
#include "usp/usptrace.h"

namespace usp_tests {

using namespace USP;

namespace processortest {

// A pattern of one zigzag segment of the given number of stitches, width 2
// mm, feed 0.4 mm.
AElement* zigzagPattern(int32_t stitches, float feed = 0.4F) {
    auto* pattern = new CPattern(0.0F, 0.0F);
    auto* segment = new CSegment(0.0F, 0.0F);
    pattern->addChild(segment);
    segment->addChild(new CAction(0.0F, 0.0F, false));
    for (int32_t i = 0; i < stitches; ++i) segment->addChild(new CAction(i % 2 == 0 ? 2.0F : -2.0F, feed, false));
    return pattern;
}

MMU::CRcPtr<AElement> zigzag(int32_t stitches, float feed = 0.4F) {
    MMU::CRcPtr<AElement> combination(new CCombination(0.0F, 0.0F));
    combination->addChild(zigzagPattern(stitches, feed));
    return combination;
}

class ProcessorTest : public ::testing::Test {
protected:
    void SetUp() override {
        usptest::registerTestLevels();
        registerCreators();
        CProcessor::setGlobalProcessingFlag(true);  // nothing is published here
        processor_ = CProcessor::getInstance();
    }
    void TearDown() override {
        CProcessor::deleteInstance();
        CProcessor::setGlobalProcessingFlag(false);
    }
    CProcessor* processor_ = nullptr;
};

TEST_F(ProcessorTest, OneInstanceUntilDeleted) {
    EXPECT_EQ(processor_, CProcessor::createInstance());
    EXPECT_EQ(processor_, CProcessor::getInstance());
}

TEST_F(ProcessorTest, RequestsOutOfOrderAreRefused) {
    testsupport::TraceCapture capture;
    EXPECT_FALSE(processor_->setCombination(zigzag(4)));
    EXPECT_TRUE(capture.contains("error 24: CProcessor::initialize()"));
    EXPECT_FALSE(processor_->process(false));
    EXPECT_TRUE(capture.contains("error 25: CProcessor::process()"));
    processor_->setUp(false);
    ASSERT_TRUE(processor_->setCombination(zigzag(4)));
    EXPECT_TRUE(processor_->getNextSplitCommand(false).isNull());
    EXPECT_TRUE(capture.contains("error 26: CProcessor::getNextCommand()"));
    EXPECT_FALSE(processor_->rewind(0, 0, 0));
    EXPECT_TRUE(capture.contains("error 26: CProcessor::rewind()"));
    // A combination without patterns counts as none.
    EXPECT_FALSE(processor_->setCombination(MMU::CRcPtr<AElement>(new CCombination(0.0F, 0.0F))));
    EXPECT_TRUE(processor_->getCombination().isNull());
}

TEST_F(ProcessorTest, AProcessedZigzagYieldsOneCommandPerStitch) {
    processor_->setUp(false);
    ASSERT_TRUE(processor_->setCombination(zigzag(6)));
    ASSERT_TRUE(processor_->process(false));
    std::vector<RcCommandPtr> commands;
    for (int32_t i = 0; i < 6; ++i) {
        RcCommandPtr command = processor_->getNextSplitCommand(false);
        ASSERT_FALSE(command.isNull()) << i;
        commands.push_back(command);
    }
    double sumY = 0.0;
    for (const RcCommandPtr& c : commands) {
        EXPECT_EQ(eSewDualLayered, c->getMyType());
        EXPECT_LE(c->getMyAbsoluteX(), 4.5);
        EXPECT_GE(c->getMyAbsoluteX(), -4.5);
        sumY += c->getMyFFY();
    }
    EXPECT_NEAR(6 * 0.4, sumY, 1e-9);
    // Each stitch starts where the previous one ended.
    for (size_t i = 1; i < commands.size(); ++i) {
        EXPECT_NEAR(commands[i - 1]->getMyAbsoluteX() + commands[i - 1]->getMyXDistanceToNextAbsX(),
                    commands[i]->getMyAbsoluteX(), 1e-9)
            << i;
    }
}

// The processor keeps the element at the walk's position; an edit of the tree
// that puts another element there shows in the next parameter it answers.
TEST_F(ProcessorTest, TheParametersOfTheWalkFollowEditsOfTheTree) {
    processor_->setUp(false);
    MMU::CRcPtr<AElement> combination = zigzag(4);
    ASSERT_TRUE(processor_->setCombination(combination));
    ASSERT_TRUE(processor_->process(false));
    ASSERT_TRUE(processor_->rewind(0, 0, 1));
    const CElementPointer& walk = processor_->getCommandIterator().getElementPointer();
    AElement* segment = combination->getChild(0)->getChild(0);
    MMU::CRcPtr<AElement> here(walk.getElement());
    ASSERT_FALSE(here.isNull());
    ASSERT_EQ(AElement::ACTION, here->getType());
    const int32_t index = walk.getActionNumber();
    auto answer = [&] { return processor_->getControlInputParameter(SEW_MAX_SPEED).get(); };
    PARI::CParameter* const before = answer();

    MMU::CRcPtr<PARI::CParameter> speed = usptest::makeParameter(SEW_MAX_SPEED, 7.0F, 0.0F, 10.0F);
    here->addControlInput(SEW_MAX_SPEED, MMU::CRcPtr<IOperand>(new CControlLink(speed)));
    EXPECT_EQ(speed.get(), answer());
    ASSERT_TRUE(segment->removeChild(here.get()));  // the next action takes the place
    EXPECT_EQ(before, answer());
    ASSERT_TRUE(segment->insertChild(here.get(), index));
    EXPECT_EQ(speed.get(), answer());
    segment->reverseChildren(false);
    ASSERT_NE(here.get(), walk.getElement());
    EXPECT_EQ(before, answer());
    segment->reverseChildren(false);
    EXPECT_EQ(speed.get(), answer());
    here->removeControlInput(SEW_MAX_SPEED);
    EXPECT_EQ(before, answer());
}

// The processor keeps what it resolved for the links of the walk's element;
// every change of the links of its owners, of the processor's own links and
// every move of the walk to an element under other links shows in the next
// answer, for control inputs and state outputs apart.
TEST_F(ProcessorTest, TheParametersOfTheWalkFollowChangesOfTheLinksAnswering) {
    processor_->setUp(false);
    MMU::CRcPtr<AElement> combination = zigzag(4);
    combination->addChild(zigzagPattern(4));
    ASSERT_TRUE(processor_->setCombination(combination));
    ASSERT_TRUE(processor_->process(false));
    ASSERT_TRUE(processor_->rewind(0, 0, 1));
    AElement* pattern = combination->getChild(0);
    AElement* segment = pattern->getChild(0);
    AElement* otherSegment = combination->getChild(1)->getChild(0);
    const int32_t id = 450;  // linked nowhere yet
    auto link = [&](float value) {
        return MMU::CRcPtr<IOperand>(new CControlLink(usptest::makeParameter(id, value, 0.0F, 10.0F)));
    };
    auto parameterOf = [](const MMU::CRcPtr<IOperand>& operand) { return operand->getParameter().get(); };
    auto input = [&] { return processor_->getControlInputParameter(id).get(); };
    auto output = [&] { return processor_->getStateOutputParameter(id).get(); };
    ASSERT_EQ(nullptr, input());
    ASSERT_EQ(nullptr, output());

    // The processor's own links: added after the combination, replaced.
    const MMU::CRcPtr<IOperand> own = link(1.0F);
    processor_->addControlInput(id, own);
    EXPECT_EQ(parameterOf(own), input());
    EXPECT_EQ(nullptr, output());
    const MMU::CRcPtr<IOperand> ownAgain = link(2.0F);
    processor_->addControlInput(id, ownAgain);
    EXPECT_EQ(parameterOf(ownAgain), input());
    const MMU::CRcPtr<IOperand> ownOutput = link(3.0F);
    processor_->addStateOutput(id, ownOutput);
    EXPECT_EQ(parameterOf(ownOutput), output());
    EXPECT_EQ(parameterOf(ownAgain), input());

    // Links of the owners: the nearest answers, its removal hands back.
    const MMU::CRcPtr<IOperand> ofPattern = link(4.0F);
    const MMU::CRcPtr<IOperand> ofSegment = link(5.0F);
    pattern->addControlInput(id, ofPattern);
    EXPECT_EQ(parameterOf(ofPattern), input());
    segment->addControlInput(id, ofSegment);
    EXPECT_EQ(parameterOf(ofSegment), input());
    EXPECT_EQ(parameterOf(ownOutput), output());
    const MMU::CRcPtr<IOperand> segmentOutput = link(6.0F);
    segment->addStateOutput(id, segmentOutput);
    EXPECT_EQ(parameterOf(segmentOutput), output());
    segment->removeControlInput(id);
    EXPECT_EQ(parameterOf(ofPattern), input());
    pattern->removeControlInput(id);
    EXPECT_EQ(parameterOf(ownAgain), input());
    segment->removeStateOutput(id);
    EXPECT_EQ(parameterOf(ownOutput), output());

    // The walk in another pattern, under a segment with a link of its own, and back.
    const MMU::CRcPtr<IOperand> ofOther = link(7.0F);
    otherSegment->addControlInput(id, ofOther);
    segment->addControlInput(id, ofSegment);
    ASSERT_TRUE(processor_->rewind(1, 0, 2));
    EXPECT_EQ(parameterOf(ofOther), input());
    ASSERT_TRUE(processor_->rewind(0, 0, 2));
    EXPECT_EQ(parameterOf(ofSegment), input());
    // A segment moved under the walk brings its links along.
    AElement* moved = combination->getChild(1);
    MMU::CRcPtr<AElement> held(moved);
    ASSERT_TRUE(combination->removeChild(moved));
    ASSERT_TRUE(combination->insertChild(moved, 0));
    EXPECT_EQ(parameterOf(ofOther), input());

    // Another combination: its tree answers.
    MMU::CRcPtr<AElement> next = zigzag(4);
    const MMU::CRcPtr<IOperand> ofNext = link(8.0F);
    next->getChild(0)->getChild(0)->addControlInput(id, ofNext);
    ASSERT_TRUE(processor_->setCombination(next));
    ASSERT_TRUE(processor_->process(false));
    ASSERT_TRUE(processor_->rewind(0, 0, 1));
    EXPECT_EQ(parameterOf(ofNext), input());
}

TEST_F(ProcessorTest, LongFeedsAreCutOnTheCommandRoad) {
    processor_->setUp(false);
    MMU::CRcPtr<AElement> combination = zigzag(3);
    static_cast<CAction*>(combination->getChild(0)->getChild(0)->getChild(2))->setFFX(2.5F);
    ASSERT_TRUE(processor_->setCombination(combination));
    ASSERT_TRUE(processor_->process(false));
    // A sideways feed of 2.5 with the default limit 1: three pieces, the
    // first two moves.
    std::vector<int32_t> kinds;
    std::vector<double> feeds;
    for (int32_t i = 0; i < 4; ++i) {
        RcCommandPtr command = processor_->getNextSplitCommand(false);
        ASSERT_FALSE(command.isNull());
        kinds.push_back(command->getMyType());
        feeds.push_back(command->getMyFFX());
    }
    EXPECT_EQ((std::vector<int32_t>{eSewDualLayered, eMoveDualLayered, eMoveDualLayered, eSewDualLayered}), kinds);
    EXPECT_EQ((std::vector<double>{0.0, 0.833, 0.833, 0.833}), feeds);
}

// One drawn stitch of a snapshot segment.
struct Drawn {
    int32_t x;
    int32_t y;
    bool skip;
    bool inRange;
    bool marker;
    bool operator==(const Drawn&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Drawn& d) {
    return out << "{" << d.x << ", " << d.y << (d.skip ? ", skip" : ", sew") << (d.inRange ? ", in" : ", out")
               << (d.marker ? ", marked}" : "}");
}

std::vector<Drawn> drawnStitches(const MSBI::CSewSegmentStitches& segment) {
    std::vector<Drawn> out;
    auto it = segment.getStitchIterator();
    while (const MSBI::CSewStitch* s = segment.getNextStitch(it)) {
        out.push_back({s->getRelX(), s->getRelY(), s->isSkip(), s->isInRangeX(), s->isMoveReset()});
    }
    return out;
}

MMU::CRcPtr<PARI::CParameter> rangesParameter(const std::vector<double>& boundaries) {
    MMU::CRcPtr<PARI::CParameter> parameter(new PARI::CParameter(1, new PARI::CVariant(boundaries)));
    parameter->setTempValue(new PARI::CVariant(boundaries));
    return parameter;
}

MMU::CRcPtr<PARI::CParameter> flag(int32_t id) {
    return MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(true)));
}

class SnapshotTest : public ProcessorTest {
protected:
    // Processes a zigzag whose needle alternates between -1 and 1 mm.
    void load(const MMU::CRcPtr<AElement>& combination) {
        combination_ = combination;
        processor_->setUp(false);
        ASSERT_TRUE(processor_->setCombination(combination_));
        ASSERT_TRUE(processor_->process(false));
    }
    AElement* segment() { return combination_->getChild(0)->getChild(0); }
    MMU::CRcPtr<AElement> combination_;
    MSBI::CSewCombinationStitches snapshot_;
};

TEST_F(SnapshotTest, AZigzagIsDrawnInMicrometresAndClosesWhereItBegan) {
    MMU::CRcPtr<AElement> combination = zigzag(4);
    combination->getChild(0)->getChild(0)->getChild(2)->setProperty(flag(SEW_ACTION_SKIP));
    load(combination);
    bool inRange = true;
    ASSERT_TRUE(processor_->getVisualStitchSnapshot(-1, -1, snapshot_, rangesParameter({-1.5, 1.5}), &inRange));
    EXPECT_TRUE(inRange);
    EXPECT_FALSE(snapshot_.exceedsLimits());
    EXPECT_TRUE(snapshot_.isWholeCombination());
    ASSERT_EQ(1, snapshot_.getPatternCount());
    MMU::CRcPtr<MSBI::CSewPatternStitches> pattern;
    auto patterns = snapshot_.getPatternIterator();
    ASSERT_TRUE(snapshot_.getNextPattern(patterns, pattern));
    MMU::CRcPtr<MSBI::CSewSegmentStitches> segment;
    auto segments = pattern->getSegmentIterator();
    ASSERT_TRUE(pattern->getNextSegment(segments, segment));
    EXPECT_EQ(0, segment->getKey());
    // Start skip to -1, sew to 1, the skipped action as a skip stitch, sew;
    // the stop skip returns to the start and closes with the start-skip step.
    const std::vector<Drawn> expected = {
        {-1000, 0, true, true, false},   {2000, 400, false, true, false},  {-2000, 400, true, true, false},
        {2000, 400, false, true, false}, {-2000, 400, false, true, false}, {1000, 0, true, true, false},
    };
    EXPECT_EQ(expected, drawnStitches(*segment));
    EXPECT_FALSE(pattern->getNextSegment(segments, segment));
    EXPECT_FALSE(processor_->isSnapshotMode());
    // Every drawn command is kept until the next snapshot.
    EXPECT_EQ(5U, processor_->getSnapshotCommands().size());
}

TEST_F(SnapshotTest, RangesMarkersAndLimits) {
    struct {
        const char* what;
        std::vector<double> ranges;
        bool hidden;
        float feed;
        bool inRange;
        bool firstInRange;
        bool marker;
        bool exceeds;
    } cases[] = {
        {"within", {-1.5, 1.5}, false, 0.4F, true, true, false, false},
        {"two ranges", {-1.2, -0.8, 0.9, 1.1}, false, 0.4F, true, true, false, false},
        {"left of the range", {0.0, 1.5}, false, 0.4F, false, false, false, false},
        {"no ranges", {}, false, 0.4F, false, false, false, false},
        {"hidden segment", {-1.5, 1.5}, true, 0.4F, true, true, true, false},
        {"feed at the limit", {-1.5, 1.5}, false, 6.0F, true, true, false, false},
        {"feed beyond the limit", {-1.5, 1.5}, false, 7.0F, true, true, false, true},
    };
    for (const auto& k : cases) {
        MMU::CRcPtr<AElement> combination = zigzag(4, k.feed);
        if (k.hidden) combination->getChild(0)->getChild(0)->setProperty(flag(SEW_HIDDEN_SEGMENT));
        load(combination);
        bool inRange = true;
        ASSERT_TRUE(processor_->getVisualStitchSnapshot(-1, -1, snapshot_, rangesParameter(k.ranges), &inRange))
            << k.what;
        EXPECT_EQ(k.inRange, inRange) << k.what;
        EXPECT_EQ(k.exceeds, snapshot_.exceedsLimits()) << k.what;
        MMU::CRcPtr<MSBI::CSewPatternStitches> pattern;
        auto patterns = snapshot_.getPatternIterator();
        ASSERT_TRUE(snapshot_.getNextPattern(patterns, pattern)) << k.what;
        MMU::CRcPtr<MSBI::CSewSegmentStitches> segment;
        auto segments = pattern->getSegmentIterator();
        ASSERT_TRUE(pattern->getNextSegment(segments, segment)) << k.what;
        const std::vector<Drawn> drawn = drawnStitches(*segment);
        ASSERT_EQ(6U, drawn.size()) << k.what;
        EXPECT_EQ(k.firstInRange, drawn.front().inRange) << k.what;
        // The stop skip's steps count as in range.
        EXPECT_TRUE(drawn.back().inRange) << k.what;
        for (const Drawn& d : drawn) EXPECT_EQ(k.marker, d.marker) << k.what;
        processor_->reset();
    }
}

TEST_F(SnapshotTest, RefusalsLeaveTheSnapshotAlone) {
    testsupport::TraceCapture capture;
    snapshot_.setName("kept");
    bool inRange = true;
    EXPECT_FALSE(processor_->getVisualStitchSnapshot(-1, -1, snapshot_, rangesParameter({-1, 1}), &inRange));
    EXPECT_TRUE(capture.contains("getVisualStitchSnapshot()   myCombination.isNull()"));
    processor_->setUp(false);
    ASSERT_TRUE(processor_->setCombination(zigzag(4)));
    EXPECT_FALSE(processor_->getVisualStitchSnapshot(-1, -1, snapshot_, rangesParameter({-1, 1}), &inRange));
    EXPECT_TRUE(capture.contains("error 26: CProcessor::getVisualStitchSnapshot()"));
    EXPECT_EQ("kept", snapshot_.getName());
    EXPECT_TRUE(inRange);
}

TEST_F(SnapshotTest, OnePatternOfSeveral) {
    MMU::CRcPtr<AElement> combination = zigzag(4);
    for (int32_t stitches : {2, 6}) combination->addChild(zigzagPattern(stitches));
    load(combination);
    bool inRange = true;
    ASSERT_TRUE(processor_->getVisualStitchSnapshot(2, -1, snapshot_, rangesParameter({-1.5, 1.5}), &inRange));
    EXPECT_FALSE(snapshot_.isWholeCombination());
    ASSERT_EQ(1, snapshot_.getPatternCount());
    MMU::CRcPtr<MSBI::CSewPatternStitches> pattern;
    auto patterns = snapshot_.getPatternIterator();
    ASSERT_TRUE(snapshot_.getNextPattern(patterns, pattern));
    EXPECT_EQ(2, pattern->getKey());
    MMU::CRcPtr<MSBI::CSewSegmentStitches> segment;
    auto segments = pattern->getSegmentIterator();
    ASSERT_TRUE(pattern->getNextSegment(segments, segment));
    // Start skip, five sewn stitches and the closing pair of the stop skip.
    EXPECT_EQ(8U, drawnStitches(*segment).size());
    ASSERT_TRUE(processor_->getVisualStitchSnapshot(-1, -1, snapshot_, rangesParameter({-1.5, 1.5}), &inRange));
    EXPECT_EQ(3, snapshot_.getPatternCount());
}

// The commands of one segment drawn by hand: a start skip at 0, three
// stitches and a stop skip.
class SegmentBatchTest : public SnapshotTest {
protected:
    void SetUp() override {
        SnapshotTest::SetUp();
        load(zigzag(4));
        iterator_ = CCommandIterator(processor_, CElementPointer(combination_.get(), false), CCommandCreator(false));
        ASSERT_TRUE(iterator_.rewind(0, 0, 0, -10000.0, 10000.0));
        commands_ = {command(eStartSkip, 0.0), command(eSew, 1.0), command(eSew, 0.0), command(eSew, 1.0),
                     command(eStopSkip, 0.0)};
    }
    static RcCommandPtr command(int32_t kind, double x) {
        return CCommand::create(kind, x, 0.0, 0.5, -10000, 10000, 0.0);
    }
    std::vector<bool> skips(int32_t repeatCount, bool lastSegment) {
        MSBI::CSewSegmentStitches segment(0);
        CProcessor::CSegmentBatch batch;
        batch.iterator = &iterator_;
        batch.commands = &commands_;
        batch.segment = &segment;
        batch.firstSegment = true;
        batch.lastSegment = lastSegment;
        batch.repeatCount = repeatCount;
        const std::vector<double> ranges = {-5.0, 5.0};
        batch.ranges = &ranges;
        EXPECT_TRUE(processor_->buildSegmentStitches(batch));
        std::vector<bool> out;
        for (const Drawn& d : drawnStitches(segment)) out.push_back(d.skip);
        return out;
    }
    CCommandIterator iterator_;
    CCommandCreator::CCommandList commands_;
};

TEST_F(SegmentBatchTest, RepeatsDrawTheSegmentAgainAndOnlyTheLastPassCloses) {
    EXPECT_EQ((std::vector<bool>{true, false, false, false, true}), skips(1, false));
    EXPECT_EQ((std::vector<bool>{true, false, false, false, false, true}), skips(1, true));
    // Later passes sew over the start skip; the stop skip of earlier passes is left out.
    std::vector<bool> three(14, false);
    three.front() = true;
    three.back() = true;
    EXPECT_EQ(three, skips(3, true));
}

TEST_F(SegmentBatchTest, SkipStitchesRestartTheWalkUntilTheStopSkipMayBeSewn) {
    auto count = MMU::CRcPtr<PARI::CParameter>(
        new PARI::CParameter(static_cast<uint16_t>(SEW_SKIP_STITCHES_COUNT), new PARI::CVariant(int32_t{2})));
    count->setTempLong(2);
    combination_->getChild(0)->addControlInput(SEW_SKIP_STITCHES_COUNT, AElement::COperandPtr(new CControlLink(count)));
    // Counters 0 to 11 before the stop skip meets 12: every third sewn, the
    // start skip a skip stitch.
    std::vector<bool> expected;
    for (int32_t c = 0; c < 12; ++c) expected.push_back(c == 0 || c % 3 != 0);
    expected.push_back(true);
    EXPECT_EQ(expected, skips(1, false));
}

MMU::CRcPtr<PARI::CParameter> longValue(int32_t id, int32_t value) {
    MMU::CRcPtr<PARI::CParameter> parameter(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value),
                                                                 new PARI::CVariant(int32_t{0}),
                                                                 new PARI::CVariant(int32_t{10000})));
    parameter->setTempLong(value);
    return parameter;
}

// A combination of one pattern with one segment of actions (x, y, ffx).
MMU::CRcPtr<AElement> simpleCombination(const std::vector<std::array<float, 3>>& actions) {
    MMU::CRcPtr<AElement> combination(new CCombination(0.0F, 0.0F));
    auto* pattern = new CPattern(0.0F, 0.0F);
    combination->addChild(pattern);
    auto* segment = new CSegment(0.0F, 0.0F);
    pattern->addChild(segment);
    for (const auto& a : actions) {
        auto* action = new CAction(a[0], a[1], false);
        action->setFFX(a[2]);
        segment->addChild(action);
    }
    return combination;
}

struct Compiled {
    double absolute;
    double relative;
    double ffy;
    double ffx;
    bool operator==(const Compiled& o) const {
        auto near = [](double a, double b) { return std::fabs(a - b) < 1e-6; };
        return near(absolute, o.absolute) && near(relative, o.relative) && near(ffy, o.ffy) && near(ffx, o.ffx);
    }
};

std::ostream& operator<<(std::ostream& out, const Compiled& c) {
    return out << "{" << c.absolute << ", " << c.relative << ", " << c.ffy << ", " << c.ffx << "}";
}

std::vector<Compiled> compiled(const CCommandCreator::CCommandList& list) {
    std::vector<Compiled> out;
    for (const RcCommandPtr& c : list) {
        EXPECT_EQ(eSew, c->getMyType());
        out.push_back({c->getMyAbsoluteX(), c->getMyXDistanceToNextAbsX(), c->getMyFFY(), c->getMyFFX()});
    }
    return out;
}

TEST_F(ProcessorTest, ASimpleCombinationCompilesToCommands) {
    MMU::CRcPtr<AElement> combination =
        simpleCombination({{0.5F, 0.0F, 0.0F}, {1.0F, 0.4F, 0.1F}, {-2.0F, 0.25F, 0.2F}});
    CCommandCreator::CCommandList list;
    ASSERT_TRUE(processor_->compileToDualLayeredCommands(combination, list));
    // Each command carries the X reached before its action.
    EXPECT_EQ((std::vector<Compiled>{{0.5, 0.5, 0.4, 0.1}, {1.5, 1.0, 0.25, 0.2}}), compiled(list));
    // Securing data: the X after the action, its own step, no sideways feed.
    ASSERT_TRUE(processor_->compileToSecuringData(combination));
    EXPECT_EQ((std::vector<Compiled>{{1.5, 1.0, 0.4, 0.0}, {-0.5, -2.0, 0.25, 0.0}}),
              compiled(CCommandCreator::getSecuringData()));
}

TEST_F(ProcessorTest, RepeatsFadeAndTheBreakAtTheEnd) {
    MMU::CRcPtr<AElement> combination = simpleCombination({{0.0F, 0.0F, 0.0F}, {1.0F, 0.5F, 0.0F}});
    combination->getChild(0)->getChild(0)->setProperty(longValue(SEW_SEGMENT_REPEAT_COUNT, 3));
    combination->getChild(0)->setProperty(longValue(SEW_BREAK_AT_END, 4));
    processor_->addControlInput(
        TQX_FADE_DISTANCE_TO_STOP,
        AElement::COperandPtr(new CMachineControlLink(longValue(TQX_FADE_DISTANCE_TO_STOP, 3))));
    CCommandCreator::CCommandList list;
    ASSERT_TRUE(processor_->compileToDualLayeredCommands(combination, list));
    std::vector<bool> fading;
    std::vector<int32_t> codes;
    for (const RcCommandPtr& c : list) {
        fading.push_back(c->getMyIsFading());
        codes.push_back(c->getMyBreakCode());
    }
    EXPECT_EQ((std::vector<bool>{false, true, false}), fading);
    EXPECT_EQ((std::vector<int32_t>{0, 0, 4}), codes);
}

TEST_F(ProcessorTest, OtherShapesCannotBeCompiled) {
    testsupport::TraceCapture capture;
    MMU::CRcPtr<AElement> noPattern(new CCombination(0.0F, 0.0F));
    MMU::CRcPtr<AElement> noSegment(new CCombination(0.0F, 0.0F));
    noSegment->addChild(new CPattern(0.0F, 0.0F));
    struct {
        MMU::CRcPtr<AElement> combination;
        const char* text;
    } cases[] = {
        {MMU::CRcPtr<AElement>(),
         "error 55: CProcessor::compileToDualLayeredCommands()  pCombination.isNull() == true"},
        {noPattern, "error 55: CProcessor::compileToDualLayeredCommands()   "},
        {noSegment, "error 55: CProcessor::compileToDualLayeredCommands()   "},
        {simpleCombination({{1.0F, 1.0F, 0.0F}}), "error 55: CProcessor::compileToDualLayeredCommands()   "},
    };
    for (const auto& k : cases) {
        CCommandCreator::CCommandList list{CCommand::create(eMove, 0, 0, 0, -1, 1, 0)};
        capture.clear();
        EXPECT_FALSE(processor_->compileToDualLayeredCommands(k.combination, list)) << k.text;
        EXPECT_TRUE(capture.contains(k.text)) << k.text;
        // The list is left as it was.
        ASSERT_EQ(1U, list.size());
        EXPECT_EQ(eMove, list.front()->getMyType());
    }
    // Refused securing data keep the commands there were.
    const size_t before = CCommandCreator::getSecuringData().size();
    EXPECT_FALSE(processor_->compileToSecuringData(simpleCombination({{1.0F, 1.0F, 0.0F}})));
    EXPECT_TRUE(capture.contains("error 55: CProcessor::compileToSecuringData()"));
    EXPECT_EQ(before, CCommandCreator::getSecuringData().size());
}

TEST_F(SegmentBatchTest, ATaperedSegmentIsDrawnAsItIsSewn) {
    auto active = MMU::CRcPtr<PARI::CParameter>(
        new PARI::CParameter(static_cast<uint16_t>(SEW_TAPERING_IS_ACTIVE), new PARI::CVariant(true)));
    combination_->getChild(0)->addControlInput(SEW_TAPERING_IS_ACTIVE, AElement::COperandPtr(new CControlLink(active)));
    // A break at the segment's end puts every tapered stitch on the centre line.
    segment()->setProperty(flag(SEW_BREAK_AT_END));
    MSBI::CSewSegmentStitches drawn(0);
    CProcessor::CSegmentBatch batch;
    batch.iterator = &iterator_;
    batch.commands = &commands_;
    batch.segment = &drawn;
    batch.firstSegment = true;
    const std::vector<double> ranges = {-5.0, 5.0};
    batch.ranges = &ranges;
    EXPECT_TRUE(processor_->buildSegmentStitches(batch));
    const std::vector<Drawn> expected = {
        {0, 500, true, true, false},  {0, 500, false, true, false}, {0, 500, false, true, false},
        {0, 500, false, true, false}, {0, 500, true, true, false},
    };
    EXPECT_EQ(expected, drawnStitches(drawn));
}

// Stepping back: lists of the commands sewn before a place of the pattern.
class HistoryTest : public ProcessorTest {
protected:
    // One pattern of segments; stitch i feeds 0.1 * (i + 1), the third also 2.5 sideways.
    MMU::CRcPtr<AElement> feeds(int32_t stitches, int32_t segments = 1) {
        MMU::CRcPtr<AElement> combination(new CCombination(0.0F, 0.0F));
        auto* pattern = new CPattern(0.0F, 0.0F);
        combination->addChild(pattern);
        for (int32_t s = 0; s < segments; ++s) {
            auto* segment = new CSegment(0.0F, 0.0F);
            pattern->addChild(segment);
            segment->addChild(new CAction(0.0F, 0.0F, false));
            for (int32_t i = 0; i < stitches; ++i) {
                auto* action = new CAction(i % 2 == 0 ? 1.0F : -1.0F, 0.1F * static_cast<float>(i + 1), false);
                if (i == 2) action->setFFX(2.5F);
                segment->addChild(action);
            }
        }
        return combination;
    }
    static std::vector<double> feedsOf(const CCommandCreator::CCommandList& list) {
        std::vector<double> out;
        for (const RcCommandPtr& c : list) out.push_back(std::round(c->getMyFFY() * 1000.0) / 1000.0);
        return out;
    }
};

TEST_F(HistoryTest, TheOffsetFormTakesTheEntriesBeforeAPlaceOfTheRing) {
    processor_->setUp(false);
    ASSERT_TRUE(processor_->setCombination(feeds(4)));
    CCommandCreator::CCommandList list;
    EXPECT_FALSE(processor_->getDualLayeredHistoryCommandList(list, 3, 0, 0, 0));
    ASSERT_TRUE(processor_->process(false));

    // The ring: the stitches, the third cut into three pieces (the first carrying its feed).
    ASSERT_TRUE(processor_->getDualLayeredHistoryCommandListWithOffset(list, 6, 0, 0, 6));
    EXPECT_EQ((std::vector<double>{0.1, 0.2, 0.3, 0.0, 0.0, 0.4}), feedsOf(list));
    std::vector<double> sideways;
    for (const RcCommandPtr& c : list) sideways.push_back(c->getMyFFX());
    EXPECT_EQ((std::vector<double>{0.0, 0.0, 0.833, 0.833, 0.833, 0.0}), sideways);

    struct {
        int32_t count;
        int32_t offset;
        std::vector<double> taken;
    } cases[] = {
        {2, 2, {0.1, 0.2}},       // the two entries before the third
        {1, 0, {0.4}},            // before the first comes the last
        {3, 1, {0.0, 0.4, 0.1}},  // and on backwards from there
        {2, 13, {0.0, 0.4}},      // offsets go round the entries and the end: 13 is the end again
    };
    for (const auto& k : cases) {
        list.clear();
        list.push_back(CCommand::create(eSew, 0.0, 0.0, 9.0, -4.5, 4.5, 0.0));
        ASSERT_TRUE(processor_->getDualLayeredHistoryCommandList(list, k.count, 0, 0, k.offset));
        std::vector<double> expected = k.taken;
        expected.push_back(9.0);
        EXPECT_EQ(expected, feedsOf(list)) << k.count << " before " << k.offset;
    }
    // A negative action index is the first place, a negative pattern index the first pattern.
    list.clear();
    ASSERT_TRUE(processor_->getDualLayeredHistoryCommandList(list, 1, -1, 0, -3));
    EXPECT_EQ((std::vector<double>{0.4}), feedsOf(list));
}

TEST_F(HistoryTest, OnlyAPatternOfOneSegmentHasAGuardedList) {
    processor_->setUp(false);
    ASSERT_TRUE(processor_->setCombination(feeds(2, 2)));
    ASSERT_TRUE(processor_->process(false));
    CCommandCreator::CCommandList list;
    EXPECT_TRUE(processor_->getDualLayeredHistoryCommandList(list, 3, 0, 0, 1));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(processor_->getDualLayeredHistoryCommandList(list, 3, 4, 0, 1));
    EXPECT_TRUE(list.empty());
}

TEST_F(HistoryTest, TheIndexFormCountsFetchesAndStartsThePatternAgain) {
    processor_->setUp(false);
    ASSERT_TRUE(processor_->setCombination(feeds(3)));
    ASSERT_TRUE(processor_->process(false));
    CCommandCreator::CCommandList list;
    // Three stitches a pass (the last one the stop skip); after it the pattern starts again.
    ASSERT_TRUE(processor_->getDualLayeredHistoryCommandListAt(list, 7, 0, -1, -1));
    EXPECT_EQ((std::vector<double>{0.1, 0.2, 0.3, 0.1, 0.2, 0.3, 0.1}), feedsOf(list));
    for (const RcCommandPtr& c : list) {
        EXPECT_TRUE(c->getMyType() == eSewDualLayered || c->getMyType() == eMoveDualLayered);
    }
    // From the second stitch on.
    list.clear();
    ASSERT_TRUE(processor_->getDualLayeredHistoryCommandListAt(list, 2, 0, 0, 2));
    EXPECT_EQ((std::vector<double>{0.2, 0.3}), feedsOf(list));
    // The main walk has not moved.
    int32_t p = 0;
    int32_t s = 0;
    int32_t a = 0;
    processor_->getCommandIterator().getPosition(p, s, a);
    EXPECT_EQ(-1, p);
}

// A rewind back to the place the walk stands on marks the command handed out next as made again
// (its length was counted when it was first handed out); a rewind elsewhere, a look-ahead, the
// commands after it, a copy of it and a new combination are not marked.
TEST_F(HistoryTest, OnlyTheCommandMadeAgainAtThePlaceTheWalkStandsOnIsRetaken) {
    processor_->setUp(false);
    ASSERT_TRUE(processor_->setCombination(feeds(3)));
    ASSERT_TRUE(processor_->process(false));
    ASSERT_TRUE(processor_->rewind(0, -1, -1));
    ASSERT_FALSE(processor_->getNextSplitCommand(false).isNull());
    const RcCommandPtr first = processor_->getNextSplitCommand(false);
    ASSERT_FALSE(first.isNull());
    EXPECT_FALSE(first->getMyIsRetaken());
    const double firstFeed = first->getMyFFY();
    int32_t p = -1;
    int32_t s = -1;
    int32_t a = -1;
    processor_->getCommandIterator().getPosition(p, s, a);
    ASSERT_GE(a, 0);
    ASSERT_TRUE(processor_->rewind(p, s, a));
    const RcCommandPtr again = processor_->getNextSplitCommand(false);
    ASSERT_FALSE(again.isNull());
    EXPECT_DOUBLE_EQ(firstFeed, again->getMyFFY());
    EXPECT_TRUE(again->getMyIsRetaken());
    EXPECT_FALSE(RcCommandPtr(again->clone())->getMyIsRetaken());
    const RcCommandPtr next = processor_->getNextSplitCommand(false);
    ASSERT_FALSE(next.isNull());
    EXPECT_FALSE(next->getMyIsRetaken());
    // Elsewhere in the segment.
    processor_->getCommandIterator().getPosition(p, s, a);
    ASSERT_TRUE(processor_->rewind(p, s, a == 0 ? 1 : 0));
    const RcCommandPtr elsewhere = processor_->getNextSplitCommand(false);
    ASSERT_FALSE(elsewhere.isNull());
    EXPECT_FALSE(elsewhere->getMyIsRetaken());
    // A look-ahead leaves the mark for the command handed out next.
    processor_->getCommandIterator().getPosition(p, s, a);
    ASSERT_TRUE(processor_->rewind(p, s, a));
    const RcCommandPtr ahead = processor_->getNextSplitCommand(true);
    EXPECT_TRUE(ahead.isNull() || !ahead->getMyIsRetaken());
    const RcCommandPtr handed = processor_->getNextSplitCommand(false);
    ASSERT_FALSE(handed.isNull());
    EXPECT_TRUE(handed->getMyIsRetaken());
    // A new combination drops a mark not yet taken.
    processor_->getCommandIterator().getPosition(p, s, a);
    ASSERT_TRUE(processor_->rewind(p, s, a));
    ASSERT_TRUE(processor_->setCombination(feeds(3)));
    ASSERT_TRUE(processor_->process(false));
    const RcCommandPtr fresh = processor_->getNextSplitCommand(false);
    EXPECT_TRUE(fresh.isNull() || !fresh->getMyIsRetaken());
}

// A tapered segment ends when the length handed out reaches its length. The walk decides on the
// next pass while it still builds the pass's last stitch (the stop skip takes up the next start),
// before that stitch is handed out: counting it, the passes sewn are the passes the picture draws.
TEST_F(ProcessorTest, ATaperedSegmentSewsThePassesItsPictureDraws) {
    struct Case {
        float length;
        int32_t passes;
    } cases[] = {
        {0.3F, 1},     // shorter than one pass
        {2.0F, 3},     // two and a half passes: the default style
        {2.309F, 3},   // 60 degrees from the left edge
        {2.4F, 3},     // whole passes
        {4.0F, 5},     // 45 degrees from an edge: whole passes
        {4.009F, 5},   // reached within the comparison's 0.01
        {4.02F, 6},    // just beyond it
        {5.0F, 7},     // 6.25 passes
        {5.6075F, 7},  // 27 degrees, the centre line at 0.6: seven passes within 0.01
        {7.2F, 9},     // whole passes
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.length);
        MMU::CRcPtr<AElement> combination(new CCombination(0.0F, 0.0F));
        auto* pattern = new CPattern(0.0F, 0.0F);
        combination->addChild(pattern);
        pattern->setProperty(MMU::CRcPtr<PARI::CParameter>(
            new PARI::CParameter(static_cast<uint16_t>(SEW_TAPERING_IS_ACTIVE), new PARI::CVariant(true))));
        // The satin's pass: the start skip to the left edge, over to the right, back to the centre.
        auto* taper = new CSegment(0.0F, 0.0F);
        pattern->addChild(taper);
        taper->setProperty(usptest::makeParameter(SEW_SEGMENT_LENGTH, k.length, 0.0F, 100.0F));
        for (const auto& [x, y] : {std::pair{-2.0F, 0.0F}, {4.0F, 0.4F}, {-2.0F, 0.4F}})
            taper->addChild(new CAction(x, y, false));
        auto* rest = new CSegment(0.0F, 0.0F);
        pattern->addChild(rest);
        for (const auto& [x, y] : {std::pair{0.0F, 0.0F}, {0.0F, 1.0F}}) rest->addChild(new CAction(x, y, false));
        processor_->setUp(false);
        ASSERT_TRUE(processor_->setCombination(combination));
        ASSERT_TRUE(processor_->process(false));
        ASSERT_TRUE(processor_->rewind(0, -1, -1));
        double exact = 0.0;
        EXPECT_EQ(k.passes, taper->getRepeatCountSnapshot(exact)) << "drawn";
        // Hand the stitches out as the machine does, each adding its feed to the accumulated length.
        int32_t stitches = 0;
        for (int32_t i = 0; i < 200; ++i) {
            const RcCommandPtr command = processor_->getNextSplitCommand(false);
            ASSERT_FALSE(command.isNull());
            int32_t p = -1;
            int32_t s = -1;
            int32_t a = -1;
            processor_->getCommandIterator().getPosition(p, s, a);
            if (s != 0) break;
            ++stitches;
            const MMU::CRcPtr<PARI::CParameter> length =
                processor_->getControlInputParameter(SEW_SEGMENT_ACCUMULATED_LENGTH, p, s, -1);
            ASSERT_FALSE(length.isNull());
            const float sum =
                length->getValue(PARI::CParameter::TEMP, true)->asFloat() + static_cast<float>(command->getMyFFY());
            MMU::CRcPtr<PARI::CParameter> changed(new PARI::CParameter(
                SEW_SEGMENT_ACCUMULATED_LENGTH, new PARI::CVariant(sum, static_cast<uint16_t>(length->getType()))));
            changed->setTempFloat(sum);
            ASSERT_TRUE(processor_->setControlLinkValue(changed, p, s, -1, true, true, false, true));
        }
        // Two stitches a pass: to the right edge, and back with the next start taken up; the last one
        // takes up the next segment's start and is handed out there.
        EXPECT_EQ(2 * k.passes - 1, stitches) << "sewn";
        // Sewing the pattern again from its start counts the length again from 0.
        ASSERT_TRUE(processor_->rewind(0, -1, -1));
        EXPECT_EQ(0.0F, processor_->getControlInputParameter(SEW_SEGMENT_ACCUMULATED_LENGTH, 0, 0, -1)
                            ->getValue(PARI::CParameter::TEMP, true)
                            ->asFloat());
    }
}

// The break look-ahead walks two commands ahead of the walk (the fade distance of 3) and decides
// on the pass's end with the stitches it plans counted as well. The length is told reached only by
// the walk that ends the segment, on the stitches handed out and the one it builds: never one
// stitch early with a stitch that only the look-ahead planned, as a busy machine's trace read.
TEST_F(ProcessorTest, ASegmentsLengthIsToldReachedOnTheStitchesHandedOutNotOnTheLookAheadsPlan) {
    const int32_t threshold = trace.source().getThreshold();
    trace.source().setThreshold(TCSI::TL_INFO);
    for (const float length : {2.0F, 2.4F, 4.0F}) {
        SCOPED_TRACE(length);
        MMU::CRcPtr<AElement> combination(new CCombination(0.0F, 0.0F));
        auto* pattern = new CPattern(0.0F, 0.0F);
        combination->addChild(pattern);
        pattern->setProperty(MMU::CRcPtr<PARI::CParameter>(
            new PARI::CParameter(static_cast<uint16_t>(SEW_TAPERING_IS_ACTIVE), new PARI::CVariant(true))));
        auto* taper = new CSegment(0.0F, 0.0F);
        pattern->addChild(taper);
        taper->setProperty(usptest::makeParameter(SEW_SEGMENT_LENGTH, length, 0.0F, 100.0F));
        for (const auto& [x, y] : {std::pair{-2.0F, 0.0F}, {4.0F, 0.4F}, {-2.0F, 0.4F}})
            taper->addChild(new CAction(x, y, false));
        auto* rest = new CSegment(0.0F, 0.0F);
        pattern->addChild(rest);
        for (const auto& [x, y] : {std::pair{0.0F, 0.0F}, {0.0F, 1.0F}}) rest->addChild(new CAction(x, y, false));
        processor_->setUp(false);
        ASSERT_TRUE(processor_->setCombination(combination));
        ASSERT_TRUE(processor_->process(false));
        processor_->addControlInput(
            TQX_FADE_DISTANCE_TO_STOP,
            MMU::CRcPtr<IOperand>(new CControlLink(MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(
                static_cast<uint16_t>(TQX_FADE_DISTANCE_TO_STOP), new PARI::CVariant(static_cast<int32_t>(3)))))));
        ASSERT_TRUE(processor_->rewind(0, -1, -1));
        testsupport::TraceCapture capture;
        std::ostringstream target;
        target << "TargetValue = " << length << " ";
        // The first report of the length reached: the fetch it came with and its measured length.
        int32_t toldAt = -1;
        double told = 0.0;
        auto firstTold = [&] {
            std::istringstream in(capture.text());
            for (std::string line; std::getline(in, line);) {
                if (line.find(target.str()) == std::string::npos || line.find("result = 1") == std::string::npos)
                    continue;
                const std::size_t source = line.find("SourceValue = ");
                const std::size_t amount = line.find("Amount = ");
                told = std::strtod(line.c_str() + source + 14, nullptr) -
                       (amount == std::string::npos ? 0.0 : std::strtod(line.c_str() + amount + 9, nullptr));
                return true;
            }
            return false;
        };
        float handed = 0.0F;
        int32_t endedAt = -1;
        float handedAtEnd = 0.0F;
        double endingFeed = 0.0;
        for (int32_t i = 0; i < 200 && endedAt < 0; ++i) {
            const RcCommandPtr command = processor_->getNextSplitCommand(false);
            ASSERT_FALSE(command.isNull());
            if (toldAt < 0 && firstTold()) toldAt = i;
            int32_t p = -1;
            int32_t s = -1;
            int32_t a = -1;
            processor_->getCommandIterator().getPosition(p, s, a);
            if (s != 0) {
                endedAt = i;
                handedAtEnd = handed;
                endingFeed = command->getMyFFY();
                break;
            }
            // Handed out as the machine does, each stitch adding its feed to the accumulated length.
            const MMU::CRcPtr<PARI::CParameter> accumulated =
                processor_->getControlInputParameter(SEW_SEGMENT_ACCUMULATED_LENGTH, p, s, -1);
            ASSERT_FALSE(accumulated.isNull());
            handed = accumulated->getValue(PARI::CParameter::TEMP, true)->asFloat() +
                     static_cast<float>(command->getMyFFY());
            MMU::CRcPtr<PARI::CParameter> changed(
                new PARI::CParameter(SEW_SEGMENT_ACCUMULATED_LENGTH,
                                     new PARI::CVariant(handed, static_cast<uint16_t>(accumulated->getType()))));
            changed->setTempFloat(handed);
            ASSERT_TRUE(processor_->setControlLinkValue(changed, p, s, -1, true, true, false, true));
        }
        ASSERT_GE(endedAt, 0);
        EXPECT_EQ(endedAt, toldAt);
        EXPECT_GE(told, handedAtEnd - 0.001);
        EXPECT_LE(told, handedAtEnd + endingFeed + 0.001);
    }
    trace.source().setThreshold(threshold);
}

// The previous and the current command again after a change, as the
// suppliers take them.
class CommandUpdateTest : public HistoryTest {
protected:
    struct Seen {
        int32_t kind;
        double ffx;
        double ffy;
        bool operator==(const Seen&) const = default;
        friend void PrintTo(const Seen& s, std::ostream* os) {
            *os << "kind " << s.kind << " ffx " << s.ffx << " ffy " << s.ffy;
        }
    };
    static Seen seen(const RcCommandPtr& c) {
        return {c->getMyType(), std::round(c->getMyFFX() * 1000.0) / 1000.0,
                std::round(c->getMyFFY() * 1000.0) / 1000.0};
    }
    // A new processor each time.
    void renew() {
        CProcessor::deleteInstance();
        processor_ = CProcessor::getInstance();
    }
    void load(const MMU::CRcPtr<AElement>& combination) {
        processor_->setUp(false);
        ASSERT_TRUE(processor_->setCombination(combination));
        ASSERT_TRUE(processor_->process(false));
    }
    CCommandCreator::CCommandList update() {
        CCommandCreator::CCommandList list;
        EXPECT_TRUE(processor_->getDualLayeredCommandUpdate(list, false, false));
        EXPECT_EQ(2U, list.size());
        return list;
    }
};

TEST_F(CommandUpdateTest, WithoutACombinationTheListIsLeftAlone) {
    testsupport::TraceCapture capture;
    CCommandCreator::CCommandList list{CCommand::create(eSew, 0.0, 0.0, 9.0, -4.5, 4.5, 0.0)};
    EXPECT_FALSE(processor_->getDualLayeredCommandUpdate(list, false, false));
    EXPECT_EQ(1U, list.size());
    EXPECT_TRUE(capture.contains("USP::CProcessor::getDualLayeredCommandUpdate()  myCombination.isNull()"));
}

TEST_F(CommandUpdateTest, TheLastTwoCommandsAgainWithThePiecesOfACutFeed) {
    // Stitch i feeds 0.1 * (i + 1); the third also 2.5 sideways, cut into three pieces.
    const Seen none{eSewDualLayered, 0.0, 0.0};
    const Seen first{eSewDualLayered, 0.0, 0.1};
    const Seen second{eSewDualLayered, 0.0, 0.2};
    const Seen piece1{eMoveDualLayered, 0.833, 0.3};
    const Seen piece2{eMoveDualLayered, 0.833, 0.0};
    const Seen piece3{eSewDualLayered, 0.833, 0.0};
    const Seen fourth{eSewDualLayered, 0.0, 0.4};
    struct {
        int32_t fetches;
        Seen prev;
        Seen cur;
    } cases[] = {
        {0, none, none},      // nothing fetched yet
        {1, none, first},     // before the first stitch: its start, without feed
        {2, first, second},   //
        {3, second, piece1},  // the splitter's piece stands for the command being cut
        {4, piece1, piece2},  // a cut move stays a move
        {5, piece2, piece3},  //
        {6, piece3, fourth},  // the last piece is still the splitter's previous one
    };
    for (const auto& k : cases) {
        renew();
        load(feeds(4));
        for (int32_t i = 0; i < k.fetches; ++i) ASSERT_FALSE(processor_->getNextSplitCommand(false).isNull());
        CCommandCreator::CCommandList list = update();
        ASSERT_EQ(2U, list.size()) << k.fetches;
        EXPECT_EQ(k.prev, seen(list.front())) << k.fetches;
        EXPECT_EQ(k.cur, seen(list.back())) << k.fetches;
        // The walk takes the current command's X as where it stands.
        EXPECT_DOUBLE_EQ(list.back()->getMyAbsoluteX(), processor_->getCommandIterator().getLastAbsoluteX(false))
            << k.fetches;
        // Two pieces of one cut: the previous one is put where the current one is.
        if (k.fetches == 4 || k.fetches == 5) {
            EXPECT_DOUBLE_EQ(list.back()->getMyAbsoluteX(), list.front()->getMyAbsoluteX()) << k.fetches;
        }
    }
}

TEST_F(CommandUpdateTest, AChangedStitchIsMadeAgainAndTheWalkGoesOn) {
    MMU::CRcPtr<AElement> combination = feeds(4);
    load(combination);
    RcCommandPtr fetched;
    for (int32_t i = 0; i < 2; ++i) fetched = processor_->getNextSplitCommand(false);
    ASSERT_FALSE(fetched.isNull());
    combination->getChild(0)->getChild(0)->getChild(2)->setY(0.7F);
    CCommandCreator::CCommandList list = update();
    ASSERT_EQ(2U, list.size());
    EXPECT_EQ((Seen{eSewDualLayered, 0.0, 0.7}), seen(list.back()));
    EXPECT_NE(fetched.get(), list.back().get());
    EXPECT_DOUBLE_EQ(0.2, fetched->getMyFFY());
    // The walk itself has not moved: the third stitch comes next.
    EXPECT_EQ((Seen{eMoveDualLayered, 0.833, 0.3}), seen(processor_->getNextSplitCommand(false)));
}

TEST_F(CommandUpdateTest, ATurnedPatternGivesNoFeedAgain) {
    processor_->addControlInput(SEW_PATTERN_ORIENTATION_ANGLE,
                                AElement::COperandPtr(new CControlLink(
                                    usptest::makeParameter(SEW_PATTERN_ORIENTATION_ANGLE, 90.0F, 0.0F, 360.0F))));
    load(feeds(4));
    for (int32_t i = 0; i < 2; ++i) ASSERT_FALSE(processor_->getNextSplitCommand(false).isNull());
    CCommandCreator::CCommandList list = update();
    ASSERT_EQ(2U, list.size());
    for (const RcCommandPtr& c : list) {
        EXPECT_EQ((Seen{eSewDualLayered, 0.0, 0.0}), seen(c));
        EXPECT_DOUBLE_EQ(0.0, c->getMyXDistanceToNextAbsX());
    }
}

TEST_F(CommandUpdateTest, TheConcatenationStartFollowsTheSavedWalk) {
    // Steps of different widths, so that every stitch ends at its own X.
    auto steps = [] {
        MMU::CRcPtr<AElement> combination(new CCombination(0.0F, 0.0F));
        auto* pattern = new CPattern(0.0F, 0.0F);
        combination->addChild(pattern);
        auto* segment = new CSegment(0.0F, 0.0F);
        pattern->addChild(segment);
        segment->addChild(new CAction(0.0F, 0.0F, false));
        for (float x : {0.5F, -1.5F, 2.0F, -0.5F, 1.0F}) segment->addChild(new CAction(x, 0.3F, false));
        return combination;
    };
    for (bool finalizing : {true, false}) {
        renew();
        if (!finalizing) {
            processor_->addStateOutput(SEW_FINALIZE_PATTERN,
                                       AElement::COperandPtr(new CControlLink(
                                           usptest::makeParameter(SEW_FINALIZE_PATTERN, 0.0F, 0.0F, 1.0F))));
        }
        load(steps());
        std::vector<RcCommandPtr> fetched;
        for (int32_t i = 0; i < 2; ++i) fetched.push_back(processor_->getNextSplitCommand(false));
        processor_->saveIterator(false);
        update();
        const double start = processor_->getCommandIterator().getCommandCreator().getConcatenationStartX();
        RcCommandPtr next = processor_->getNextSplitCommand(false);
        ASSERT_FALSE(next.isNull());
        // Finalizing: where the saved walk's next stitch ends; else where the previous command ended.
        const double expected =
            finalizing ? next->getMyAbsoluteX() + next->getMyXDistanceToNextAbsX() : fetched[1]->getMyAbsoluteX();
        EXPECT_DOUBLE_EQ(expected, start) << finalizing;
    }
}

}  // namespace processortest

}  // namespace usp_tests
