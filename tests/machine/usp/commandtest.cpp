// Stitch commands, the dual-layered command, the command creator and the
// command splitter.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "pari/cvariant.h"
#include "support/tracecapture.h"
#include "testlevels.h"
#include "usp/ccommand.h"
#include "usp/ccommanditerator.h"
#include "usp/ccommandcreator.h"
#include "usp/ccommandsplitter.h"
#include "usp/cconstantoperation.h"
#include "usp/ccontrollink.h"
#include "usp/cuspduallayeredcommand.h"
#include "usp/cusppoint.h"
#include "usp/ielementposition.h"
#include "usp/iprocessor.h"
#include "usp/irepeatcondition.h"
#include "usp/uspparamids.h"
#include "usp/usptrace.h"

namespace usp_tests {

using namespace USP;

namespace commandtest {

using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;

// Sets a value but no limits and no temporary value. A test whose reader looks at the temporary
// value has to call setTempBool as well.
ParameterPtr boolParameter(int32_t id, bool value) {
    return ParameterPtr(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value)));
}

// Records at every level while it lives.
class VerboseUsp {
public:
    // The old threshold is read in the initialiser, before the body lowers it. The info traces
    // some tests look for, such as "Out of Range", need the lower threshold, and the destructor
    // puts the old one back for later tests.
    VerboseUsp() : previous_(trace.source().getThreshold()) { trace.source().setThreshold(TCSI::TL_INFO); }
    ~VerboseUsp() { trace.source().setThreshold(previous_); }

private:
    int32_t previous_;
};

TEST(CommandTest, CreateKeepsArgumentsAndZeroesFeedsOutOfRange) {
    // The arguments are kind, absolute X, distance to the next X, FFY, lower X, upper X and FFX.
    // FFY comes before the window and FFX after it, so the two feeds are easily swapped.
    RcCommandPtr emergency = CCommand::create(eSew, 0.0, 0.0, 0.0, -10000, 10000, 0.0);
    EXPECT_EQ(eSew, emergency->getMyType());
    EXPECT_EQ(0.0, emergency->getMyAbsoluteX());
    EXPECT_EQ(-10000.0, emergency->getMyLowerX());
    EXPECT_EQ(10000.0, emergency->getMyUpperX());
    EXPECT_EQ(1, emergency->getMyRepeatCount());
    EXPECT_EQ(-1, emergency->getMyCommandCounter());
    EXPECT_FLOAT_EQ(-1.0F, emergency->getMyLimitValue());
    EXPECT_EQ(1, emergency->getRefCount());

    // Captures from here on, so the check that nothing was traced covers just the create with both
    // feeds on the limit.
    testsupport::TraceCapture capture;
    // The limit of 1000 is inclusive in both directions: 1000 and -1000 are kept without a trace.
    // Beyond it a feed becomes 0, not the limit, so 1000.01 gives 0 and a trace with the refused
    // value.
    EXPECT_EQ(1000.0, CCommand::create(eSew, 0, 0, -1000.0, -4.5, 4.5, 1000.0)->getMyFFX());
    EXPECT_FALSE(capture.contains("falsches"));
    RcCommandPtr bad = CCommand::create(eSew, 0, 0, 1000.01, -4.5, 4.5, 1000.5);
    EXPECT_EQ(0.0, bad->getMyFFX());
    EXPECT_EQ(0.0, bad->getMyFFY());
    EXPECT_TRUE(capture.contains("hier kommt ein falsches FFX daher: mxFFX = 1000.5"));
    EXPECT_TRUE(capture.contains("hier kommt ein falsches FFY daher: mxFFY = 1000.01"));
}

TEST(CommandTest, SettersRoundAndClampIntoTheStrokeWindow) {
    RcCommandPtr c = CCommand::create(eSew, 0, 0, 0, -4.5, 4.5, 0);
    // The window -4.5 to 4.5 limits the absolute X, and its width of 9 limits the distance: 12
    // becomes 4.5 as a position but 9 as a step. Both are rounded to three decimals, so 1.23456
    // gives 1.235 and -0.0004 gives 0.
    struct {
        double value;
        double absolute;
        double relative;
    } cases[] = {{5.0, 4.5, 5.0}, {12.0, 4.5, 9.0}, {-12.0, -4.5, -9.0}, {1.23456, 1.235, 1.235}, {-0.0004, 0.0, 0.0}};
    for (const auto& k : cases) {
        c->setMyAbsoluteX(k.value);
        c->setMyXDistanceToNextAbsX(k.value);
        EXPECT_DOUBLE_EQ(k.absolute, c->getMyAbsoluteX()) << k.value;
        EXPECT_DOUBLE_EQ(k.relative, c->getMyXDistanceToNextAbsX()) << k.value;
    }
    c->setMyFFY(0.12345);
    EXPECT_DOUBLE_EQ(0.123, c->getMyFFY());
    // Setting angle 1 also sets angle 2, but not the other way round. Code that wants two
    // different angles therefore has to set angle 1 first.
    c->setMyOrientationAngle1(30.0);
    EXPECT_EQ(30.0, c->getMyOrientationAngle2());
    c->setMyOrientationAngle2(10.0);
    EXPECT_EQ(30.0, c->getMyOrientationAngle1());
}

TEST(CommandTest, IncrementValuesFoldsTheChainIntoTheStitch) {
    // Distances and feeds are added up: 1.0 + 2.0 = 3.0 for X, 0.5 + 1.0 = 1.5 for FFY and 0.25 +
    // 0.5 = 0.75 for FFX. Absolute X, kind, balance and angles are taken over from the argument,
    // so the origin ends up as the stitch.
    RcCommandPtr origin = CCommand::create(ePatternOrigin, 0.2, 1.0, 0.5, -4.5, 4.5, 0.25);
    RcCommandPtr stitch = CCommand::create(eSew, 0.7, 2.0, 1.0, -4.5, 4.5, 0.5);
    stitch->setMyBalanceX(0.5F);
    stitch->setMyOrientationAngle1(15.0);
    origin->incrementValues(stitch);
    EXPECT_DOUBLE_EQ(3.0, origin->getMyXDistanceToNextAbsX());
    EXPECT_DOUBLE_EQ(0.7, origin->getMyAbsoluteX());
    EXPECT_DOUBLE_EQ(1.5, origin->getMyFFY());
    EXPECT_DOUBLE_EQ(0.75, origin->getMyFFX());
    EXPECT_EQ(eSew, origin->getMyType());
    EXPECT_FLOAT_EQ(0.5F, origin->getMyBalanceX());
    EXPECT_EQ(15.0, origin->getMyOrientationAngle2());
    // A null command adds nothing. The sum stays at 3.0, so a caller may fold in the end of a walk
    // without checking for it.
    origin->incrementValues(RcCommandPtr());
    EXPECT_DOUBLE_EQ(3.0, origin->getMyXDistanceToNextAbsX());
}

TEST(CommandTest, IncrementValuesKeepsAnEarlierBreakAndCollectsFading) {
    // A break code of its own wins over the other's. Only a command without one takes the other's
    // code, and its fading flag is then cleared, as a command that breaks does not fade.
    struct {
        int32_t ownBreak;
        bool ownFading;
        int32_t otherBreak;
        bool otherFading;
        int32_t breakCode;
        bool fading;
    } cases[] = {
        {0, true, 2, true, 2, false},  // taken from the other, fading dropped
        {1, false, 3, true, 1, true},  // kept, fading from the other
        {1, false, 0, false, 1, false},
    };
    for (const auto& k : cases) {
        RcCommandPtr a = CCommand::create(eStartSkip, 0, 0, 0, -4.5, 4.5, 0);
        RcCommandPtr b = CCommand::create(eSew, 0, 0, 0, -4.5, 4.5, 0);
        a->setMyBreakCode(k.ownBreak);
        a->setMyIsFading(k.ownFading);
        b->setMyBreakCode(k.otherBreak);
        b->setMyIsFading(k.otherFading);
        a->incrementValues(b);
        EXPECT_EQ(k.breakCode, a->getMyBreakCode()) << k.ownBreak << "/" << k.otherBreak;
        EXPECT_EQ(k.fading, a->getMyIsFading()) << k.ownBreak << "/" << k.otherBreak;
    }
}

TEST(CommandTest, CloneCopiesValuesAndOwnsItsParameters) {
    RcCommandPtr source = CCommand::create(eMove, 1.0, 0.5, 2.0, -4.5, 4.5, 0.3);
    source->setMyFlagA(true);
    source->setMyBreakCode(2);
    // A null parameter is refused with false and changes nothing. The next line shows that a real
    // one is accepted.
    EXPECT_FALSE(source->setParameter(ParameterPtr()));
    ASSERT_TRUE(source->setParameter(usptest::makeParameter(SEW_BALANCE_X, 1.0F, -10.0F, 10.0F)));
    RcCommandPtr copy(source->clone());
    EXPECT_EQ(1, copy->getRefCount());
    EXPECT_EQ(eMove, copy->getMyType());
    EXPECT_TRUE(copy->getMyFlagA());
    EXPECT_EQ(2, copy->getMyBreakCode());
    EXPECT_DOUBLE_EQ(0.5, copy->getMyXDistanceToNextAbsX());
    ASSERT_TRUE(copy->hasParameter(SEW_BALANCE_X));
    // The temporary value is changed on the copy and then read on the source. If clone shared the
    // parameter objects, the source would answer 5 instead of 1.
    copy->getParameter(SEW_BALANCE_X)->setTempFloat(5.0F);
    EXPECT_FLOAT_EQ(1.0F, source->getParameter(SEW_BALANCE_X)->getValue(PARI::CParameter::TEMP, true)->asFloat());
    EXPECT_FALSE(CCommand::create(eSew, 0, 0, 0, -1, 1, 0)->hasParameter(SEW_BALANCE_X));
}

TEST(CommandTest, CloneIntoReusesOnlyACommandNobodyElseHolds) {
    // X is 1.25, outside the window -1 to 1 of the command that gets reused. The wider window has
    // to be in place before X is set, or X would be cut to 1.
    RcCommandPtr source = CCommand::create(eMove, 1.25, 0.5, 2.0, -4.5, 4.5, 0.3);
    source->setMyFlagB(true);
    source->setMyBreakCode(3);
    source->setMyOrientationAngle1(30.0);
    // Differs from angle 1 on purpose for the copy: since setting angle 1 also sets angle 2,
    // copying them in the wrong order would give 30 here instead of 12.
    source->setMyOrientationAngle2(12.0);
    ASSERT_TRUE(source->setParameter(usptest::makeParameter(SEW_BALANCE_X, 1.0F, -10.0F, 10.0F)));
    // A used command with other values, its own parameters and a narrower window.
    auto used = [] {
        RcCommandPtr command = CCommand::create(eSew, 0.5, -0.25, 1.0, -1.0, 1.0, -0.2);
        command->setMyOrientationAngle2(7.0);
        command->setMyFlagA(true);
        command->setParameter(usptest::makeParameter(SEW_BALANCE_Y, 2.0F, -10.0F, 10.0F));
        return command;
    };
    // Compares with a fresh clone instead of fixed numbers, so the two ways of copying have to
    // agree. The parameter checks show that old parameters are dropped, not merged, and the count
    // of 1 that the target has a single holder.
    auto expectClone = [&](const RcCommandPtr& copy) {
        RcCommandPtr fresh(source->clone());
        EXPECT_EQ(fresh->getMyType(), copy->getMyType());
        EXPECT_EQ(fresh->getMyAbsoluteX(), copy->getMyAbsoluteX());
        EXPECT_EQ(fresh->getMyXDistanceToNextAbsX(), copy->getMyXDistanceToNextAbsX());
        EXPECT_EQ(fresh->getMyFFX(), copy->getMyFFX());
        EXPECT_EQ(fresh->getMyFFY(), copy->getMyFFY());
        EXPECT_EQ(fresh->getMyLowerX(), copy->getMyLowerX());
        EXPECT_EQ(fresh->getMyUpperX(), copy->getMyUpperX());
        EXPECT_EQ(fresh->getMyOrientationAngle1(), copy->getMyOrientationAngle1());
        EXPECT_EQ(fresh->getMyOrientationAngle2(), copy->getMyOrientationAngle2());
        EXPECT_EQ(fresh->getMyBreakCode(), copy->getMyBreakCode());
        EXPECT_EQ(fresh->getMyFlagA(), copy->getMyFlagA());
        EXPECT_EQ(fresh->getMyFlagB(), copy->getMyFlagB());
        EXPECT_TRUE(copy->hasParameter(SEW_BALANCE_X));
        EXPECT_FALSE(copy->hasParameter(SEW_BALANCE_Y));
        EXPECT_EQ(1, copy->getRefCount());
    };

    RcCommandPtr target = used();
    // Remembers the address to prove reuse: a target with one holder is refilled in place, without
    // a new allocation.
    CCommand* reused = target.get();
    CCommand::cloneInto(target, *source);
    EXPECT_EQ(reused, target.get());
    expectClone(target);
    // The reused command must own its parameters just as a clone does, so changing the copy leaves
    // the source at 1.
    target->getParameter(SEW_BALANCE_X)->setTempFloat(5.0F);
    EXPECT_FLOAT_EQ(1.0F, source->getParameter(SEW_BALANCE_X)->getValue(PARI::CParameter::TEMP, true)->asFloat());

    // A command someone else holds stays as it was.
    RcCommandPtr shared = used();
    // The second holder raises the count to 2. Refilling in place would now change the command
    // under the other holder, so cloneInto has to point shared at a new object.
    RcCommandPtr other = shared;
    CCommand::cloneInto(shared, *source);
    EXPECT_NE(other.get(), shared.get());
    expectClone(shared);
    EXPECT_EQ(eSew, other->getMyType());
    EXPECT_TRUE(other->hasParameter(SEW_BALANCE_Y));

    // With no object to refill, cloneInto creates one and stores it in the pointer passed by
    // reference.
    RcCommandPtr empty;
    CCommand::cloneInto(empty, *source);
    ASSERT_FALSE(empty.isNull());
    expectClone(empty);
}

TEST(CommandTest, TypeNames) {
    // Kinds 1 to 11 have names of their own. 0 and 12 share "eInvalidCommandType", while 999
    // answers with a different text.
    const std::vector<std::pair<int32_t, std::string>> names = {{1, "eCombinationOrigin"},
                                                                {2, "ePatternOrigin"},
                                                                {3, "eSegmentOrigin"},
                                                                {4, "eSew"},
                                                                {5, "eMove"},
                                                                {6, "eStartSkip"},
                                                                {7, "eStopSkip"},
                                                                {8, "eStopSkipMove"},
                                                                {9, "eSewOrigin"},
                                                                {10, "eSewDualLayered"},
                                                                {11, "eMoveDualLayered"},
                                                                {12, "eInvalidCommandType"},
                                                                {999, "eAlsoInvalidCommandType"},
                                                                {0, "eInvalidCommandType"}};
    for (const auto& [type, name] : names) EXPECT_EQ(name, CCommand::typeName(type));
    std::string text;
    CCommand::create(eStopSkipMove, 0, 0, 0, -1, 1, 0)->getTypeName(text);
    EXPECT_EQ("eStopSkipMove", text);
}

TEST(CommandDeathTest, InvalidKindIsFatal) {
    // The empty pattern matches any output, so only the death itself is tested. Kind 0 is what
    // getCommandType returns for a null element, so that answer must not be passed on to create.
    EXPECT_DEATH(CCommand::create(0, 0, 0, 0, -1, 1, 0), "");
    EXPECT_DEATH(CUspDualLayeredCommand::create(-1, 0, 0, 0, 0, 0, false), "");
}

TEST(DualLayeredCommandTest, CreateCloneAndFeedChecks) {
    testsupport::TraceCapture capture;
    // The fourth argument is the fabric feed Y and the fifth the fabric feed X, so here too Y
    // comes before X.
    USPI::RcDualLayeredCommandPtr c = CUspDualLayeredCommand::create(10, 1.5, 0.5, 2.0, -3.0, 12.0, true);
    EXPECT_EQ(1.5, c->getNominalAbsoluteX());
    EXPECT_EQ(-1.0F, c->getStoredValue());
    EXPECT_EQ(-3.0, c->getFabricFeedX());
    EXPECT_EQ(12.0, c->getAngle());
    EXPECT_TRUE(c->getIsJoined());
    // The setters return the command, which allows the chain. setAbsoluteX moves only the current
    // X to 2.5, while the nominal X stays at the 1.5 given at creation.
    c->setAbsoluteX(2.5).setStoredValue(2.0F).setBreakCode(3);
    EXPECT_EQ(1.5, c->getNominalAbsoluteX());

    USPI::RcDualLayeredCommandPtr copy = c->clone();
    // The count is read through the concrete class. A copy that starts with one reference is freed
    // when this pointer goes.
    EXPECT_EQ(1, static_cast<CUspDualLayeredCommand*>(copy.get())->getRefCount());
    EXPECT_EQ(2.0F, copy->getStoredValue());
    EXPECT_EQ(3, copy->getBreakCode());
    EXPECT_EQ(2.5, copy->getAbsoluteX());
    EXPECT_EQ(0.0, copy->getXRelative());

    EXPECT_FALSE(capture.contains("myFabricFeedY"));
    // The same rule as for stitch commands: 1000.01 is replaced by 0 and traced, while -1000 lies
    // on the limit and is kept without a trace.
    USPI::RcDualLayeredCommandPtr bad = CUspDualLayeredCommand::create(11, 0, 0, 1000.01, -1000.0, 0, false);
    EXPECT_EQ(0.0, bad->getFabricFeedY());
    EXPECT_EQ(-1000.0, bad->getFabricFeedX());
    EXPECT_TRUE(capture.contains("myFabricFeedY = 1000.01"));
    EXPECT_FALSE(capture.contains("myFabricFeedX ="));
}

TEST(DualLayeredCommandTest, PointsCompareWithinATolerance) {
    // A difference of about 0.000001 still counts as equal and one of 0.0001 does not. Sums of
    // float coordinates can therefore be compared with ==, as the lines below do.
    EXPECT_TRUE(CUspPoint(1.0F, 2.0F) == CUspPoint(1.000001F, 2.0F));
    EXPECT_FALSE(CUspPoint(1.0F, 2.0F) == CUspPoint(1.0001F, 2.0F));
    CUspPoint p(1.0F, 2.0F);
    p += CUspPoint(0.5F, 0.5F);
    EXPECT_TRUE(p == CUspPoint(1.5F, 2.5F));
    EXPECT_TRUE(p - CUspPoint(1.5F, 2.5F) == CUspPoint());
}

// The creator's processor and position.
class FakeProcessor : public IProcessor, public IElementPosition {
public:
    // All answers are neutral: single mode, no parameters, no break, never first or last. What the
    // creator yields thus follows from the tree of elements and the ranges alone.
    bool isCombinationMode() override { return false; }
    bool isGlobalProcessing() override { return false; }
    ParameterPtr getStateOutputParameter(int32_t) override { return {}; }
    ParameterPtr getControlInputParameter(int32_t) override { return {}; }
    void getPlainRangeX(double& lower, double& upper) override {
        // The same -4.5 to 4.5 that the fixture gives the creator as sewing range, so the two
        // limits do not contradict each other in these tests.
        lower = -4.5;
        upper = 4.5;
    }
    int32_t isBreakEP(bool, bool) override { return 0; }
    void getPosition(int32_t& p, int32_t& s, int32_t& a) override { p = s = a = 0; }
    bool isFirstAction() override { return false; }
    bool isLastAction(bool, bool) override { return false; }
    bool isFirstPattern() override { return false; }
    bool isLastPattern() override { return false; }
    bool isFirstSegment() override { return false; }
    bool isLastSegment(bool) override { return false; }
    bool isSecondAction() override { return false; }
};

// A segment with a fixed design range and an optional translator.
class RangeSegment : public usptest::TSegment {
public:
    RangeSegment(double low, double high) : low_(low), high_(high) {}
    // Returns a public flag, so a test can turn a finished segment into one with a repetition
    // still to come without setting up a repeat condition.
    bool isRepeatPending() override { return repeatPending; }
    bool repeatPending = false;
    void getDesignRange(double& lower, double& upper) override {
        lower = low_;
        upper = high_;
    }
    // An operand left unset is returned as a null pointer, which stands for a segment without that
    // property. Tests fill in only the operands they are about, and the Y scaler is never there.
    COperandPtr getScalerX() override { return scaler; }
    COperandPtr getScalerY() override { return {}; }
    COperandPtr getTranslatorX() override { return translator; }
    COperandPtr getRefOffX() override { return refOff; }
    COperandPtr getRefExtX() override { return refExt; }
    COperandPtr scaler;
    COperandPtr translator;
    COperandPtr refOff;
    COperandPtr refExt;

private:
    double low_;
    double high_;
};

class CreatorTest : public ::testing::Test {
protected:
    // The test levels have to be registered before a tree is built from them, hence in SetUp and
    // not in build.
    void SetUp() override { usptest::registerTestLevels(); }

    // A pattern of one segment with actions at the given X (Y 1 each).
    RangeSegment* build(const std::vector<float>& xs, double low = -2.0, double high = 2.0) {
        // Assigning the new combination lets go of the previous tree. The segment pointer returned
        // below is borrowed from the tree, so it must not be used after the next build.
        combination_ = new usptest::TCombination("C");
        auto* pattern = new usptest::TPattern("P");
        combination_->addChild(pattern);
        auto* segment = new RangeSegment(low, high);
        pattern->addChild(segment);
        // The X of an action is a step from the one before, not a position. The steps 0, 1, -2
        // lead to 0, 1 and -1.
        for (float x : xs) segment->addChild(new usptest::TAction(x, 1.0F));
        return segment;
    }

    // The creator is returned by value but keeps a pointer to the fixture's processor, so it must
    // not outlive the test.
    CCommandCreator creator() {
        CCommandCreator c(false);
        c.setProcessor(&processor_);
        c.setSewingRangeX(-4.5, 4.5);
        return c;
    }

    // The commands of the combination's elements in tree order.
    std::vector<RcCommandPtr> walk(CCommandCreator& c) {
        std::vector<RcCommandPtr> commands;
        // Tree order matters because the creator carries X and the accumulated Y from element to
        // element. Leaving one out or swapping two changes the results of those that follow.
        std::vector<AElement*> order{combination_.get()};
        for (int32_t p = 0; p < combination_->getChildCount(); ++p) {
            AElement* pattern = combination_->getChild(p);
            order.push_back(pattern);
            for (int32_t s = 0; s < pattern->getChildCount(); ++s) {
                AElement* segment = pattern->getChild(s);
                order.push_back(segment);
                for (int32_t a = 0; a < segment->getChildCount(); ++a) order.push_back(segment->getChild(a));
            }
        }
        for (AElement* element : order) {
            c.setCurrentElement(element, &processor_);
            commands.push_back(c.getNext(false, false));
            // An element yields one command. A second request gives null until setCurrentElement
            // moves on, and a caller can use that as the sign to do so.
            EXPECT_TRUE(c.getNext(false, false).isNull());
        }
        return commands;
    }

    FakeProcessor processor_;
    MMU::CRcPtr<AElement> combination_;
};

TEST_F(CreatorTest, KindsByPlaceAndSkip) {
    // Place decides before skip: the first action is a start skip even if it is to be skipped.
    // Only the stitches between and the stop skip have a move variant, and a lone action counts as
    // first, not as last.
    struct {
        int32_t actions;
        bool skip;
        std::vector<int32_t> kinds;  // of the actions
    } cases[] = {
        {1, false, {eStartSkip}},
        {2, false, {eStartSkip, eStopSkip}},
        {4, false, {eStartSkip, eSew, eSew, eStopSkip}},
        {4, true, {eStartSkip, eMove, eMove, eStopSkipMove}},
    };
    for (const auto& k : cases) {
        RangeSegment* segment = build(std::vector<float>(k.actions, 0.0F));
        if (k.skip) {
            for (int32_t i = 0; i < k.actions; ++i)
                segment->getChild(i)->setProperty(boolParameter(SEW_ACTION_SKIP, true));
        }
        CCommandCreator c = creator();
        std::vector<RcCommandPtr> commands = walk(c);
        // Three origins, for combination, pattern and segment, come before the actions, so the
        // command of action i is at index 3 + i.
        ASSERT_EQ(3U + k.kinds.size(), commands.size());
        EXPECT_EQ(eCombinationOrigin, commands[0]->getMyType());
        EXPECT_EQ(ePatternOrigin, commands[1]->getMyType());
        EXPECT_EQ(eSegmentOrigin, commands[2]->getMyType());
        for (size_t i = 0; i < k.kinds.size(); ++i) {
            EXPECT_EQ(k.kinds[i], commands[3 + i]->getMyType()) << k.actions << " skip " << k.skip << " #" << i;
        }
    }
    // A null element gives 0, which is no valid kind.
    EXPECT_EQ(0, CCommandCreator::getCommandType(nullptr));
}

TEST_F(CreatorTest, ZigzagIsFittedAndTheStopSkipReturns) {
    // Design range -2 .. 2 centred in -4.5 .. 4.5: pattern X maps onto itself.
    build({0.0F, 1.0F, -2.0F, 2.0F, -1.0F});
    CCommandCreator c = creator();
    std::vector<RcCommandPtr> commands = walk(c);
    // Running sums of the steps: 0, 0 + 1 = 1, 1 - 2 = -1, -1 + 2 = 1. The stop skip then goes
    // back from 1 to 0.
    const double absolute[] = {0.0, 1.0, -1.0, 1.0, 0.0};
    const double relative[] = {0.0, 1.0, -2.0, 2.0, -1.0};
    // Covers the start skip and the three stitches. The stop skip, at index 7, follows its own
    // rule and is checked separately.
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(absolute[i], commands[3 + i]->getMyAbsoluteX()) << i;
        EXPECT_DOUBLE_EQ(relative[i], commands[3 + i]->getMyXDistanceToNextAbsX()) << i;
        EXPECT_DOUBLE_EQ(1.0, commands[3 + i]->getMyFFY()) << i;
    }
    // The stop skip goes back by the sum since the previous stop skip.
    EXPECT_DOUBLE_EQ(-1.0, commands[7]->getMyXDistanceToNextAbsX());
    // The steps before it add up to 0 + 1 - 2 + 2 = 1, so it moves by -1 and ends at 0.
    EXPECT_DOUBLE_EQ(0.0, commands[7]->getMyAbsoluteX());
    // Stitches are counted from 1. A start skip keeps the -1 that a new command has, which marks
    // it as not counted.
    EXPECT_EQ(1, commands[4]->getMyCommandCounter());
    EXPECT_EQ(-1, commands[3]->getMyCommandCounter());
    // Five actions with Y 1 each. The origins add nothing.
    EXPECT_DOUBLE_EQ(5.0, c.getAccumulatedY());
}

TEST_F(CreatorTest, TranslatorAndMirrorPlaceTheDesignRange) {
    // The sewing range is 9 wide and the design 4, which leaves 5 free, 2.5 on either side.
    // Translator 1 moves by the full 2.5, so 1 becomes 3.5, and -1 gives 1 - 2.5 = -1.5. Scale -1
    // mirrors 1 to -1.
    struct {
        double translator;
        double scale;
        double target;
    } cases[] = {{0.0, 1.0, 1.0}, {1.0, 1.0, 3.5}, {-1.0, 1.0, -1.5}, {0.0, -1.0, -1.0}};
    for (const auto& k : cases) {
        RangeSegment* segment = build({0.0F, 1.0F, 0.0F});
        // The operands are attached after build and before the walk, since the creator reads them
        // while it makes the commands.
        segment->translator = new CConstantOperation(k.translator);
        segment->scaler = new CConstantOperation(k.scale);
        CCommandCreator c = creator();
        std::vector<RcCommandPtr> commands = walk(c);
        EXPECT_DOUBLE_EQ(k.target, commands[4]->getMyAbsoluteX()) << k.translator << " " << k.scale;
    }
}

// A segment placed across by its offset and extent: its design range -2 .. 0 is stretched onto
// off .. off + ext (its start skip and stitches at -2, 0, -2), clipped to the sewing range -4.5 .. 4.5; a cutting space
// of an odd number of resolution steps moves the offset half a step, to the right when its symmetry says so.
TEST_F(CreatorTest, AReferencedSegmentIsStretchedOntoItsOffsetAndExtent) {
    // Can serve as the mark for a missing property because the widths used are positive and the
    // symmetry is 0 or 1.
    constexpr double kNone = -1.0;  // no such property
    // The scale is extent over design width: 4 / 2 = 2 puts the inner edge at -2.5 + 4 = 1.5. A
    // width of 0.37 at 0.05 per step is 7 whole steps, so the offset moves by 0.025 to -2.525 or
    // -2.475. Offset -6 is cut to -4.5 before the extent is added, giving -2.5, and 3 + 2 = 5 is
    // cut to 4.5.
    struct {
        double off, ext, high;  // the segment's design range ends at high
        double width;           // of the cutting space, mm
        double symmetry;        // 1 right, 0 left
        double outer, inner;    // where its stitches lie
    } cases[] = {
        {-2.5, 2.0, 0.0, kNone, kNone, -2.5, -0.5},      // no cutting space
        {-2.5, 2.0, 0.0, 0.37, kNone, -2.5, -0.5},       // odd (7 steps), no symmetry
        {-2.5, 2.0, 0.0, 0.37, 0.0, -2.525, -0.525},     // odd, to the left
        {-2.5, 2.0, 0.0, 0.37, 1.0, -2.475, -0.475},     // odd, to the right
        {-2.5, 2.0, 0.0, 1.2, 0.0, -2.5, -0.5},          // even (24 steps)
        {-2.5, 4.0, 0.0, kNone, kNone, -2.5, 1.5},       // twice as wide
        {-6.0, 2.0, 0.0, kNone, kNone, -4.5, -2.5},      // the offset clipped to the range
        {3.0, 2.0, 0.0, kNone, kNone, 3.0, 4.5},         // the extent clipped to the range
        {-2.5, 4.0, -2.0005, kNone, kNone, -2.5, -0.5},  // a range narrower than 0.001 keeps scale 1
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.off << " " << k.ext << " " << k.width << " " << k.symmetry);
        // The steps -2, +2, -2, +2 lead to -2, 0, -2 and 0, so the walk touches both edges of the
        // design range.
        RangeSegment* segment = build({-2.0F, 2.0F, -2.0F, 2.0F}, -2.0, k.high);
        segment->refOff = new CConstantOperation(k.off);
        segment->refExt = new CConstantOperation(k.ext);
        AElement* pattern = combination_->getChild(0);
        // The property is left off rather than set to a default value, because a missing width and
        // a missing symmetry are cases of their own in the table.
        if (k.width != kNone)
            pattern->setProperty(
                usptest::makeParameter(SEW_PATTERN_CUTTING_SPACE_WIDTH, static_cast<float>(k.width), 0.0F, 10.0F));
        if (k.symmetry != kNone)
            pattern->setProperty(boolParameter(SEW_PATTERN_CUTTING_SPACE_SYMETRY_IS_RIGHT, k.symmetry > 0.5));
        // The resolution hangs on the combination as a control input, not on the pattern that
        // carries the cutting space. Its 0.05 is the step by which the width is counted as odd or
        // even.
        combination_->addControlInput(SEW_X_AXIS_RESOLUTION,
                                      AElement::COperandPtr(new CControlLink(
                                          usptest::makeParameter(SEW_X_AXIS_RESOLUTION, 0.05F, 0.001F, 1.0F))));
        CCommandCreator c = creator();
        const std::vector<RcCommandPtr> commands = walk(c);
        ASSERT_EQ(7U, commands.size());
        // The start skip and the two stitches; the stop skip returns to 0, as any segment's does.
        const double expected[] = {k.outer, k.inner, k.outer, 0.0};
        for (int32_t i = 0; i < 4; ++i) {
            ASSERT_FALSE(commands[3 + i].isNull()) << i;
            // A tolerance is needed because width and resolution pass through float parameters, so
            // 0.37 and 0.05 are not exact.
            EXPECT_NEAR(expected[i], commands[3 + i]->getMyAbsoluteX(), 1e-6) << i;
        }
    }
}

// Without its offset or without its extent a referenced segment keeps its X as the actions give
// it: the step leaves the relative X and the absolute X alone.
TEST_F(CreatorTest, AReferencedSegmentWithoutOffsetOrExtentKeepsItsX) {
    // Runs once with only the offset and once with only the extent. The stretching step needs
    // both, and half a reference must not move anything.
    for (bool withOffset : {true, false}) {
        RangeSegment* segment = build({-2.0F, 2.0F, -1.0F, 1.0F});
        (withOffset ? segment->refOff : segment->refExt) = new CConstantOperation(1.0);
        CCommandCreator c = creator();
        const std::vector<RcCommandPtr> commands = walk(c);
        // The last value belongs to the stop skip. It undoes the sum -2 + 2 - 1 = -1 with a step
        // of +1, which happens to equal the step of its own action.
        const double relative[] = {-2.0, 2.0, -1.0, 1.0};
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(relative[i], commands[3 + i]->getMyXDistanceToNextAbsX()) << withOffset << i;
            EXPECT_DOUBLE_EQ(0.0, commands[3 + i]->getMyAbsoluteX()) << withOffset << i;
        }
    }
}

// The command update makes a segment's start skip again from a copy of the creator that has made
// it already; with the restart flag the start skip begins the X afresh, so the copy lands where the
// walk did, whether the segment is placed by the design range or by its offset and extent.
TEST_F(CreatorTest, AStartSkipMadeAgainWithTheRestartFlagLandsWhereTheWalkPutIt) {
    // Both ways of placing a segment are tried, since each works out the X of the start skip
    // differently.
    for (bool referenced : {false, true}) {
        SCOPED_TRACE(referenced ? "referenced" : "regular");
        // The second and third actions make stitches, so there is one after the start skip to
        // compare below.
        RangeSegment* segment = build({-2.0F, 2.0F, -2.0F, 2.0F}, -2.0, 0.0);
        if (referenced) {
            segment->refOff = new CConstantOperation(-2.5);
            segment->refExt = new CConstantOperation(2.0);
        }
        CCommandCreator c = creator();
        // The origins are made first, as in a real walk, so the creator has the X and ranges it
        // would have when it reaches the start skip. The casts give the list a single pointer
        // type.
        for (AElement* element :
             {static_cast<AElement*>(combination_.get()), combination_->getChild(0), static_cast<AElement*>(segment)}) {
            c.setCurrentElement(element, &processor_);
            ASSERT_FALSE(c.getNext(false, false).isNull());
        }
        c.setCurrentElement(segment->getChild(0), &processor_);
        // This leaves the original creator past its start skip with X already moved. The copy made
        // from it inherits that state, which the restart flag has to undo.
        const RcCommandPtr first = c.getNext(false, false);
        ASSERT_FALSE(first.isNull());
        ASSERT_EQ(eStartSkip, first->getMyType());
        // The update's copy enters the start skip once more.
        CCommandCreator again(c);
        again.setRestartXAtStartSkip(true);
        // The segment is entered again before its first action but yields no command here, so only
        // the start skip is made a second time.
        again.setCurrentElement(segment, &processor_);
        again.setCurrentElement(segment->getChild(0), &processor_);
        const RcCommandPtr remade = again.getNext(false, false);
        ASSERT_FALSE(remade.isNull());
        EXPECT_DOUBLE_EQ(first->getMyAbsoluteX(), remade->getMyAbsoluteX());
        // The stitch after it follows from there as it does in the walk.
        for (CCommandCreator* walk : {&c, &again}) walk->setCurrentElement(segment->getChild(1), &processor_);
        // Equal start skips alone would not show that the state behind them agrees. The next
        // stitch adds its step to the stored X, so it would reveal a copy that had kept a
        // different one.
        EXPECT_DOUBLE_EQ(c.getNext(false, false)->getMyAbsoluteX(), again.getNext(false, false)->getMyAbsoluteX());
    }
}

// Actions far outside the sewing range are fitted into it, with info traces
// only.
TEST_F(CreatorTest, ActionsOutsideTheRangeAreFittedNotRefused) {
    // The steps lead far out both ways: 0 + 40 is cut to 4.5, and -80 then to -4.5. The exact
    // limits are checked for the two stitches after the start skip.
    build({0.0F, 40.0F, -80.0F, 0.0F}, -2.0, 2.0);
    // Has to come before the walk, because the expected trace is of info level. Without it the
    // checks for missing errors and warnings could pass while the info line was not recorded.
    VerboseUsp verbose;
    testsupport::TraceCapture capture;
    CCommandCreator c = creator();
    std::vector<RcCommandPtr> commands = walk(c);
    ASSERT_EQ(7U, commands.size());
    for (const RcCommandPtr& command : commands) {
        ASSERT_FALSE(command.isNull());
        EXPECT_LE(command->getMyAbsoluteX(), 4.5);
        EXPECT_GE(command->getMyAbsoluteX(), -4.5);
    }
    EXPECT_EQ(4.5, commands[4]->getMyAbsoluteX());
    EXPECT_EQ(-4.5, commands[5]->getMyAbsoluteX());
    EXPECT_TRUE(capture.contains("USP/Info/Default> Out of Range     setMyAbsoluteX( "));
    EXPECT_FALSE(capture.contains("USP/Error"));
    EXPECT_FALSE(capture.contains("USP/Warning"));
}

TEST_F(CreatorTest, AbsoluteXLimits) {
    VerboseUsp verbose;
    CCommandCreator c = creator();
    // Narrower than the stroke window of 4.5, so the limit of 4 seen below can only come from the
    // sewing range.
    c.setSewingRangeX(-4.0, 4.0);
    {
        testsupport::TraceCapture capture;
        c.setMyAbsoluteX(5.0);
        EXPECT_EQ(4.0, c.getMyAbsoluteX());
        EXPECT_TRUE(capture.contains("Out of Range     setMyAbsoluteX( 5 )   =====> upper range is = 4"));
    }
    {
        testsupport::TraceCapture capture;
        c.setMyAbsoluteX(4.0);
        // A value on the limit counts as inside. It is traced as plain setting, without "Out of
        // Range".
        EXPECT_TRUE(capture.contains("CCommandCreator::setMyAbsoluteX( 4 )"));
        c.setMyAbsoluteX(-6.0);
        EXPECT_EQ(-4.0, c.getMyAbsoluteX());
    }
    // Now the sewing range is wider than the stroke window. The setter accepts 7, and the limit of
    // 4.5 comes into play only when the value is read.
    c.setSewingRangeX(-10.0, 10.0);
    c.setMyAbsoluteX(7.0);
    // Starts after the setter, so the trace found below comes from reading the value.
    testsupport::TraceCapture capture;
    EXPECT_EQ(4.5, c.getMyAbsoluteX());
    EXPECT_TRUE(capture.contains("Out of Range     getMyAbsoluteX() = 7"));
    // Reading twice gives the same answer, so a reader does not have to care whether someone has
    // asked before.
    EXPECT_EQ(4.5, c.getMyAbsoluteX());
}

TEST_F(CreatorTest, NoElementGivesNoCommandAndNoTrace) {
    VerboseUsp verbose;
    testsupport::TraceCapture capture;
    CCommandCreator c = creator();
    // Before any setCurrentElement the answer is null, and nothing is traced even at info level.
    // Asking too early is an ordinary case here, not an error.
    EXPECT_TRUE(c.getNext(false, false).isNull());
    EXPECT_FALSE(capture.contains("USP/"));
}

TEST_F(CreatorTest, HiddenSegmentMarksItsStitches) {
    RangeSegment* segment = build({0.0F, 1.0F, 0.0F});
    segment->setProperty(boolParameter(SEW_HIDDEN_SEGMENT, true));
    CCommandCreator c = creator();
    std::vector<RcCommandPtr> commands = walk(c);
    // The flag belongs to what is sewn: the segment's own origin stays unmarked, while the start
    // skip, the stitch and the stop skip of the hidden segment carry it.
    EXPECT_FALSE(commands[2]->getMyFlagA());
    for (int32_t i = 3; i < 6; ++i) EXPECT_TRUE(commands[i]->getMyFlagA()) << i;
}

TEST_F(CreatorTest, CopiesComputeOnTheirOwn) {
    build({0.0F, 1.0F, 2.0F, 0.0F});
    CCommandCreator c = creator();
    AElement* segment = combination_->getChild(0)->getChild(0);
    // The needle state is built up through the combination and the start skip first, so the copy
    // below has something to take over besides the current element.
    c.setCurrentElement(combination_.get(), &processor_);
    c.getNext(false, false);
    c.setCurrentElement(segment->getChild(0), &processor_);
    c.getNext(false, false);
    c.setCurrentElement(segment->getChild(1), &processor_);
    // Copied between entering the element and asking for its command. The copy must take over the
    // command still due, not only the X reached so far.
    CCommandCreator copy(c);
    RcCommandPtr fromCopy = copy.getNext(false, false);
    RcCommandPtr fromOriginal = c.getNext(false, false);
    ASSERT_FALSE(fromCopy.isNull());
    EXPECT_DOUBLE_EQ(fromOriginal->getMyAbsoluteX(), fromCopy->getMyAbsoluteX());
    // The copy has used up its own command. Had the two shared that state, the original would have
    // got null two lines earlier.
    EXPECT_TRUE(copy.getNext(false, false).isNull());
}

TEST(SecuringDataTest, DefaultFeedsAddUpToZero) {
    // The securing data is static and shared by all creators. A test that sets it has to empty it
    // again, as done at the end, or later walks would find it.
    CCommandCreator::setDefaultSecuringData();
    double sum = 0.0;
    std::vector<double> feeds;
    for (const RcCommandPtr& command : CCommandCreator::getSecuringData()) {
        feeds.push_back(command->getMyFFY());
        sum += command->getMyFFY();
    }
    // The feeds go forwards and backwards in eighths and quarters, which binary floating point
    // holds exactly. Both the list and the sum 0 can therefore be compared without a tolerance.
    EXPECT_EQ((std::vector<double>{0.125, -0.25, 0.25, -0.25, 0.125}), feeds);
    EXPECT_EQ(0.0, sum);
    CCommandCreator::setSecuringData({});
    EXPECT_TRUE(CCommandCreator::getSecuringData().empty());
}

// Runs the splitter until the command is used up; the pieces in order.
std::vector<RcCommandPtr> splitAll(CCommandSplitter& splitter, RcCommandPtr pending) {
    std::vector<RcCommandPtr> pieces;
    // Clears what an earlier command may have left behind, so that the pieces depend on this
    // command alone.
    splitter.resetAccumulator();
    // The guard ends the loop if the splitter never uses the command up. The check after the loop
    // then fails, instead of the test hanging.
    for (int32_t guard = 0; !pending.isNull() && guard < 100; ++guard) {
        RcCommandPtr piece;
        // Takes one piece off and works on pending in place. It sets pending to null with the last
        // piece, which is what ends the loop.
        splitter.split(pending, piece);
        pieces.push_back(piece);
    }
    EXPECT_TRUE(pending.isNull());
    return pieces;
}

TEST(CommandSplitterTest, LongFeedsAreCutIntoEqualPieces) {
    // The number of pieces is the whole part of feed over limit plus one. 2.5 / 1.08 gives 2 + 1 =
    // 3 pieces of 0.833, and 2.16, exactly twice the limit, still gives 3 of 0.72. Along Y, 13 / 6
    // gives 3 pieces of 4.333.
    struct {
        double ffx;
        double ffy;
        size_t pieces;
        double stepX;
        double stepY;
    } cases[] = {
        {2.5, 0.0, 3, 0.833, 0.0},   {2.16, 0.0, 3, 0.72, 0.0},   {1.0, 0.0, 1, 1.0, 0.0},
        {0.005, 0.0, 1, 0.005, 0.0}, {-2.5, 0.0, 3, -0.833, 0.0}, {0.0, 13.0, 3, 0.0, 4.333},
    };
    for (const auto& k : cases) {
        CCommandSplitter splitter;
        // The pairs are the X window, the limits of FFX and the limits of FFY. Each feed is split
        // by its own limit.
        splitter.setLimits(-4.5, 4.5, -1.08, 1.08, -6.0, 6.0);
        RcCommandPtr pending = CCommand::create(eSew, 0.5, 1.0, k.ffy, -4.5, 4.5, k.ffx);
        std::vector<RcCommandPtr> pieces = splitAll(splitter, pending);
        ASSERT_EQ(k.pieces, pieces.size()) << k.ffx << "/" << k.ffy;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const bool last = i + 1 == pieces.size();
            EXPECT_DOUBLE_EQ(k.stepX, pieces[i]->getMyFFX()) << k.ffx << " #" << i;
            EXPECT_DOUBLE_EQ(k.stepY, pieces[i]->getMyFFY()) << k.ffy << " #" << i;
            // Only the last piece keeps the kind and the step in X. The ones before it are moves
            // with no X step, so the stitch is made once, after the whole feed is done.
            EXPECT_EQ(last ? eSew : eMoveDualLayered, pieces[i]->getMyType()) << k.ffx << " #" << i;
            EXPECT_DOUBLE_EQ(last ? 1.0 : 0.0, pieces[i]->getMyXDistanceToNextAbsX()) << k.ffx << " #" << i;
        }
        // Has to be exactly 0, even where the rounded pieces add up to 2.499 instead of 2.5. A
        // remainder would be carried into the next command.
        EXPECT_EQ(0.0, splitter.getAccumulator()->getMyFFX());
    }
}

TEST(CommandSplitterTest, ZeroLimitFinishesTheAxisAtOnce) {
    CCommandSplitter splitter;
    // With a limit of 0 for FFX no number of pieces would do, as the quotient does not exist. The
    // splitter drops that feed, traces it and finishes the command in one piece with FFY
    // unchanged.
    splitter.setLimits(-4.5, 4.5, 0.0, 0.0, -6.0, 6.0);
    testsupport::TraceCapture capture;
    std::vector<RcCommandPtr> pieces = splitAll(splitter, CCommand::create(eSew, 0, 0, 1.0, -4.5, 4.5, 0.5));
    ASSERT_EQ(1U, pieces.size());
    EXPECT_EQ(0.0, pieces[0]->getMyFFX());
    EXPECT_EQ(1.0, pieces[0]->getMyFFY());
    EXPECT_TRUE(capture.contains("limit of FFX is 0"));
    // The piece does not fit: the splitter keeps it as its current command.
    EXPECT_FALSE(splitter.getMyCommandCurrent().isNull());
}

// The processor's control inputs as the iterator reads them.
class InputProcessor : public FakeProcessor {
public:
    ParameterPtr getControlInputParameter(int32_t id) override {
        // find is used because operator[] would add an empty entry for each id asked for. An
        // unknown id gives a null pointer, the same answer as the base class.
        auto it = inputs.find(id);
        return it == inputs.end() ? ParameterPtr() : it->second;
    }
    // Filled directly by the tests. The processor must outlive the iterator, which holds a pointer
    // to it.
    std::map<int32_t, ParameterPtr> inputs;
};

TEST_F(CreatorTest, AssembledCommandsFoldOriginsAndStartWhereThePreviousEnded) {
    build({0.0F, 1.0F, -2.0F, 2.0F, -1.0F});
    InputProcessor processor;
    CCommandIterator iterator(&processor, CElementPointer(combination_.get(), false), CCommandCreator(false));
    // All three indices at -1 put the walk before the combination's own origin, so the origins
    // come first. The last two arguments are the sewing range.
    ASSERT_TRUE(iterator.rewind(-1, -1, -1, -4.5, 4.5));
    // The first command collects the Y of the start skip and of the first stitch, 1 + 1 = 2. Its X
    // is where the stitch starts, 0, with the step 1 still to be made.
    struct {
        int32_t kind;
        double absolute;
        double relative;
        double ffy;
    } expected[] = {
        {eSewDualLayered, 0.0, 1.0, 2.0},   // origins and the start skip folded into the first stitch
        {eSewDualLayered, 1.0, -2.0, 1.0},  // starts where the previous one ended
        {eSewDualLayered, -1.0, 2.0, 1.0},
    };
    for (const auto& k : expected) {
        RcCommandPtr command = iterator.getNextAssembledSewCommand(false, false);
        ASSERT_FALSE(command.isNull());
        EXPECT_EQ(k.kind, command->getMyType());
        EXPECT_DOUBLE_EQ(k.absolute, command->getMyAbsoluteX());
        EXPECT_DOUBLE_EQ(k.relative, command->getMyXDistanceToNextAbsX());
        EXPECT_DOUBLE_EQ(k.ffy, command->getMyFFY());
    }
    // The stop skip returns to where the stretch began and is sewn.
    RcCommandPtr stop = iterator.getNextAssembledSewCommand(false, false);
    // It starts at 1, where the third stitch ended (-1 + 2), and its step of -1 brings the needle
    // back to 0.
    ASSERT_FALSE(stop.isNull());
    EXPECT_EQ(eSewDualLayered, stop->getMyType());
    EXPECT_DOUBLE_EQ(1.0, stop->getMyAbsoluteX());
    EXPECT_DOUBLE_EQ(-1.0, stop->getMyXDistanceToNextAbsX());
}

TEST_F(CreatorTest, SkippedActionsAreMovesAndAStopSkipMoveHasNoNeedleStep) {
    RangeSegment* segment = build({0.0F, 1.0F, 1.0F, -2.0F});
    // The skip property is set on all four actions, including the first. That one is still a start
    // skip and is folded into the first move.
    for (int32_t i = 0; i < 4; ++i) segment->getChild(i)->setProperty(boolParameter(SEW_ACTION_SKIP, true));
    InputProcessor processor;
    CCommandIterator iterator(&processor, CElementPointer(combination_.get(), false), CCommandCreator(false));
    ASSERT_TRUE(iterator.rewind(-1, -1, -1, -4.5, 4.5));
    std::vector<int32_t> kinds;
    RcCommandPtr last;
    // Four actions give three commands because the start skip does not appear by itself. The third
    // is the stop skip, turned into a move.
    for (int32_t i = 0; i < 3; ++i) {
        last = iterator.getNextAssembledSewCommand(false, false);
        ASSERT_FALSE(last.isNull());
        kinds.push_back(last->getMyType());
    }
    EXPECT_EQ((std::vector<int32_t>{eMoveDualLayered, eMoveDualLayered, eMoveDualLayered}), kinds);
    // A needle step would be pointless in a move, so the way back is left out: the command stays
    // at 0 + 1 + 1 = 2 instead of returning to 0.
    EXPECT_DOUBLE_EQ(0.0, last->getMyXDistanceToNextAbsX());
    EXPECT_DOUBLE_EQ(2.0, last->getMyAbsoluteX());
}

TEST_F(CreatorTest, UpdatedCommandsFoldLikeTheWalkButKeepTheirOwnX) {
    RangeSegment* segment = build({0.0F, 1.0F, -2.0F, 2.0F, -1.0F});
    InputProcessor processor;
    struct Updated {
        int32_t kind;
        double absolute;
        double relative;
        double ffy;
    };
    // A fatal failure in here leaves only the lambda, so the rows after a bad one are still
    // checked. The text passed in says which row it was.
    auto check = [](const RcCommandPtr& command, const Updated& k, const std::string& what) {
        ASSERT_FALSE(command.isNull()) << what;
        EXPECT_EQ(k.kind, command->getMyType()) << what;
        EXPECT_DOUBLE_EQ(k.absolute, command->getMyAbsoluteX()) << what;
        EXPECT_DOUBLE_EQ(k.relative, command->getMyXDistanceToNextAbsX()) << what;
        EXPECT_DOUBLE_EQ(k.ffy, command->getMyFFY()) << what;
    };
    // From the walk's start, three origins and the start skip fold into one command with FFY 1.
    // Taking in the first stitch makes that 2 and moves X to 1. An updating creator returns the
    // bare combination origin, with no feed at all.
    struct {
        const char* what;
        int32_t action;  // where the walk is put; -1 its start
        bool withFirstStitch;
        bool updating;  // the creator restarts X at start skips
        Updated expected;
    } starts[] = {
        {"origins folded up to the start skip", -1, false, false, {eStartSkip, 0.0, 0.0, 1.0}},
        {"and the first stitch with them", -1, true, false, {eSew, 1.0, 1.0, 2.0}},
        {"an updating creator folds nothing", -1, true, true, {eCombinationOrigin, 0.0, 0.0, 0.0}},
        {"a start skip alone", 0, false, false, {eStartSkip, 0.0, 0.0, 1.0}},
        {"a start skip takes the first stitch", 0, true, false, {eSew, 1.0, 1.0, 2.0}},
    };
    for (const auto& k : starts) {
        CCommandIterator iterator(&processor, CElementPointer(combination_.get(), false), CCommandCreator(false));
        // An action index of 0 or more enters directly at pattern 0, segment 0, so no origins are
        // there to be folded.
        ASSERT_TRUE(k.action < 0 ? iterator.rewind(-1, -1, -1, -4.5, 4.5) : iterator.rewind(0, 0, k.action, -4.5, 4.5));
        // Has to follow the rewind, which sets up the walk, and precede the first command, whose
        // folding it switches off.
        if (k.updating) iterator.enableCreatorUpdate();
        check(iterator.getNextUpdatedAssembledSewCommand(k.withFirstStitch), k.expected, k.what);
    }
    // The whole walk: every stitch keeps the X where it ends, where the
    // assembled command starts at the previous end; the stop skip takes the
    // stretch up to the next start skip.
    for (bool skipped : {false, true}) {
        // Sets the property to false as well as to true, so each round decides the kind of all
        // actions whatever the round before left behind.
        for (int32_t i = 0; i < segment->getChildCount(); ++i) {
            segment->getChild(i)->setProperty(boolParameter(SEW_ACTION_SKIP, skipped));
        }
        const int32_t kind = skipped ? eMove : eSew;
        // The absolute X is where a stitch ends: 1, -1, 1, 0, whereas the assembled commands above
        // start at 0, 1, -1, 1. The last FFY of 2 is the stop skip's 1 plus that of the start skip
        // of the next round.
        const Updated expected[] = {
            {kind, 1.0, 1.0, 2.0},
            {kind, -1.0, -2.0, 1.0},
            {kind, 1.0, 2.0, 1.0},
            {kind, 0.0, -1.0, 2.0},
        };
        CCommandIterator iterator(&processor, CElementPointer(combination_.get(), false), CCommandCreator(false));
        ASSERT_TRUE(iterator.rewind(-1, -1, -1, -4.5, 4.5));
        for (size_t i = 0; i < std::size(expected); ++i) {
            check(iterator.getNextUpdatedAssembledSewCommand(true), expected[i],
                  "stitch " + std::to_string(i) + (skipped ? " skipped" : ""));
        }
        // The walk's own needle X is left alone.
        EXPECT_DOUBLE_EQ(0.0, iterator.getLastAbsoluteX(true));
    }
}

TEST(SkipStitchesTest, CountersChooseSewOrMove) {
    // One stitch is sewn, then n are moved, so with n = 2 counters 0 and 3 sew. With stop set, the
    // mark appears at counter 1 for n = 2, while n = 1 sews throughout. Concatenation stitches are
    // exempt, and n = 0 skips nothing.
    struct {
        int32_t n;
        bool stop;
        bool concatenation;
        std::vector<int32_t> kinds;  // for counters 0 ..
        bool markedAtSecond;
    } cases[] = {
        {2, false, false, {eSew, eMove, eMove, eSew, eMove, eMove}, false},
        {2, true, false, {eSew, eMove, eMove, eSew}, true},
        {1, false, false, {eSew, eMove, eSew, eMove}, false},
        {1, true, false, {eSew, eSew, eSew, eSew}, false},
        {1, false, true, {eSew, eSew, eSew}, false},
        {0, false, false, {eSew, eSew}, false},
    };
    for (const auto& k : cases) {
        for (size_t c = 0; c < k.kinds.size(); ++c) {
            // The call changes the kind of the command in place, so each counter needs a fresh one
            // that starts as eSew.
            RcCommandPtr command = CCommand::create(eSew, 0, 0, 1.0, -4.5, 4.5, 0);
            command->setMyIsConcatenationStitch(k.concatenation);
            bool marked = false;
            const bool answer =
                CCommandIterator::handleSkipStitchesCount(k.n, static_cast<int32_t>(c), command, marked, k.stop);
            EXPECT_EQ(k.kinds[c], command->getMyType()) << "n " << k.n << " stop " << k.stop << " counter " << c;
            // Counter 1 is the first one that may be skipped. The return value and the marked flag
            // have to say the same there.
            if (c == 1) {
                EXPECT_EQ(k.markedAtSecond, marked) << k.n;
                EXPECT_EQ(k.markedAtSecond, answer) << k.n;
            }
        }
    }
    RcCommandPtr flagged = CCommand::create(eSew, 0, 0, 1.0, -4.5, 4.5, 0);
    // Flag B exempts a command: at counter 1 with n = 2 it would otherwise become a move. The
    // securing tests below read this flag as the sign of a securing stitch.
    flagged->setMyFlagB(true);
    bool marked = false;
    EXPECT_FALSE(CCommandIterator::handleSkipStitchesCount(2, 1, flagged, marked, false));
    EXPECT_EQ(eSew, flagged->getMyType());
    RcCommandPtr uncounted = CCommand::create(eSew, 0, 0, 1.0, -4.5, 4.5, 0);
    // A counter of -1 is the value of commands that are not counted, such as start skips. They
    // keep their kind whatever n is.
    CCommandIterator::handleSkipStitchesCount(2, -1, uncounted, marked, false);
    EXPECT_EQ(eSew, uncounted->getMyType());
}

TEST(RotationTest, QuarterTurnAndNoTurn) {
    // A quarter turn makes FFX 1 into FFY 1. The needle step is turned along with the feeds: a
    // step of 2 becomes FFY 2 and leaves no step in X. Angle 0 returns the command untouched,
    // whereas 360 runs through the rounding setters, so 0.1234 becomes 0.123.
    struct {
        double angle;
        double ffx;
        double ffy;
        double relative;
        double ffxAfter;
        double ffyAfter;
        double relativeAfter;
    } cases[] = {
        {90.0, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0},
        {90.0, 0.0, 0.0, 2.0, 0.0, 2.0, 0.0},
        {0.0, 0.1234, 0.5, 1.0, 0.1234, 0.5, 1.0},     // exactly as it was
        {360.0, 0.1234, 0.25, 1.0, 0.123, 0.25, 1.0},  // no turn, but rounded
    };
    for (const auto& k : cases) {
        RcCommandPtr command = CCommand::create(eSew, 0.0, k.relative, k.ffy, -4.5, 4.5, k.ffx);
        command->setMyOrientationAngle1(k.angle);
        CCommandIterator::rotateCommand(command);
        // The tolerance covers the sine and cosine of 90 degrees, which are not exact in floating
        // point.
        EXPECT_NEAR(k.ffxAfter, command->getMyFFX(), 1e-9) << k.angle;
        EXPECT_NEAR(k.ffyAfter, command->getMyFFY(), 1e-9) << k.angle;
        EXPECT_NEAR(k.relativeAfter, command->getMyXDistanceToNextAbsX(), 1e-9) << k.angle;
    }
}

TEST(IteratorTest, RotationAngleAndDualLayeredKinds) {
    CCommandIterator iterator;
    // Whole turns are taken off, 725 - 2 * 360 = 5, and the sign is kept: -30 stays -30 and does
    // not become 330.
    iterator.setRotationAngle(725.0);
    EXPECT_EQ(5.0, iterator.getRotationAngle());
    iterator.setRotationAngle(-30.0);
    EXPECT_EQ(-30.0, iterator.getRotationAngle());
    for (int32_t kind : {eSew, eMove, eStopSkipMove, eSewOrigin, eSewDualLayered, eMoveDualLayered}) {
        RcCommandPtr command = CCommand::create(kind, 0, 0, 0, -1, 1, 0);
        // Three kinds count as moves. The rest, among them the sewing origin, turn into
        // dual-layered stitches, and kinds that are dual-layered already stay as they are.
        const bool move = kind == eMove || kind == eStopSkipMove || kind == eMoveDualLayered;
        EXPECT_EQ(move, iterator.toDualLayeredKind(command));
        EXPECT_EQ(move ? eMoveDualLayered : eSewDualLayered, command->getMyType());
    }
    // Null answers false, like a stitch, and nothing is touched.
    EXPECT_FALSE(iterator.toDualLayeredKind(RcCommandPtr()));
}

ParameterPtr longParameter(int32_t id, int32_t value) {
    // Value and both limits are the same number, so the parameter stands for one fixed setting. A
    // parameter that the walk has to rewrite needs limits of its own.
    ParameterPtr parameter(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value),
                                                new PARI::CVariant(value), new PARI::CVariant(value)));
    // Set in addition to the value given above, so readers that ask for the temporary value find
    // the same number.
    parameter->setTempLong(value);
    return parameter;
}

class FixedCondition : public IRepeatCondition {
public:
    // The answer is fixed at construction, and reset and advance do nothing. Walking over the
    // level cannot change the state that a row of the table has set.
    explicit FixedCondition(bool fulfilled) : IRepeatCondition("fixed"), fulfilled_(fulfilled) {}
    bool isFulfilled() override { return fulfilled_; }
    void reset() override {}
    void traceState() override {}
    bool advance() override { return false; }

private:
    bool fulfilled_;
};

// A level with a repeat condition: -1 none, 0 pending, 1 fulfilled.
template <class Level>
class Repeating : public Level {
public:
    Repeating(const std::string& title, int32_t condition) : Level(title) {
        // For -1 the pointer stays null, meaning no repeat at all. That differs from a condition
        // that is fulfilled: a pattern without one gives no break, while one with a finished
        // repeat does.
        if (condition >= 0) condition_ = new FixedCondition(condition == 1);
    }
    MMU::CRcPtr<IRepeatCondition> getMyRepeatCondition() override { return condition_; }

private:
    MMU::CRcPtr<IRepeatCondition> condition_;
};

class BreakProcessor : public InputProcessor {
public:
    // Adds the switch between single and combination mode to the inputs, since the rules for
    // breaks differ between the two.
    bool isCombinationMode() override { return combinationMode; }
    bool combinationMode = false;
};

// One pattern of one segment of eight actions.
class BreakTest : public ::testing::Test {
protected:
    void SetUp() override { usptest::registerTestLevels(); }

    void build(int32_t combinationCondition = -1, int32_t patternCondition = -1, int32_t segmentCondition = -1) {
        // Replaces the whole tree. pattern_ and segment_ point into it without owning it, so they
        // are set again with every build.
        combination_ = new Repeating<usptest::TCombination>("C", combinationCondition);
        pattern_ = new Repeating<usptest::TPattern>("P", patternCondition);
        combination_->addChild(pattern_);
        segment_ = new Repeating<usptest::TSegment>("S", segmentCondition);
        pattern_->addChild(segment_);
        // The X steps alternate between 1 and -1, so the needle stays within range however long
        // the walk is. Action 7 is the last and thus the end at which the level breaks apply.
        for (int32_t i = 0; i < 8; ++i) segment_->addChild(new usptest::TAction(i % 2 == 0 ? 1.0F : -1.0F, 1.0F));
    }

    CCommandIterator at(int32_t action) {
        // The iterator is returned by value but refers to the fixture's processor and tree.
        // Building a new tree makes an iterator from the previous one useless.
        CCommandIterator iterator(&processor_, CElementPointer(combination_.get(), false), CCommandCreator(false));
        // Enters pattern 0 and segment 0 at the given action. -1 stops on the segment itself,
        // before its first action.
        EXPECT_TRUE(iterator.rewind(0, 0, action, -4.5, 4.5));
        return iterator;
    }

    BreakProcessor processor_;
    MMU::CRcPtr<AElement> combination_;
    AElement* pattern_ = nullptr;
    AElement* segment_ = nullptr;
};

TEST_F(BreakTest, BreakEndPoints) {
    // An action's own break counts in either mode. Level breaks count only at the last action and
    // only if no repeat below or at that level is pending, except that a repeat count of zero lets
    // the segment break through. Pattern breaks do not count in combination mode.
    struct {
        const char* what;
        int32_t actionBreak;  // on action 3, 0 none
        int32_t patternBreak;
        int32_t segmentBreak;
        int32_t combinationCondition;
        int32_t patternCondition;
        int32_t segmentCondition;
        bool repeatCountZero;
        bool temporary;
        bool combinationMode;
        int32_t action;
        int32_t expected;
    } cases[] = {
        {"own break of an action", 7, 0, 0, -1, -1, -1, false, false, false, 3, 7},
        {"own break in combination mode", 7, 0, 0, -1, -1, -1, false, false, true, 3, 7},
        {"on the segment itself", 7, 0, 3, -1, -1, -1, false, false, false, -1, 0},
        {"pattern break at its end", 0, 5, 0, -1, -1, -1, false, false, false, 7, 5},
        {"pattern break before its end", 0, 5, 0, -1, -1, -1, false, false, false, 6, 0},
        {"pattern break in combination mode", 0, 5, 0, -1, -1, -1, false, false, true, 7, 0},
        {"pattern break, segment repeat pending", 0, 5, 0, -1, -1, 0, false, false, false, 7, 0},
        {"pattern break, segment repeat done", 0, 5, 0, -1, 1, 1, false, false, false, 7, 5},
        {"pattern break, pattern repeat pending", 0, 5, 0, -1, 0, 1, false, false, false, 7, 0},
        {"segment break, pattern without repeat", 0, 0, 3, -1, -1, -1, false, false, false, 7, 3},
        {"segment break, pattern repeat pending", 0, 0, 3, -1, 0, -1, false, false, false, 7, 0},
        {"segment break, pattern repeat done", 0, 0, 3, -1, 1, -1, false, false, false, 7, 3},
        {"segment break, repeat count all zero", 0, 0, 3, -1, 0, -1, true, false, false, 7, 3},
        {"pattern repeat done", 0, 0, 0, -1, 1, -1, false, false, false, 7, 1},
        {"pattern repeat done, not at the end", 0, 0, 0, -1, 1, -1, false, false, false, 6, 0},
        {"segment repeat pending", 0, 0, 0, -1, 1, 0, false, false, false, 7, 0},
        {"segment repeat done, temporary break", 0, 0, 0, -1, -1, 1, false, true, false, 7, 1},
        {"segment repeat done, nothing else", 0, 0, 0, -1, -1, 1, false, false, false, 7, 0},
        {"temporary break", 0, 0, 0, -1, -1, -1, false, true, false, 7, 1},
        {"temporary break before the end", 0, 0, 0, -1, -1, -1, false, true, false, 6, 0},
        {"no break", 0, 0, 0, -1, -1, -1, false, false, false, 7, 0},
        {"combination repeat done", 0, 0, 0, 1, -1, -1, false, false, true, 7, 1},
        {"combination repeat done, segment pending", 0, 0, 0, 1, -1, 0, false, false, true, 7, 0},
        {"combination repeat pending", 0, 0, 0, 0, -1, -1, false, false, true, 7, 0},
        {"temporary break in combination mode", 0, 0, 0, -1, -1, -1, false, true, true, 7, 1},
    };
    for (const auto& k : cases) {
        build(k.combinationCondition, k.patternCondition, k.segmentCondition);
        // Always placed on action 3, so only rows that stand on that action can see it. The level
        // breaks hang on the pattern or the segment itself.
        if (k.actionBreak != 0) segment_->getChild(3)->setProperty(longParameter(SEW_BREAK_AT_END, k.actionBreak));
        if (k.patternBreak != 0) pattern_->setProperty(longParameter(SEW_BREAK_AT_END, k.patternBreak));
        if (k.segmentBreak != 0) segment_->setProperty(longParameter(SEW_BREAK_AT_END, k.segmentBreak));
        if (k.repeatCountZero) {
            // The repeat condition still says pending in this row, but the count of 0 takes it out
            // of play, so the segment break is reported.
            pattern_->addControlInput(
                SEW_PATTERN_REPEAT_COUNT,
                AElement::COperandPtr(new CControlLink(longParameter(SEW_PATTERN_REPEAT_COUNT, 0))));
        }
        // The processor lives as long as the test, so a temporary break from the row before has to
        // be removed.
        processor_.inputs.clear();
        // The processor looks parameters up by the key of the map. The id given to the parameter
        // itself plays no part in that.
        if (k.temporary) processor_.inputs[SEW_PATTERN_TEMPORARY_BREAK_AT_END] = longParameter(107, 1);
        processor_.combinationMode = k.combinationMode;
        CCommandIterator iterator = at(k.action);
        EXPECT_EQ(k.expected, iterator.isBreakEP(false, false)) << k.what;
    }
}

TEST_F(BreakTest, TheLookAheadFadesWithinTheFadeDistance) {
    // From action 1, a distance d fades if the break is fewer than d stitches ahead. With 5, a
    // break at action 5 (4 ahead) fades and one at 6 does not. The very next stitch fades with 1
    // or with no distance set, but 0 and negative distances never fade.
    struct {
        int32_t distance;  // -100: no fade distance
        int32_t breakAt;
        bool fading;
    } cases[] = {
        {-100, 2, true}, {-100, 3, false}, {1, 2, true},  {1, 3, false}, {2, 2, true},
        {2, 3, false},   {5, 5, true},     {5, 6, false}, {0, 2, false}, {-1, 2, false},
    };
    for (const auto& k : cases) {
        build();
        segment_->getChild(k.breakAt)->setProperty(longParameter(SEW_BREAK_AT_END, 2));
        processor_.inputs.clear();
        // The input is left out altogether for -100, so the table covers a missing distance as
        // well as 0 and a negative one.
        if (k.distance != -100) processor_.inputs[TQX_FADE_DISTANCE_TO_STOP] = longParameter(99, k.distance);
        CCommandIterator iterator = at(1);
        // Uses up action 1, so the look-ahead begins at action 2. Without this the counts in the
        // table would be off by one.
        ASSERT_FALSE(iterator.getNextCommand(true, false).isNull());
        // A fresh command that does not come from the walk, so a fading flag found on it can only
        // have been set by the look-ahead.
        RcCommandPtr command = CCommand::create(eSew, 0, 0, 1.0, -4.5, 4.5, 0);
        iterator.lookAheadForBreak(command, false);
        EXPECT_EQ(k.fading, command->getMyIsFading()) << "distance " << k.distance << " break at " << k.breakAt;
    }
    // The break at the pattern's end, where its repeat is done: it falls on
    // the stop skip that follows the pattern's concatenation stitch, so the
    // last action (made that stitch) is the one that fades.
    for (int32_t action : {6, 7}) {
        // The pattern has a fulfilled repeat condition and no break property. The break at its end
        // comes from the finished repeat alone.
        build(-1, 1);
        processor_.inputs.clear();
        CCommandIterator iterator = at(action);
        ASSERT_FALSE(iterator.getNextCommand(true, false).isNull());
        RcCommandPtr command = CCommand::create(eSew, 0, 0, 1.0, -4.5, 4.5, 0);
        iterator.lookAheadForBreak(command, false);
        EXPECT_EQ(action == 7, command->getMyIsFading()) << action;
    }
    // A command with its own break code is left alone; with securing
    // stitches to insert and none pending the command does not fade.
    build();
    segment_->getChild(2)->setProperty(longParameter(SEW_BREAK_AT_END, 2));
    processor_.inputs.clear();
    CCommandIterator iterator = at(1);
    ASSERT_FALSE(iterator.getNextCommand(true, false).isNull());
    RcCommandPtr breaking = CCommand::create(eSew, 0, 0, 1.0, -4.5, 4.5, 0);
    // The command breaks by itself, so the look-ahead does not touch it, although the break at
    // action 2 would make a plain command fade.
    breaking->setMyBreakCode(1);
    iterator.lookAheadForBreak(breaking, false);
    EXPECT_FALSE(breaking->getMyIsFading());
    processor_.inputs[SEW_INSERT_SECURING_STITCHES] = boolParameter(SEW_INSERT_SECURING_STITCHES, true);
    // boolParameter gives only the plain value, so the temporary value has to be set as well for a
    // reader that asks for that one.
    processor_.inputs[SEW_INSERT_SECURING_STITCHES]->setTempBool(true);
    RcCommandPtr securing = CCommand::create(eSew, 0, 0, 1.0, -4.5, 4.5, 0);
    iterator.lookAheadForBreak(securing, false);
    EXPECT_FALSE(securing->getMyIsFading());
}

TEST_F(BreakTest, FadingSwitchesTheTemporaryBreakOnUntilTheBreak) {
    build();
    segment_->getChild(5)->setProperty(longParameter(SEW_BREAK_AT_END, 2));
    processor_.inputs[TQX_FADE_DISTANCE_TO_STOP] = longParameter(99, 3);
    // Built by hand with limits 0 and 1, because the walk itself has to write both values into it.
    // longParameter would set both limits to the start value.
    ParameterPtr temporary(new PARI::CParameter(static_cast<uint16_t>(SEW_PATTERN_TEMPORARY_BREAK_AT_END),
                                                new PARI::CVariant(int32_t{0}), new PARI::CVariant(int32_t{0}),
                                                new PARI::CVariant(int32_t{1})));
    processor_.inputs[SEW_PATTERN_TEMPORARY_BREAK_AT_END] = temporary;
    CCommandIterator iterator(&processor_, CElementPointer(combination_.get(), false), CCommandCreator(false));
    // Starts before the origins, so the first assembled command takes in the start skip and leads
    // to action 1. The five commands then end at actions 1 to 5.
    ASSERT_TRUE(iterator.rewind(-1, -1, -1, -4.5, 4.5));
    // Stitches to actions 1 to 5; the break at 5 is two stitches ahead from 3.
    std::vector<bool> fading;
    std::vector<int32_t> codes;
    std::vector<int32_t> temporaryValues;
    for (int32_t i = 0; i < 5; ++i) {
        RcCommandPtr command = iterator.getNextAssembledSewCommand(false, false);
        ASSERT_FALSE(command.isNull());
        fading.push_back(command->getMyIsFading());
        codes.push_back(command->getMyBreakCode());
        // Read right after each command, while the iterator still stands there, so the list shows
        // what making that command left behind.
        temporaryValues.push_back(temporary->getValue(PARI::CParameter::TEMP, true)->asLong());
    }
    // With distance 3 the commands to actions 3 and 4 fade, 2 and 1 stitches before the break. The
    // one that breaks carries code 2, does not fade and sets the temporary break back to 0.
    EXPECT_EQ((std::vector<bool>{false, false, true, true, false}), fading);
    EXPECT_EQ((std::vector<int32_t>{0, 0, 0, 0, 2}), codes);
    EXPECT_EQ((std::vector<int32_t>{0, 0, 1, 1, 0}), temporaryValues);
}

// A level that may mirror its children's order and repeat a fixed number of times.
template <class Level>
class WalkLevel : public Level {
public:
    using Level::Level;
    bool isMirroredVertical(bool) override { return mirrored; }
    bool isRepeatable() override { return repeats > 0; }
    // Pending while fewer passes are done than repeats are asked for. With repeats 1 the first
    // pass ends with passes at 1, which is no longer below 1.
    bool isRepeatPending() override { return passes < repeats; }
    // Counts before the next look at isRepeatPending and always answers true. The counter goes on
    // rising after the last repeat, so it shows how often the walk asked.
    bool updateRepeatCondition() override {
        ++passes;
        return true;
    }
    // Counts how often the walk has told the level that it is leaving it.
    void onPropertiesChanged() override { ++left; }
    bool mirrored = false;
    int32_t repeats = 0;
    int32_t passes = 0;
    int32_t left = 0;
};

class WalkTest : public ::testing::Test {
protected:
    void SetUp() override { usptest::registerTestLevels(); }

    // Patterns of the given types (-1 none), each with segments of two actions.
    void build(const std::vector<int32_t>& types, int32_t segments = 1) {
        combination_ = new usptest::TCombination("C");
        // The old pointers lead into the tree that has just been replaced, so they must go before
        // new ones are added.
        patterns_.clear();
        for (int32_t type : types) {
            auto* pattern = new WalkLevel<usptest::TPattern>("P");
            // A type of -1 leaves the property off altogether. Such a pattern is walked as a
            // regular one.
            if (type >= 0) pattern->setProperty(longParameter(SEW_PATTERN_TYPE, type));
            combination_->addChild(pattern);
            patterns_.push_back(pattern);
            for (int32_t s = 0; s < segments; ++s) {
                auto* segment = new WalkLevel<usptest::TSegment>("S");
                pattern->addChild(segment);
                segment->addChild(new usptest::TAction(0.0F, 1.0F));
                segment->addChild(new usptest::TAction(0.0F, 1.0F));
            }
        }
    }

    // The first n raw commands: C, P<n>, S<n> for origins, "." for actions,
    // "+" for the stop skip after a pattern's concatenation stitch, "|" for the end.
    std::string walk(int32_t n, CCommandCreator::CreationMode creationMode = CCommandCreator::CreationMode::Sewing,
                     int32_t startPattern = -1) {
        CCommandCreator creator(false);
        // The mode has to be set before the iterator is built, as the iterator is given the
        // creator at that point.
        creator.setCreationMode(creationMode);
        CCommandIterator iterator(&processor_, CElementPointer(combination_.get(), false), creator);
        EXPECT_TRUE(iterator.rewind(startPattern, -1, -1, -4.5, 4.5));
        std::string out;
        for (int32_t i = 0; i < n; ++i) {
            RcCommandPtr command = iterator.getNextCommand(false, false);
            // Stays -1 for levels that the walk has not entered. getPosition is called after the
            // command is made, so the indices belong to the command just returned.
            int32_t p = -1;
            int32_t s = -1;
            int32_t a = -1;
            iterator.getPosition(p, s, a);
            if (command.isNull()) {
                // The end of a walk does not stop the loop. That way a test can see whether the
                // next request starts the walk again.
                out += "|";
                continue;
            }
            switch (command->getMyType()) {
                case eCombinationOrigin:
                    out += "C";
                    break;
                case ePatternOrigin:
                    out += " P" + std::to_string(p);
                    break;
                case eSegmentOrigin:
                    out += " S" + std::to_string(s);
                    break;
                default:
                    // A stop skip carrying the concatenation flag is the extra one that follows a
                    // concatenation stitch. The stitch itself shows as ".".
                    out += command->getMyType() == eStopSkip && command->getMyIsConcatenationStitch() ? "+" : ".";
            }
        }
        return out;
    }

    WalkLevel<usptest::TSegment>* segment(int32_t p, int32_t s) {
        // The cast holds because build puts nothing but segments of this type into its patterns.
        return static_cast<WalkLevel<usptest::TSegment>*>(patterns_[p]->getChild(s));
    }

    BreakProcessor processor_;
    MMU::CRcPtr<AElement> combination_;
    std::vector<WalkLevel<usptest::TPattern>*> patterns_;
};

TEST_F(WalkTest, SingleModeSewsThePatternAgainAndAListingEnds) {
    build({-1, -1});
    // Nine commands, and the second pattern is never reached: without combination mode the walk
    // goes back to the pattern it is in.
    EXPECT_EQ("C P0 S0.. P0 S0..", walk(9));
    // Past its end a listing walk yields nothing once, then starts again.
    EXPECT_EQ("C P0 S0.. P1 S0..|C", walk(11, CCommandCreator::CreationMode::Listing));
}

TEST_F(WalkTest, SegmentsInSewingOrder) {
    build({-1}, 3);
    EXPECT_EQ("C P0 S0.. S1.. S2.. P0", walk(12));
    patterns_[0]->mirrored = true;
    // Mirroring turns round the order of the segments, not their indices, so the walk counts down
    // from S2 to S0.
    EXPECT_EQ("C P0 S2.. S1.. S0.. P0", walk(12));
    // A selected sibling ends the pattern after its segment.
    patterns_[0]->mirrored = false;
    // Index 0 selects one of the three siblings. Only that segment is sewn before the pattern
    // starts over.
    patterns_[0]->setProperty(longParameter(SEW_PATTERN_SIBLING_INDEX, 0));
    EXPECT_EQ("C P0 S0.. P0 S0..", walk(9));
}

TEST_F(WalkTest, APendingRepeatWalksTheSegmentAgain) {
    build({-1}, 2);
    // One repeat means two passes. The counter ends at 2 because it is raised at the end of either
    // pass, including the one after which nothing is pending any more.
    segment(0, 0)->repeats = 1;
    EXPECT_EQ("C P0 S0.. S0.. S1.. P0", walk(12));
    EXPECT_EQ(2, segment(0, 0)->passes);
}

// Every level the walk climbs out of is told that it is left: a segment after
// each of its passes, the pattern after its last segment. A silent walk tells
// nobody.
TEST_F(WalkTest, TheLevelsClimbedOutOfAreToldTheyAreLeft) {
    build({-1}, 2);
    segment(0, 0)->repeats = 1;
    // The twelfth command is the pattern's origin again, so the walk has climbed out of the
    // pattern exactly once by then. A shorter walk would not show the pattern's count.
    EXPECT_EQ("C P0 S0.. S0.. S1.. P0", walk(12));
    EXPECT_EQ(2, segment(0, 0)->left);
    EXPECT_EQ(1, segment(0, 1)->left);
    EXPECT_EQ(1, patterns_[0]->left);

    build({-1});
    CCommandIterator iterator(&processor_, CElementPointer(combination_.get(), false), CCommandCreator(false));
    ASSERT_TRUE(iterator.rewind(-1, -1, -1, -4.5, 4.5));
    // The first argument makes the walk silent. Six commands are C, P0, S0, two actions and P0
    // again, so segment and pattern have both been left, yet neither count may rise.
    for (int32_t i = 0; i < 6; ++i) iterator.getNextCommand(true, false);
    EXPECT_EQ(0, segment(0, 0)->left);
    EXPECT_EQ(0, patterns_[0]->left);
}

TEST_F(WalkTest, CombinationModeGoesOnToTheNextRegularPattern) {
    // Set on the processor, which the iterator asks for the mode. It stays on for the walk after
    // the table as well.
    processor_.combinationMode = true;
    struct {
        std::vector<int32_t> types;
        int32_t segments;
        int32_t start;
        const char* walked;
    } cases[] = {
        // Each pattern ends with its concatenation stitch back to where it started.
        {{-1, 31, 2}, 1, -1, "C P0 S0..+ P2 S0..+ P0 S0.."},  // securing patterns are passed, the end wraps
        {{-1, 35, 3, 4}, 1, -1, "C P0 S0..+ P0 S0.."},        // a section marker closes the first section
        {{-1, 35, 3, 4}, 1, 2, " P2 S0..+ P3 S0..+ P2"},      // the end returns to the marker's section
        {{-1}, 3, -1, "C P0 S0.. S1.. S2..+ P0"},
    };
    for (const auto& k : cases) {
        build(k.types, k.segments);
        const std::string walked = k.walked;
        // Counts the commands in the expected text so that the walk has the right length: letters
        // and marks count, digits and spaces do not. "C P0 S0..+ P0" has 7.
        const auto n = static_cast<int32_t>(std::count_if(walked.begin(), walked.end(), [](char c) {
            return c == 'C' || c == 'P' || c == 'S' || c == '.' || c == '+';
        }));
        EXPECT_EQ(walked, walk(n, CCommandCreator::CreationMode::Sewing, k.start)) << walked;
    }
    // A segment sewn once skips its following siblings.
    build({-1}, 3);
    // The repeat count of 1 on the first segment makes the walk pass over S1 and S2, so P0 follows
    // at once.
    segment(0, 0)->setProperty(longParameter(SEW_SEGMENT_REPEAT_COUNT, 1));
    EXPECT_EQ("C P0 S0.. P0", walk(6));
}

ParameterPtr floatParameter(int32_t id, float value) {
    // The limits are wide enough for the angles used here, such as 725 or -5, so values reach the
    // creator as given and any reduction seen is the creator's own.
    ParameterPtr parameter(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value),
                                                new PARI::CVariant(-100000.0F), new PARI::CVariant(100000.0F)));
    parameter->setTempFloat(value);
    return parameter;
}

void addInput(AElement* element, int32_t id, float value) {
    // Wraps the parameter in a control link, which is the form in which a level takes its inputs.
    element->addControlInput(id, AElement::COperandPtr(new CControlLink(floatParameter(id, value))));
}

TEST_F(CreatorTest, TaperingFactor) {
    // Forward tapering gives 2.5 / 10 = 0.25 and reverse 1 - 0.25 = 0.75. An angle of 0.05 lies
    // within the dead band, so nothing is tapered, and past the end the factor stops at 1. Without
    // the lengths the factor stays 1.
    struct {
        const char* what;
        bool lengths;
        float angle;  // 99: none
        double length;
        double accumulatedY;
        double extend;
        double factor;
    } cases[] = {
        {"forward", true, 99.0F, 10.0, 2.5, 0.0, 0.25},
        {"angle within +-0.1", true, 0.05F, 10.0, 2.5, 0.0, 1.0},
        {"reverse", true, -5.0F, 10.0, 2.5, 0.0, 0.75},
        {"reverse over whole extents", true, -5.0F, 10.0, 2.5, 3.0, 0.95},
        {"zero length", true, 99.0F, 0.0, 0.0005, 0.0, 0.5},
        {"past the end", true, 99.0F, 10.0, 20.0, 0.0, 1.0},
        {"without the segment's lengths", false, 99.0F, 10.0, 2.5, 0.0, 1.0},
    };
    for (const auto& k : cases) {
        RangeSegment* segment = build({0.0F, 1.0F});
        if (k.lengths) {
            // The length hangs on the segment as an input and is also passed to the call. The row
            // without these inputs shows that the argument alone does not start tapering.
            addInput(segment, SEW_SEGMENT_LENGTH, static_cast<float>(k.length));
            addInput(segment, SEW_SEGMENT_ACCUMULATED_LENGTH, 0.0F);
        }
        if (k.angle != 99.0F) addInput(segment, SEW_SEGMENT_TAPERING_ANGLE, k.angle);
        addInput(segment, SEW_SEGMENT_TAPERING_CENTER_LINE_POSITION, 0.5F);
        CCommandCreator c = creator();
        c.setCurrentElement(segment, &processor_);
        // The centre starts at 0, so the 0.5 expected in all rows must have been written by the
        // call, even where the factor remains at its start value of 1.
        double factor = 1.0;
        double centre = 0.0;
        c.getTaperingFactor(factor, centre, k.length, k.accumulatedY, k.extend);
        EXPECT_NEAR(k.factor, factor, 1e-9) << k.what;
        EXPECT_EQ(0.5, centre) << k.what;
    }
}

TEST_F(CreatorTest, ABreakAtTheSegmentsEndTapersOntoTheCentreLine) {
    RangeSegment* segment = build({0.0F, 1.0F});
    addInput(segment, SEW_SEGMENT_TAPERING_CENTER_LINE_POSITION, 0.5F);
    // A parameter without any value: for tapering it is enough that the break property exists.
    segment->setProperty(ParameterPtr(new PARI::CParameter(static_cast<uint16_t>(SEW_BREAK_AT_END))));
    CCommandCreator c = creator();
    c.setCurrentElement(segment, &processor_);
    // Half the design width (4) times the centre line.
    RcCommandPtr stitch = CCommand::create(eSew, 1.7, 0.0, 1.0, -4.5, 4.5, 0.0);
    // Half the width of 4 is 2, times 0.5 gives 1.0, so the stitch at 1.7 is pulled to 1.0. Its
    // step is 1.0 as well, counted from the start at 0. The creator remembers this X for the next
    // call.
    c.applyTapering(stitch, 10.0, 2.0, 0.0);
    EXPECT_DOUBLE_EQ(1.0, stitch->getMyAbsoluteX());
    EXPECT_DOUBLE_EQ(1.0, stitch->getMyXDistanceToNextAbsX());
    // The stop skip returns from the last tapered stitch.
    RcCommandPtr stop = CCommand::create(eStopSkip, 0.3, 0.0, 1.0, -4.5, 4.5, 0.0);
    c.applyTapering(stop, 10.0, 3.0, 0.0);
    // The stop skip is set to 0 whatever X it came with. Its step of -1 is 0 minus the 1.0
    // remembered from the stitch, so the two calls must keep this order.
    EXPECT_DOUBLE_EQ(0.0, stop->getMyAbsoluteX());
    EXPECT_DOUBLE_EQ(-1.0, stop->getMyXDistanceToNextAbsX());
}

// Securing and concatenation stitches between the commands of the elements.
class SecuringTest : public ::testing::Test {
protected:
    void SetUp() override {
        usptest::registerTestLevels();
        // The securing stitches come from static data. They are filled in for each test here and
        // removed in TearDown, so other suites walk without them.
        CCommandCreator::setDefaultSecuringData();
    }
    void TearDown() override { CCommandCreator::setSecuringData({}); }

    // Patterns of the given types (-1 none), each one segment with actions at the X given.
    void build(const std::vector<int32_t>& types, const std::vector<float>& xs) {
        combination_ = new usptest::TCombination("C");
        patterns_.clear();
        for (int32_t type : types) {
            auto* pattern = new WalkLevel<usptest::TPattern>("P");
            if (type >= 0) pattern->setProperty(longParameter(SEW_PATTERN_TYPE, type));
            combination_->addChild(pattern);
            patterns_.push_back(pattern);
            // These segments are RangeSegments, which is why the tests below may cast to that type
            // to set repeatPending.
            auto* segment = new RangeSegment(-2.0, 2.0);
            pattern->addChild(segment);
            for (float x : xs) segment->addChild(new usptest::TAction(x, 1.0F));
        }
    }

    // The first n raw commands of pattern p's walk.
    std::vector<RcCommandPtr> walk(int32_t p, int32_t n) {
        // A new iterator and creator for each walk, so no X and no securing stitches still due are
        // left over from the walk before.
        CCommandIterator iterator(&processor_, CElementPointer(combination_.get(), false), CCommandCreator(false));
        // Enters at pattern p, so the first command is that pattern's origin, kind 2, and the
        // combination's origin does not appear.
        EXPECT_TRUE(iterator.rewind(p, -1, -1, -4.5, 4.5));
        std::vector<RcCommandPtr> commands;
        for (int32_t i = 0; i < n; ++i) commands.push_back(iterator.getNextCommand(false, false));
        return commands;
    }

    // "s" securing, "c" concatenation stitch, "+" the stop skip after it, else the kind.
    static std::string kinds(const std::vector<RcCommandPtr>& commands) {
        std::string out;
        for (const RcCommandPtr& c : commands) {
            if (!out.empty()) out += " ";
            // The order of the checks matters: null first, as the others read the command, then
            // flag B before the concatenation flag, so a command with both would show as "s".
            if (c.isNull()) {
                out += "-";
            } else if (c->getMyFlagB()) {
                out += "s";
            } else if (c->getMyIsConcatenationStitch()) {
                out += c->getMyType() == eStopSkip ? "+" : "c";
            } else {
                out += std::to_string(c->getMyType());
            }
        }
        return out;
    }

    BreakProcessor processor_;
    MMU::CRcPtr<AElement> combination_;
    std::vector<WalkLevel<usptest::TPattern>*> patterns_;
};

TEST_F(SecuringTest, APatternAskingForSecuringIsSecuredAtItsFirstStitchAndItsStopSkip) {
    build({-1}, {0.5F, 1.0F, -0.5F, 0.5F, 0.0F});
    patterns_[0]->setProperty(boolParameter(SEW_INSERT_SECURING_STITCHES, true));
    // Seventeen commands: index 2 is the start skip, 3 to 7 and 11 to 15 are securing stitches, 8
    // to 10 are the stitches proper, and 16 is the stop skip.
    const std::vector<RcCommandPtr> c = walk(0, 17);
    ASSERT_EQ("2 3 6 s s s s s 4 4 4 s s s s s 7", kinds(c));
    // Relative to the needle before the secured stitch, feeds adding up to 0.
    for (size_t i = 3; i < 8; ++i) EXPECT_DOUBLE_EQ(c[2]->getMyAbsoluteX(), c[i]->getMyAbsoluteX()) << i;
    // The second group stands at the X of the last stitch, not at the stop skip's, so the needle
    // does not move sideways until securing is over.
    for (size_t i = 11; i < 16; ++i) EXPECT_DOUBLE_EQ(c[10]->getMyAbsoluteX(), c[i]->getMyAbsoluteX()) << i;
    std::vector<double> feeds;
    for (size_t i = 3; i < 8; ++i) feeds.push_back(c[i]->getMyFFY());
    EXPECT_EQ((std::vector<double>{0.125, -0.25, 0.25, -0.25, 0.125}), feeds);
    // The secured stitch itself follows unchanged.
    EXPECT_DOUBLE_EQ(1.0, c[8]->getMyFFY());
    // The stitch that was held back while securing ran comes out as an ordinary one, with its own
    // feed and without flag B.
    EXPECT_FALSE(c[8]->getMyFlagB());

    // Without the request, or with it switched off, nothing is inserted.
    build({-1}, {0.5F, 1.0F, -0.5F, 0.5F, 0.0F});
    EXPECT_EQ("2 3 6 4 4 4 7", kinds(walk(0, 7)));
    // A property that is present but false counts the same as a missing one.
    patterns_[0]->setProperty(boolParameter(SEW_INSERT_SECURING_STITCHES, false));
    EXPECT_EQ("2 3 6 4 4 4 7", kinds(walk(0, 7)));
}

TEST_F(SecuringTest, InCombinationModeSecuringPatternsAroundAPatternSecureIt) {
    processor_.combinationMode = true;
    struct {
        std::vector<int32_t> types;
        int32_t pattern;
        const char* walked;
    } cases[] = {
        // After a securing pattern: securing before the first stitch.
        {{31, -1}, 1, "2 3 6 s s s s s 4 c"},
        {{31, 7, -1}, 2, "2 3 6 s s s s s 4 c"},
        // A connecting stitch is never secured.
        {{31, 44}, 1, "2 3 6 4 c +"},
        // Before a securing pattern: securing after the concatenation stitch, before its stop skip.
        {{-1, 31}, 0, "2 3 6 4 c s s s s s +"},
        {{-1, -1}, 0, "2 3 6 4 c +"},
    };
    for (const auto& k : cases) {
        // Three actions make a start skip, one stitch and the last action. In combination mode the
        // last action turns into the concatenation stitch, and a stop skip is added after it.
        build(k.types, {0.5F, 1.0F, -0.5F});
        const std::string walked = k.walked;
        // Each entry is a single character, with a space between entries. "2 3 6 4 c +" has 11
        // characters, so (11 + 1) / 2 = 6 commands.
        const auto n = static_cast<int32_t>((walked.size() + 1) / 2);
        EXPECT_EQ(walked, kinds(walk(k.pattern, n))) << walked;
    }
}

TEST_F(SecuringTest, ThePatternsEndReturnsToWhereItStarted) {
    build({-1}, {0.5F, 1.0F, -0.5F, 0.0F});
    // Single mode makes the concatenation stitch only where the pattern breaks.
    EXPECT_EQ("2 3 6 4 4 7", kinds(walk(0, 6)));
    // The break makes this the pattern's real end. The last action, a plain stop skip (7) before,
    // becomes the concatenation stitch, and one more stop skip follows.
    patterns_[0]->setProperty(longParameter(SEW_BREAK_AT_END, 2));
    const std::vector<RcCommandPtr> c = walk(0, 7);
    ASSERT_EQ("2 3 6 4 4 c +", kinds(c));
    const double start = c[2]->getMyAbsoluteX();
    // The stitch lands on the X of the start skip, so its step is the start minus the X before it.
    // It keeps the action's feed of 1, while the added stop skip goes back to 0 without any feed,
    // so no length is gained.
    EXPECT_DOUBLE_EQ(start, c[5]->getMyAbsoluteX());
    EXPECT_DOUBLE_EQ(start - c[4]->getMyAbsoluteX(), c[5]->getMyXDistanceToNextAbsX());
    EXPECT_DOUBLE_EQ(1.0, c[5]->getMyFFY());
    EXPECT_DOUBLE_EQ(-start, c[6]->getMyXDistanceToNextAbsX());
    EXPECT_DOUBLE_EQ(0.0, c[6]->getMyFFY());
    // A segment with a repetition pending is not the pattern's last.
    static_cast<RangeSegment*>(patterns_[0]->getChild(0))->repeatPending = true;
    // The break property is still set, but with a repetition to come the last action stays a plain
    // stop skip.
    EXPECT_EQ("2 3 6 4 4 7", kinds(walk(0, 6)));
}

TEST_F(SecuringTest, FirstAndLastSegmentInSewingOrder) {
    // Mirroring swaps first and last. A selected sibling is both at once, since it is the only one
    // sewn, and a pending repeat keeps the last segment from counting as last.
    struct {
        bool mirrored;
        bool sibling;
        bool pending;
        int32_t segment;
        bool first;
        bool last;
    } cases[] = {
        {false, false, false, 0, true, false}, {false, false, false, 2, false, true},
        {true, false, false, 0, false, true},  {true, false, false, 2, true, false},
        {false, true, false, 1, true, true},   {false, false, true, 2, false, false},
    };
    for (const auto& k : cases) {
        // build makes the first segment and the loop adds two more, so the pattern has segments 0
        // to 2.
        build({-1}, {0.0F, 1.0F});
        auto* pattern = patterns_[0];
        for (int32_t i = 0; i < 2; ++i) {
            auto* segment = new RangeSegment(-2.0, 2.0);
            pattern->addChild(segment);
            segment->addChild(new usptest::TAction(0.0F, 1.0F));
        }
        pattern->mirrored = k.mirrored;
        // Here the sibling is selected through a control input, not through a property as in the
        // walk tests. Both ways have to work.
        if (k.sibling) addInput(pattern, SEW_PATTERN_SIBLING_INDEX, 1.0F);
        auto* segment = static_cast<RangeSegment*>(pattern->getChild(k.segment));
        segment->repeatPending = k.pending;
        CCommandCreator c(false);
        c.setProcessor(&processor_);
        // Entered from the top down, so the creator knows the pattern around the segment. Neither
        // question needs a command to have been made.
        c.setCurrentElement(combination_.get(), &processor_);
        c.setCurrentElement(pattern, &processor_);
        c.setCurrentElement(segment, &processor_);
        EXPECT_EQ(k.first, c.isInFirstRepeatSegmentInPattern()) << k.mirrored << k.sibling << k.pending << k.segment;
        EXPECT_EQ(k.last, c.isInLastRepeatSegmentInPattern()) << k.mirrored << k.sibling << k.pending << k.segment;
    }
    // Null is a valid question and is answered with false.
    EXPECT_FALSE(CCommandCreator::isFirstStitchInSegment(nullptr));
}

TEST_F(SecuringTest, SecuringPassesDueByTheNeighbouringPatternTypes) {
    // Two securing patterns in a row count once. Looking back, {31, -1, -1} gives 1 across a
    // pattern without a type, but types 4 and 5 in between give 0. Looking ahead, {-1, -1, 31}
    // gives 0. A pattern of type 44 is never due.
    struct {
        std::vector<int32_t> types;
        int32_t pattern;
        int32_t atStart;
        int32_t atEnd;
    } cases[] = {
        {{-1, 31, -1}, 2, 1, 0}, {{-1, 31, -1}, 0, 0, 1}, {{31, -1, -1}, 2, 1, 0},    {{31, 4, 5, -1}, 3, 0, 0},
        {{31, 44}, 1, 0, 0},     {{-1, -1, 31}, 0, 0, 0}, {{-1, 31, 31, 4}, 0, 0, 1}, {{-1}, 0, 0, 0},
    };
    for (const auto& k : cases) {
        build(k.types, {0.0F, 1.0F});
        CCommandCreator c(true);
        c.setProcessor(&processor_);
        // Entering the pattern is enough, since the counts depend on its neighbours and not on its
        // segments.
        c.setCurrentElement(patterns_[k.pattern], &processor_);
        EXPECT_EQ(k.atStart, c.countSecuringAtStart()) << k.pattern;
        EXPECT_EQ(k.atEnd, c.countSecuringAtEnd()) << k.pattern;
    }
}

TEST_F(SecuringTest, ThePatternsStartKeepsTheOrientationWithinOneTurn) {
    // Only angles above a full turn are reduced: 370 gives 10 and 725 gives 5, but 360 itself
    // stays 360. The angle passes through a float, hence the tolerance below.
    for (auto [angle, kept] : {std::pair{370.0F, 10.0}, std::pair{360.0F, 360.0}, std::pair{725.0F, 5.0}}) {
        build({-1}, {0.5F, 1.0F});
        processor_.inputs[SEW_PATTERN_ORIENTATION_ANGLE] = floatParameter(SEW_PATTERN_ORIENTATION_ANGLE, angle);
        CCommandCreator c(false);
        c.setProcessor(&processor_);
        AElement* pattern = patterns_[0];
        c.setCurrentElement(combination_.get(), &processor_);
        c.setCurrentElement(pattern, &processor_);
        c.setCurrentElement(pattern->getChild(0), &processor_);
        c.setCurrentElement(pattern->getChild(0)->getChild(0), &processor_);
        RcCommandPtr start = c.getNext(false, false);
        ASSERT_EQ(eStartSkip, start->getMyType());
        EXPECT_NEAR(kept, start->getMyOrientationAngle1(), 1e-4) << angle;
        // The X of the start skip is stored as the place to which the concatenation stitch returns
        // at the end of the pattern.
        EXPECT_DOUBLE_EQ(start->getMyAbsoluteX(), c.getConcatenationStartX());
    }
    processor_.inputs.clear();
}

TEST_F(SecuringTest, PastTheEndOfTheSecuringDataThereIsNoCommand) {
    CCommandCreator c(false);
    ASSERT_FALSE(c.getNextSecuringCommand().isNull());
    // The second request still gives the first entry, and it is the very object from the shared
    // list, not a copy. A caller that wants to change such a command has to clone it first.
    EXPECT_EQ(CCommandCreator::getSecuringData().front().get(), c.getNextSecuringCommand().get());
    // Emptied while the creator is in use. The same creator then has to notice that its place is
    // at the end and answer null with a trace.
    CCommandCreator::setSecuringData({});
    testsupport::TraceCapture capture;
    EXPECT_TRUE(c.getNextSecuringCommand().isNull());
    EXPECT_TRUE(capture.contains("mySMSC.iter == mySecuringData.end()"));
}

// A pattern with a fixed design range, operands and positions, for the fits of combination mode.
class RangePattern : public usptest::TPattern {
public:
    // Both ends of the design range can be chosen, because the fits of letters start at 0 while
    // the regular ones are centred on 0.
    RangePattern(double low, double high) : TPattern("P"), low_(low), high_(high) {}
    void getDesignRange(double& lower, double& upper) override {
        lower = low_;
        upper = high_;
    }
    COperandPtr getScalerX() override { return scaler; }
    COperandPtr getScalerY() override { return {}; }
    COperandPtr getTranslatorX() override { return translator; }
    // first and last stand for the pattern's first and last needle positions, from which its
    // origin works out the absolute X it stores.
    CUspPoint getPosition() override { return first; }
    CUspPoint getLocalPosition() override { return last; }
    COperandPtr scaler;
    COperandPtr translator;
    CUspPoint first;
    CUspPoint last;

private:
    double low_;
    double high_;
};

class FitTest : public ::testing::Test {
protected:
    void SetUp() override { usptest::registerTestLevels(); }

    // One pattern of one segment with actions at the X given, in combination mode.
    RangePattern* build(double low, double high, const std::vector<float>& xs) {
        combination_ = new usptest::TCombination("C");
        auto* pattern = new RangePattern(low, high);
        combination_->addChild(pattern);
        auto* segment = new usptest::TSegment("S");
        pattern->addChild(segment);
        for (float x : xs) segment->addChild(new usptest::TAction(x, 1.0F));
        return pattern;
    }

    // The commands down to and through the actions.
    std::vector<RcCommandPtr> walk() {
        // The mode is given to the creator and to the processor separately, so a test has to
        // switch the processor to combination mode itself before it calls this.
        CCommandCreator c(true);
        c.setProcessor(&processor_);
        c.setSewingRangeX(-4.5, 4.5);
        std::vector<RcCommandPtr> commands;
        AElement* pattern = combination_->getChild(0);
        AElement* segment = pattern->getChild(0);
        std::vector<AElement*> order{combination_.get(), pattern, segment};
        for (int32_t a = 0; a < segment->getChildCount(); ++a) order.push_back(segment->getChild(a));
        for (AElement* element : order) {
            c.setCurrentElement(element, &processor_);
            // One command per element, in tree order. Indices 0 to 2 are the origins, and the
            // actions follow from 3.
            commands.push_back(c.getNext(false, false));
        }
        return commands;
    }

    BreakProcessor processor_;
    MMU::CRcPtr<AElement> combination_;
};

TEST_F(FitTest, LettersStandOnTheBaselineAndShrinkToTheRoomLeft) {
    processor_.combinationMode = true;
    // The regular fit centres 0 to 2, so X 1 lands on 0, while a raised baseline lifts the same
    // letter to 0.5. For the wide letter the scale is 9 / 10, and 10 * 0.9 = 9 from the lower
    // limit -4.5 gives 4.5. Code 97, and 66 with the shifted baseline, end at the same -0.074.
    struct {
        const char* what;
        int32_t ascii;  // 0: no letter
        bool shiftedProperty;
        double baseline;
        double designHigh;
        std::vector<float> xs;
        double target;  // of the middle action
    } cases[] = {
        {"no alphabet: the regular fit", -1, false, 0.0, 2.0, {0.0F, 1.0F, 0.0F}, 0.0},
        {"a capital on the lower limit", 65, false, 0.0, 2.0, {0.0F, 1.0F, 0.0F}, 0.0},
        {"a capital above the baseline", 65, false, 1.0, 2.0, {0.0F, 1.0F, 0.0F}, 0.5},
        // Ten wide in nine: the scale 0.9 stays, so the next stitch fills the room.
        {"a capital too wide", 65, false, 0.0, 10.0, {0.0F, 10.0F, 0.0F}, 4.5},
        // Lower-case: widened by 1 / 0.74 and lowered by the descender.
        {"a lower-case letter", 97, false, 0.0, 2.0, {0.0F, 1.0F, 0.0F}, -0.074},
        {"a letter with a shifted baseline", 66, true, 0.0, 2.0, {0.0F, 1.0F, 0.0F}, -0.074},
    };
    for (const auto& k : cases) {
        RangePattern* pattern = build(0.0, k.designHigh, k.xs);
        // A scaler sets the scale again at every stitch; without one a reduction stays.
        if (k.shiftedProperty || k.ascii >= 97) pattern->scaler = new CConstantOperation(1.0);
        // Only the letter rows use these two. They are set in every row, so the first row also
        // shows that they have no effect without the alphabet property.
        pattern->ascender = 1.0;
        pattern->descender = 0.5;
        if (k.ascii >= 0) {
            pattern->setProperty(boolParameter(SEW_PATTERN_IS_ALPHABET_TYPE, true));
            pattern->setProperty(longParameter(SEW_PATTERN_ASCII_VALUE, k.ascii));
        }
        if (k.shiftedProperty) pattern->setProperty(boolParameter(SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE, true));
        // The baseline is a state output of the combination, shared by its patterns, and is left
        // off where it is 0. Those rows also cover a combination without one.
        if (k.baseline != 0.0) {
            combination_->addStateOutput(SEW_BASELINE_POSITION,
                                         AElement::COperandPtr(new CControlLink(
                                             floatParameter(SEW_BASELINE_POSITION, static_cast<float>(k.baseline)))));
        }
        std::vector<RcCommandPtr> commands = walk();
        ASSERT_EQ(6U, commands.size()) << k.what;
        EXPECT_NEAR(k.target, commands[4]->getMyAbsoluteX(), 1e-3) << k.what;
    }
}

TEST_F(FitTest, APatternOriginStoresItsFirstAndLastAbsoluteX) {
    processor_.combinationMode = true;
    // The free room is (9 - 4) / 2 = 2.5 on either side, so translator 1 turns 1 and -1 into 3.5
    // and 1.5. Scale -1 mirrors the two, so first and last change places.
    struct {
        double translator;
        double scale;
        double first;
        double last;
    } cases[] = {{0.0, 1.0, 1.0, -1.0}, {1.0, 1.0, 3.5, 1.5}, {0.0, -1.0, -1.0, 1.0}};
    for (const auto& k : cases) {
        RangePattern* pattern = build(-2.0, 2.0, {0.0F, 1.0F});
        pattern->translator = new CConstantOperation(k.translator);
        pattern->scaler = new CConstantOperation(k.scale);
        pattern->first = CUspPoint(1.0F, 0.0F);
        pattern->last = CUspPoint(-1.0F, 0.0F);
        // The stored values are written while the pattern's origin is made. They can be read only
        // after the walk, and the tree keeps the pattern alive until then.
        std::vector<RcCommandPtr> commands = walk();
        EXPECT_DOUBLE_EQ(k.first, pattern->firstAbsoluteX) << k.translator << " " << k.scale;
        EXPECT_DOUBLE_EQ(k.last, pattern->lastAbsoluteX) << k.translator << " " << k.scale;
        // The origin itself stays at 0.
        EXPECT_DOUBLE_EQ(0.0, commands[1]->getMyAbsoluteX());
    }
}

}  // namespace commandtest

}  // namespace usp_tests
