/*
 * Builds small trees of combination, pattern, segment and action elements and checks how they
 * measure, mirror, store, copy and set themselves up, and how repeat counts, counters, tapering
 * and scales react to changes. A typical test puts properties on the elements, runs a set-up that
 * turns them into control inputs and state outputs, writes a temporary value into a link's
 * parameter and calls notify on that link. The effect is read back from other links or from a
 * recording notifier. Properties have to be in place before the set-up, and a notifier is attached
 * after it and detached before it goes out of scope. The error manager and the element factory are
 * singletons, so an object that listens to them for the length of a test attaches and detaches
 * itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "seri/istreamer.h"
#include "support/tracecapture.h"
#include "testlevels.h"
#include "usp/caction.h"
#include "usp/ccombination.h"
#include "usp/cconstantoperation.h"
#include "usp/ccontrollink.h"
#include "usp/celementfactory.h"
#include "usp/celementpointer.h"
#include "usp/celementtreepacker.h"
#include "usp/cheightofoperation.h"
#include "usp/cerrormanager.h"
#include "usp/coperandmap.h"
#include "usp/cpattern.h"
#include "usp/cpropertyoperation.h"
#include "usp/csegment.h"
#include "usp/iparameternotifier.h"
#include "usp/uspparamids.h"
#include "usp/uspregistration.h"
#include "usp/cwidthofoperation.h"

namespace usp_tests {

using namespace USP;
using ElementPtr = MMU::CRcPtr<AElement>;
using OperandPtr = MMU::CRcPtr<IOperand>;
using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;

namespace {

// One action as the tests write it. x and y are steps from the action before, not positions: the
// points 1, 2, -1, -2 in x stand at 1, 3, 2 and 0. ffx has a default so that most tables can give
// two numbers per action.
struct Point {
    float x;
    float y;
    float ffx = 0.0F;
};

// The errors reported while it lives, as "code info".
class Errors : public IErrorHandler {
public:
    // Hooks this object into two process-wide singletons, so at most one of these may live at a
    // time: the destructor resets the handler to null and does not bring back an earlier one.
    // Tests declare it before their elements, which are therefore destroyed first and can still
    // report to it.
    Errors() {
        CErrorManager::getInstance()->setErrorHandler(this);
        CElementFactory::getInstance()->setErrorManager(CErrorManager::getInstance());
    }
    // Both pointers have to be cleared here, because the singletons outlive the test and would
    // otherwise keep the address of a dead handler.
    ~Errors() override {
        CErrorManager::getInstance()->setErrorHandler(nullptr);
        CElementFactory::getInstance()->setErrorManager(nullptr);
    }
    // The other error overloads end here, so each error gives exactly one entry. An overload
    // without a text passes an empty string, which leaves an entry such as "33 " with its trailing
    // space; tests match such entries by prefix. info must not be null, since it is appended to a
    // std::string.
    void handleError(int32_t code, const char* info) override { list.push_back(std::to_string(code) + " " + info); }
    void handleError(int32_t code, int32_t, const char* info) override { handleError(code, info); }
    void handleError(int32_t code, int32_t) override { handleError(code, ""); }
    void handleError(int32_t code, const MMU::CRcPtr<PARI::CParameter>&) override { handleError(code, ""); }
    void handleError(int32_t code) override { handleError(code, ""); }
    void handleWarning(int32_t, const char*) override {}
    // This is the one warning overload that is recorded; the others are dropped. The entry has the
    // form "w2 <id> C || P", where the text is the path of element titles. Tests that look for a
    // warning therefore set the titles first.
    void handleWarning(int32_t code, int32_t id, const char* info) override {
        warnings.push_back("w" + std::to_string(code) + " " + std::to_string(id) + " " + info);
    }
    void handleWarning(int32_t, int32_t) override {}
    void handleWarning(int32_t, const MMU::CRcPtr<PARI::CParameter>&) override {}
    void handleWarning(int32_t) override {}
    std::vector<std::string> list;
    std::vector<std::string> warnings;
};

// Records what an element tells its processor and changes nothing itself. Values meant for a
// control link go to linked as doubles, changed state parameters go to changed as whole numbers
// with their id at the same index in ids, and plain value announcements go to announced.
class RepeatNotifier : public IParameterNotifier {
public:
    void changeRange(const CParameterPtr&, bool, bool, int32_t, int32_t, int32_t) override {}
    // Returning false tells the caller that the value was not taken over here. The element then
    // keeps the value in its own link, as the mode six test below checks.
    bool setControlLinkValue(const CParameterPtr& parameter, bool, bool, int32_t, int32_t, int32_t, int32_t) override {
        linked.push_back(parameter->getValue(PARI::CParameter::TEMP, true)->asDouble());
        return false;
    }
    // asLong cuts the value to a whole number, which is enough for repeat counts and flags.
    // changed and ids must be filled together so that their indices stay in step.
    void changeParameter(const CParameterPtr& parameter, bool, bool, int32_t, int32_t, int32_t) override {
        changed.push_back(parameter->getValue(PARI::CParameter::TEMP, true)->asLong());
        ids.push_back(parameter->getId());
    }
    void notifyValueChanged(int32_t id) override { announced.push_back(id); }
    std::vector<int32_t> changed;
    std::vector<int32_t> ids;
    std::vector<int32_t> announced;
    std::vector<double> linked;
};

// Registers the test levels and the element creators before every test, because reading a tree
// from XML or binary data has to build its children from what is registered. SetUp runs once per
// test in the same process, so both registrations have to bear being repeated.
class PatternModel : public ::testing::Test {
protected:
    void SetUp() override {
        usptest::registerTestLevels();
        registerCreators();
    }
};

// Returns a new segment that nobody owns yet. The caller either adds it to a pattern, which then
// holds the reference, or wraps it in an ElementPtr. The same goes for the actions, which belong
// to the segment once they are added.
CSegment* segmentOf(const std::vector<Point>& points, const std::string& title = "S") {
    auto* segment = new CSegment(0.0F, 0.0F);
    segment->setTitle(title);
    for (const Point& p : points) {
        auto* action = new CAction(p.x, p.y, false);
        action->setFFX(p.ffx);
        segment->addChild(action);
    }
    return segment;
}

// Every segment made here carries the default title "S", which matters to tests that compare title
// paths. As with segmentOf, the result has no owner. When it is added to a combination, the raw
// pointer stays usable just as long as the combination holds the pattern.
CPattern* patternOf(const std::vector<std::vector<Point>>& segments) {
    auto* pattern = new CPattern(0.0F, 0.0F);
    for (const auto& points : segments) pattern->addChild(segmentOf(points));
    return pattern;
}

// Reads the current steps of the actions in child order, not the master actions. The cast to float
// lets tests compare with float literals by exact equality.
std::vector<float> xs(AElement* segment) {
    std::vector<float> values;
    for (int32_t i = 0; i < segment->getChildCount(); ++i)
        values.push_back(static_cast<float>(segment->getChild(i)->getX()));
    return values;
}

std::vector<float> ys(AElement* segment) {
    std::vector<float> values;
    for (int32_t i = 0; i < segment->getChildCount(); ++i)
        values.push_back(static_cast<float>(segment->getChild(i)->getY()));
    return values;
}

// Sets the default layer only, with no minimum, maximum or temporary value. A test that wants to
// change the value later has to write the temporary layer. The id is narrowed to the 16 bits that
// a parameter id takes.
ParameterPtr boolParameter(int32_t id, bool value) {
    return ParameterPtr(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value)));
}

// The ids are sorted, so the order in which links were installed does not matter. Expected lists
// must in turn be written in ascending numeric order of the ids, not in order of set-up.
std::vector<int32_t> idsOf(const AElement::CLinks& links) {
    std::vector<int32_t> ids;
    for (const auto& link : links) ids.push_back(link.first);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Gives default, minimum and maximum in this order. An unset layer or bound is turned into -1, so
// {0, 0, -1} stands for a parameter without an upper bound. A real -1 looks the same, which is why
// callers use this where the two cannot be confused.
std::vector<double> limitsOf(const ParameterPtr& parameter) {
    auto value = [](const PARI::CVariant* v) { return v != nullptr ? v->asDouble() : -1.0; };
    return {value(parameter->getValue(PARI::CParameter::DEFAULT, true)), value(parameter->getMinValue()),
            value(parameter->getMaxValue())};
}

// Passing true lets the read answer with the default when no temporary value was written, so this
// works on a parameter fresh from its constructor as well as on one that a test has changed.
int32_t longOf(const ParameterPtr& parameter) { return parameter->getValue(PARI::CParameter::TEMP, true)->asLong(); }

}  // namespace

// Walks a pattern from empty to complete and watches which check complains at which stage. A
// pattern needs a segment, and a segment needs two actions: with one action checkStructure still
// fails, with the second it passes for the segment and for the pattern above it.
TEST_F(PatternModel, NewElementsAnswerTheirDefaultsAndTheStructureChecksReportMissingChildren) {
    Errors errors;
    ElementPtr pattern(new CPattern(0.0F, 0.0F));
    EXPECT_STREQ("(pattern)", pattern->getTitle());
    EXPECT_STREQ("Pattern", pattern->getClassName());
    EXPECT_EQ(AElement::PATTERN, pattern->getType());
    EXPECT_EQ(2, pattern->getVersion());
    EXPECT_EQ(0, pattern->getRepeatCount()) << "no repeat count";
    EXPECT_FALSE(pattern->checkStructure());
    EXPECT_FALSE(pattern->checkProcessed());

    auto* segment = new CSegment(0.0F, 0.0F);
    pattern->addChild(segment);
    EXPECT_STREQ("(segment)", segment->getTitle());
    EXPECT_EQ(AElement::SEGMENT, segment->getType());
    EXPECT_EQ(1, segment->getElongationFactor());
    EXPECT_EQ(nullptr, segment->getRefPropertyMap());
    EXPECT_EQ(0, segment->getRefPropertyCount());
    segment->addChild(new CAction(0.0F, 0.0F, false));
    EXPECT_FALSE(segment->checkStructure());
    segment->addChild(new CAction(0.0F, 1.0F, false));
    EXPECT_TRUE(segment->checkStructure());
    EXPECT_TRUE(pattern->checkStructure());
    // The whole list is compared in order, so an additional report from any call above would fail
    // the test, including the calls that merely answer a default such as the repeat count of 0.
    EXPECT_EQ((std::vector<std::string>{"10 (pattern)", "34 Pattern", "9 Segment"}), errors.list);

    // A stored count of 0 and an absent count mean different things. Without the property the
    // pattern answers 0, with a stored 0 it answers 9999, the number used for endless repeats.
    pattern->setProperty(usptest::makeLongParameter(SEW_PATTERN_REPEAT_COUNT, 0, 0, 9999));
    EXPECT_EQ(9999, pattern->getRepeatCount()) << "0 repeats endlessly";
}

TEST_F(PatternModel, SegmentGeometryWalksTheActionsOnce) {
    // Pairs each expected number with a getter whose name does not always suggest it: maxStepX is
    // compared with getCalculatedLength, the largest single step in X and not the length of the
    // path, and maxStepChangeY with getMaxStepY, the largest difference between neighbouring
    // feeds.
    struct Case {
        const char* name;
        std::vector<Point> points;
        float minX, maxX, maxStepX, minStepY, maxStepY, maxStepChangeY;
        CUspPoint end;
    };
    // In the closed walk the needle stands at 1, 3, 2 and 0, so the extent is 0 to 3 and the
    // largest step is 2. In the feed case all four feeds add up to 12, but the first one, 5,
    // counts neither for the smallest and largest feed, 1 and 4, nor for the largest change, which
    // is 4 - 2 = 2 and not 5 - 1 = 4. An empty segment gives zeros and still succeeds.
    const Case cases[] = {
        {"closed walk", {{1, 0}, {2, 0}, {-1, 0}, {-2, 0}}, 0, 3, 2, 0, 0, 0, {0, 0}},
        {"feed steps", {{0, 5}, {0, 1}, {0, 2}, {0, 4}}, 0, 0, 0, 1, 4, 2, {0, 12}},
        {"no actions", {}, 0, 0, 0, 0, 0, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElementPtr segment(segmentOf(c.points));
        ASSERT_TRUE(segment->calculate());
        EXPECT_FLOAT_EQ(c.minX, segment->getExtentMin());
        EXPECT_FLOAT_EQ(c.maxX, segment->getExtentMax());
        EXPECT_FLOAT_EQ(c.maxStepX, segment->getCalculatedLength());
        EXPECT_FLOAT_EQ(c.minStepY, segment->getMinY());
        EXPECT_FLOAT_EQ(c.maxStepY, segment->getMaxY());
        EXPECT_FLOAT_EQ(c.maxStepChangeY, segment->getMaxStepY());
        EXPECT_FLOAT_EQ(c.end.x, segment->getLocalPosition().x);
        EXPECT_FLOAT_EQ(c.end.y, segment->getLocalPosition().y);
    }

    ElementPtr segment(segmentOf({{1, 0}, {2, 0}, {-3, 0}}));
    ASSERT_TRUE(segment->calculate());
    // With a step of 7 a fresh walk would reach 8. The second calculate succeeds but keeps the
    // extent of 3, because a segment that has been calculated does not walk its actions again just
    // because one of them changed.
    segment->getChild(1)->setX(7.0F);
    ASSERT_TRUE(segment->calculate());
    EXPECT_FLOAT_EQ(3.0F, segment->getExtentMax()) << "current values are not recalculated";
}

TEST_F(PatternModel, ASegmentWhoseWalkDoesNotCloseIsTracedAtItsLastAction) {
    // The first walk ends at 1 + 2 - 2.98 = 0.02 and is traced, the second at 0.005 and is not, so
    // the tolerance lies between these two values. The trace is a notice only: calculate returns
    // true in both cases.
    for (const auto& [last, warned] : {std::pair{-2.98F, true}, std::pair{-2.995F, false}}) {
        ElementPtr pattern(patternOf({{{1, 0}, {2, 0}, {last, 0}}}));
        // The capture has to exist before calculate runs, since it can hold only what is traced
        // while it lives.
        testsupport::TraceCapture trace;
        ASSERT_TRUE(pattern->calculate());
        EXPECT_EQ(warned ? 1 : 0, trace.count("accumulatedX nach dem StopSkip ist nicht auf 0.0")) << last;
        if (warned) {
            // The action index counts from 0, so 2 is the last of three actions. The pattern here
            // has no combination above it, hence the placeholder title in the trace.
            EXPECT_TRUE(trace.contains("ActionIdx = 2  combinationTitle = unknownCombinationTitle"));
        }
    }
}

TEST_F(PatternModel, PatternGeometryPlacesEachSegmentAtTheEndOfTheOnesBefore) {
    // The steps lead to the points (1, 2) and (3, 5). The rectangle nevertheless begins at 0 on
    // both axes, because the starting point is counted as part of the pattern.
    ElementPtr single(patternOf({{{1, 2}, {2, 3}}}));
    ASSERT_TRUE(single->calculate());
    const CUspRect rect = single->getBoundingRect();
    EXPECT_EQ((std::vector<float>{0, 3, 0, 5}),
              (std::vector<float>{rect.getLeft(), rect.getRight(), rect.getBottom(), rect.getTop()}))
        << "the origin is always inside";

    // The X steps 0.5, 0, 0 and -0.5 add up to 0, and the start X of 0.5 is then added, which
    // gives 0.5. In Y the second segment goes on where the first one ended, so the two feeds of 10
    // give 20 and not 10.
    ElementPtr two(patternOf({{{0.5F, 0}, {0, 10}}, {{0, 0}, {-0.5F, 10}}}));
    ASSERT_TRUE(two->calculate());
    EXPECT_FLOAT_EQ(0.5F, two->getLocalPosition().x) << "the start X is added";
    EXPECT_FLOAT_EQ(20.0F, two->getLocalPosition().y);
    EXPECT_FLOAT_EQ(20.0F, two->getBoundingRect().getTop());

    // The first segment ends with a feed of 2 and the second one goes on with -1.5, a change of
    // 3.5. Neither segment sees this alone, so the pattern has to compare across the border
    // between them. The test asks for at least that much.
    ElementPtr jump(patternOf({{{0, 0}, {0, 2}}, {{0, 0}, {0, -1.5F}}}));
    ASSERT_TRUE(jump->calculate());
    EXPECT_GE(jump->getMaxStepY(), 3.5F) << "the feed jumps across the border";

    // The needle stands at 1, -2, 4 and 0, so the design reaches from -2 to 4 and is 6 wide.
    // Without the shifted baseline the ascender takes all 6. With it, ascender and descender take
    // 3 each, and setting the property is enough, without another calculate.
    ElementPtr letter(patternOf({{{1, 0}, {-3, 0}, {6, 0}, {-4, 0}}}));
    ASSERT_TRUE(letter->calculate());
    EXPECT_DOUBLE_EQ(6.0, letter->getAscender());
    EXPECT_DOUBLE_EQ(0.0, letter->getDescender());
    letter->setProperty(boolParameter(SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE, true));
    EXPECT_DOUBLE_EQ(3.0, letter->getAscender());
    EXPECT_DOUBLE_EQ(3.0, letter->getDescender());
    double left = 0.0;
    double right = 0.0;
    letter->getDesignRange(left, right);
    EXPECT_EQ((std::vector<double>{-2, 4}), (std::vector<double>{left, right}));
}

// Checks the steps, the feeds, the order of the action objects and the parameters they carry after
// one mirroring. The second argument of the calls below stays false, and the keepSign flag decides
// which of two quite different ways of reversing is used.
TEST_F(PatternModel, ASegmentReversesItsClosedWalk) {
    struct Case {
        const char* name;
        std::vector<Point> points;
        bool keepSign;
        std::vector<float> x, y;
    };
    // In every case the first feed becomes 0, whatever it was. With the sign turned, each X step
    // here changes its sign and the later feeds stay in place. With the sign kept, the X steps
    // stay as they are and the later feeds trade places: 1.5 and 2.5 become 2.5 and 1.5.
    const Case cases[] = {
        {"two actions", {{1, 0.5F}, {-1, 1.5F}}, false, {-1, 1}, {0, 1.5F}},
        {"three, sign turned", {{1, 0.5F}, {2, 1.5F}, {-3, 2.5F}}, false, {-1, -2, 3}, {0, 1.5F, 2.5F}},
        {"three, sign kept", {{1, 0.5F}, {2, 1.5F}, {-3, 2.5F}}, true, {1, 2, -3}, {0, 2.5F, 1.5F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The segment needs a pattern as its parent. Called on a segment that stands alone, the
        // same function leaves the steps as they are, as the end of this test shows.
        ElementPtr pattern(patternOf({c.points}));
        AElement* segment = pattern->getChild(0);
        segment->mirrorVertical(c.keepSign, false, 1.0, 0.0);
        EXPECT_EQ(c.x, xs(segment));
        EXPECT_EQ(c.y, ys(segment));
    }

    // The parameters move along the new order.
    for (const bool keepSign : {false, true}) {
        ElementPtr pattern(patternOf({{{1, 0}, {1, 0}, {1, 0}, {-3, 0}}}));
        AElement* segment = pattern->getChild(0);
        std::vector<AElement*> before;
        for (int32_t i = 0; i < 4; ++i) {
            before.push_back(segment->getChild(i));
            // The balance serves as a mark here: action i carries the value i, so the values read
            // afterwards tell from which action each parameter came. The range of -10 to 10 just
            // has to hold all the marks.
            before[i]->setProperty(usptest::makeLongParameter(SEW_BALANCE_X, i, -10, 10));
        }
        segment->mirrorVertical(keepSign, false, 1.0, 0.0);
        std::vector<AElement*> order;
        std::vector<int32_t> carried;
        for (int32_t i = 0; i < 4; ++i) {
            order.push_back(segment->getChild(i));
            carried.push_back(longOf(order[i]->getProperty(SEW_BALANCE_X)));
        }
        // With the sign kept, the objects stay in their places and the parameters move between
        // them: places 1 and 2 take the value of the place after them, while the first and last
        // keep their own, which turns 0, 1, 2, 3 into 0, 2, 3, 3. With the sign turned, the two
        // middle objects trade places while the first and last stay, and the value 1 ends up on
        // every action after the first. Comparing pointers is what tells the two ways apart.
        if (keepSign) {
            EXPECT_EQ(before, order);
            EXPECT_EQ((std::vector<int32_t>{0, 2, 3, 3}), carried);
        } else {
            EXPECT_EQ((std::vector<AElement*>{before[0], before[2], before[1], before[3]}), order);
            EXPECT_EQ((std::vector<int32_t>{0, 1, 1, 1}), carried);
        }
    }

    ElementPtr alone(segmentOf({{1, 0}, {-1, 1}}));
    alone->mirrorVertical(true, false, 5.0, 0.0);
    EXPECT_EQ((std::vector<float>{1, -1}), xs(alone.get())) << "a segment without pattern stays";
}

// Mirrors whole patterns of 1, 3 and 60 segments twice. After the first call the walk in each
// segment still has to close, within a small tolerance. After the second call the steps are
// compared with exact equality, which works because 0.5, 1 and -1.5 are held without rounding in a
// float.
TEST_F(PatternModel, MirroringAPatternTwiceGivesBackItsSegmentsAndAnySegmentCountFits) {
    for (const int32_t count : {1, 3, 60}) {
        SCOPED_TRACE(count);
        ElementPtr pattern(new CPattern(0.0F, 0.0F));
        for (int32_t i = 0; i < count; ++i)
            pattern->addChild(segmentOf({{0.5F, 0}, {1, 1}, {-1.5F, 2}}, "S" + std::to_string(i)));
        std::vector<std::vector<float>> before;
        for (int32_t i = 0; i < count; ++i) before.push_back(xs(pattern->getChild(i)));
        // isMirrored is asked of CPattern, so the element pointer is cast down. The cast adds no
        // reference, and typed must not be used after pattern has let go.
        auto* typed = static_cast<CPattern*>(pattern.get());
        pattern->mirrorVertical(false, false, 0.0, 0.0);
        EXPECT_TRUE(typed->isMirrored());
        for (int32_t i = 0; i < count; ++i) {
            const std::vector<float> x = xs(pattern->getChild(i));
            EXPECT_NEAR(0.0F, x[0] + x[1] + x[2], 1e-5) << "the walk stays closed";
        }
        pattern->mirrorVertical(false, false, 0.0, 0.0);
        EXPECT_FALSE(typed->isMirrored());
        for (int32_t i = 0; i < count; ++i) EXPECT_EQ(before[i], xs(pattern->getChild(i)));
    }
}

// The request of the combination and that of the pattern are combined as an exclusive or: one
// alone mirrors the pattern, both together cancel out. The properties are set before the set-up,
// which compares the combined request with the current state and mirrors the pattern if they
// differ.
TEST_F(PatternModel, TheSetUpBringsTheMirrorStateToTheCombinedRequest) {
    struct Case {
        bool pattern, combination, mirrored;
    };
    for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, true, true}}) {
        ElementPtr combination(new CCombination(0.0F, 0.0F));
        combination->setProperty(boolParameter(SEW_COMBINATION_MIRROR_VERTICAL, c.combination));
        auto* pattern = patternOf({{{0.5F, 0}, {1, 1}, {-1.5F, 2}}});
        combination->addChild(pattern);
        pattern->setProperty(boolParameter(SEW_PATTERN_MIRROR_VERTICAL, c.pattern));
        ASSERT_TRUE(pattern->setupIfNeeded(true));
        EXPECT_EQ(c.mirrored, pattern->isMirrored()) << c.pattern << c.combination;

        // The link follows a change of the request.
        OperandPtr link = pattern->getControlInput(SEW_PATTERN_MIRROR_VERTICAL);
        ASSERT_FALSE(link.isNull());
        // The property was read once during the set-up. Afterwards a change takes effect through
        // the link: write the temporary value, then call notify. Since the combination's request
        // stays the same, turning the pattern's request has to turn the mirrored state too.
        link->getParameter()->setTempValue(new PARI::CVariant(!c.pattern));
        link->notify();
        EXPECT_EQ(!c.mirrored, pattern->isMirrored());
    }
}

// Changing the count while sewing must keep the passes already made. From count 5 with remainder
// 3, two passes are done, so a new count of 8 leaves 3 + (8 - 5) = 6. A new count of 2 would give
// 0 and is raised to 1, so that the current pass can end. A new count of 0 means endless and gives
// a remainder of 0.
TEST_F(PatternModel, AChangedRepeatCountMovesTheRemainderAndClearsAPendingBreak) {
    struct Case {
        int32_t newCount, remainder;
    };
    for (const Case c : {Case{8, 6}, Case{2, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.newCount);
        ElementPtr combination(new CCombination(0.0F, 0.0F));
        ParameterPtr pending = usptest::makeLongParameter(SEW_PATTERN_TEMPORARY_BREAK_AT_END, 1, 0, 3);
        // The pending break lives on the combination, so the link must be there before the pattern
        // is set up under it. It starts at 1 and has to read 0 after the count has changed.
        combination->addControlInput(SEW_PATTERN_TEMPORARY_BREAK_AT_END, OperandPtr(new CControlLink(pending)));
        auto* pattern = patternOf({{{0, 0}, {0, 1}}});
        combination->addChild(pattern);
        pattern->setProperty(usptest::makeLongParameter(SEW_PATTERN_REPEAT_COUNT, 5, 0, 9999));
        ASSERT_TRUE(pattern->setupIfNeeded(true));
        ASSERT_FALSE(pattern->getMyRepeatCondition().isNull());
        ParameterPtr remainder = pattern->getStateOutput(SEW_PATTERN_REPEAT_REMAINDER)->getParameter();
        EXPECT_EQ(5, pattern->getRepeatCountRemainder());
        // Written straight into the parameter and before the notifier is attached, so that the
        // notifier sees nothing but the effect of the changed count.
        remainder->setTempValue(new PARI::CVariant(3));
        RepeatNotifier notifier;
        pattern->setProcessorCallback(&notifier);
        OperandPtr count = pattern->getControlInput(SEW_PATTERN_REPEAT_COUNT);
        count->getParameter()->setTempValue(new PARI::CVariant(c.newCount));
        count->notify();
        EXPECT_EQ(std::vector<int32_t>{c.remainder}, notifier.changed);
        EXPECT_EQ(std::vector<int32_t>{SEW_PATTERN_REPEAT_REMAINDER}, notifier.announced);
        EXPECT_EQ(0, longOf(pending));
        // The notifier is declared after the combination and dies before it. Without this line the
        // pattern would still point to it while the tree is being destroyed.
        pattern->setProcessorCallback(nullptr);
    }
}

// Runs the same round trip through XML and through the binary format, chosen by a pair of function
// pointers, so both formats have to keep the same content. The element is read into an empty
// pattern, not created by the reader, and then read a second time to see which set of actions is
// written.
TEST_F(PatternModel, StoredPatternsKeepTitlePropertiesSegmentsAndTheUnscaledActions) {
    ElementPtr pattern(patternOf({{{1, 0}, {2, 1}, {-3, 2}}, {{0, 0}, {0, 4}}}));
    pattern->setTitle("zigzag");
    pattern->setProperty(usptest::makeParameter(SEW_THREAD_TENSION, 0.5F, 0.0F, 1.0F));
    pattern->getChild(1)->setRefOffX(OperandPtr(new CConstantOperation(2.5)));
    using Write = std::string (*)(SERI::IComplexType&);
    using Read = int32_t (*)(const std::string&, SERI::IComplexType&);
    for (const auto& [write, read] : {std::pair<Write, Read>{usptest::toXml, usptest::fromXml},
                                      std::pair<Write, Read>{usptest::toBinary, usptest::fromBinary}}) {
        ElementPtr back(new CPattern(0.0F, 0.0F));
        ASSERT_EQ(SERI::IStreamer::eGood, read(write(*pattern), *back));
        EXPECT_STREQ("zigzag", back->getTitle());
        EXPECT_TRUE(back->hasProperty(SEW_THREAD_TENSION));
        // This property was never set on the written pattern, so it cannot come from the stored
        // data. Reading completes the pattern with it.
        EXPECT_TRUE(back->hasProperty(SEW_CHANGE_PATTERN_OFFSET_X)) << "added after reading";
        ASSERT_EQ(2, back->getChildCount());
        EXPECT_EQ((std::vector<float>{1, 2, -3}), xs(back->getChild(0)));
        // A use count of 1 means that the parent alone holds the segment, so the reader has kept
        // no reference of its own.
        EXPECT_EQ(1, back->getChild(1)->getUseCount());
        double offset = 0.0;
        ASSERT_FALSE(back->getChild(1)->getRefOffX().isNull());
        EXPECT_TRUE(back->getChild(1)->getRefOffX()->getValue(offset));
        EXPECT_DOUBLE_EQ(2.5, offset);
        EXPECT_TRUE(back->getChild(0)->getRefOffX().isNull());

        // A read segment writes its master actions, whatever its actions became.
        auto* segment = static_cast<CSegment*>(back->getChild(0));
        // After reading, a segment holds two separate sets of actions: the current ones, which may
        // be scaled or changed, and the master ones as they were stored. Writing takes the master
        // set. The step changed to 4 below therefore does not reach the stored data, and the
        // second reading still gives 2.
        ASSERT_EQ(3, segment->getMasterActionCount());
        EXPECT_NE(segment->getChild(0), segment->getMasterAction(0));
        segment->getChild(1)->setX(4.0F);
        ElementPtr again(new CPattern(0.0F, 0.0F));
        ASSERT_EQ(SERI::IStreamer::eGood, read(write(*back), *again));
        EXPECT_EQ((std::vector<float>{1, 2, -3}), xs(again->getChild(0)));
    }
}

// Copies a pattern that has been set up and mirrored, to tell what travels with the copy. The
// title, object id, properties and current steps do. The control inputs, the processed state and
// the mirrored state do not, and the version is 2 again, as in a new pattern, although the source
// was given 5.
TEST_F(PatternModel, DeepCopiesAreUnprocessedAndShareOnlyTheSegmentReferences) {
    ElementPtr combination(new CCombination(0.0F, 0.0F));
    auto* pattern = patternOf({{{1, 0}, {-1, 1}}, {{0, 0}, {0, 2}}});
    combination->addChild(pattern);
    pattern->setTitle("P");
    pattern->setObjectId(7);
    pattern->setVersion(5);
    pattern->setProperty(boolParameter(SEW_PATTERN_MIRROR_VERTICAL, true));
    AElement* first = pattern->getChild(0);
    first->setProperty(usptest::makeParameter(SEW_BALANCE_X, 0.25F, -0.5F, 0.5F));
    auto* second = static_cast<CSegment*>(pattern->getChild(1));
    second->setRefOffX(OperandPtr(new CConstantOperation(1.0)));
    // Makes the second segment's actions its master actions, so that the copy has a master set to
    // take over. Without this call a segment built in memory would give nothing to compare below.
    second->makeActionsMaster();
    ASSERT_TRUE(pattern->setupIfNeeded(true));
    ASSERT_TRUE(pattern->isMirrored());

    ElementPtr copy(pattern->makeDeepCopy());
    EXPECT_STREQ("P", copy->getTitle());
    EXPECT_EQ(7, copy->getObjectId());
    EXPECT_EQ(2, copy->getVersion());
    EXPECT_FALSE(static_cast<CPattern*>(copy.get())->isMirrored());
    EXPECT_FALSE(copy->isProcessed());
    EXPECT_TRUE(copy->getControlInputs().empty());
    EXPECT_TRUE(copy->hasProperty(SEW_PATTERN_MIRROR_VERTICAL));
    ASSERT_EQ(2, copy->getChildCount());
    EXPECT_EQ(xs(first), xs(copy->getChild(0))) << "the segments as they are, mirrored";
    auto* copied = static_cast<CSegment*>(copy->getChild(1));
    // The reference operand is shared: source and copy point to the same object, so a change to it
    // is seen by both. The master actions compared afterwards are objects of their own.
    EXPECT_EQ(second->getRefOffX().get(), copied->getRefOffX().get());
    ASSERT_EQ(2, copied->getMasterActionCount());
    EXPECT_NE(second->getMasterAction(1), copied->getMasterAction(1));
}

TEST_F(PatternModel, ASegmentTakesOverReferencedPropertiesThroughPropertyOperationsOnly) {
    Errors errors;
    ElementPtr combination(new CCombination(0.0F, 0.0F));
    auto* pattern = patternOf({{{1, 0}, {-1, 1}}, {{0, 0}, {0, 2}}});
    combination->addChild(pattern);
    AElement* source = pattern->getChild(0);
    source->setProperty(usptest::makeParameter(SEW_BALANCE_X, 0.25F, -0.5F, 0.5F));
    AElement* segment = pattern->getChild(1);

    // A plain control link leads to the same parameter but does not say which element it belongs
    // to. It is refused quietly: no map is created, and the empty error list at the end shows that
    // nothing is reported.
    segment->setRefProperty(SEW_BALANCE_X, OperandPtr(new CControlLink(source->getProperty(SEW_BALANCE_X))));
    EXPECT_EQ(nullptr, segment->getRefPropertyMap()) << "a control link is refused";

    CElementPointer pointer(combination.get(), false);
    // The indices are pattern, segment and action, and -1 means that no single action is meant.
    // Here they name the first segment, whose balance the second one is going to share.
    pointer.setIndices(0, 0, -1);
    segment->setRefProperty(SEW_BALANCE_X, OperandPtr(new CPropertyOperation(pointer, SEW_BALANCE_X)));
    ASSERT_NE(nullptr, segment->getRefPropertyMap());
    EXPECT_TRUE(segment->hasProperty(SEW_BALANCE_X));
    // A referenced property is the source's own object, so writing to it changes the source as
    // well. getPropertyCopy is the way to a separate object.
    EXPECT_EQ(source->getProperty(SEW_BALANCE_X).get(), segment->getProperty(SEW_BALANCE_X).get());
    EXPECT_NE(source->getProperty(SEW_BALANCE_X).get(), segment->getPropertyCopy(SEW_BALANCE_X).get());

    ElementPtr copy(segment->makeDeepCopy());
    EXPECT_NE(segment->getRefPropertyMap(), copy->getRefPropertyMap());
    EXPECT_EQ(1, copy->getRefPropertyCount());

    // With the last entry gone the map itself goes too, so a null map and an empty set of
    // references are the same state. The copy made above has its own map and is not touched.
    segment->removeRefProperty(SEW_BALANCE_X);
    EXPECT_EQ(nullptr, segment->getRefPropertyMap());
    EXPECT_TRUE(errors.list.empty());
}

// Both elements look to their parent for mirror requests, modes and ranges. Without one they must
// still set up and fall back on their own values: the segment stands at 1, 3 and 0, so its design
// range is 0 to 3.
TEST_F(PatternModel, ElementsWithoutOwnerSetUpAndAnswerFromThemselves) {
    ElementPtr pattern(patternOf({{{1, 0}, {2, 1}, {-3, 2}}}));
    EXPECT_TRUE(pattern->setupIfNeeded(true));
    EXPECT_FALSE(static_cast<CPattern*>(pattern.get())->isMirrored());
    ElementPtr segment(segmentOf({{1, 0}, {2, 1}, {-3, 2}}));
    EXPECT_TRUE(segment->setupIfNeeded(true));
    double left = 0.0;
    double right = 0.0;
    segment->getDesignRange(left, right);
    EXPECT_EQ((std::vector<double>{0, 3}), (std::vector<double>{left, right})) << "its own rectangle";
}

// Shows the smallest set of links a pattern installs when it has hardly any properties, and that a
// teardown removes them all. The lists are in ascending order of the ids because idsOf sorts.
TEST_F(PatternModel, APatternSetsUpItsFunctionsFromItsPropertiesAndTearsThemDownAgain) {
    ElementPtr combination(new CCombination(0.0F, 0.0F));
    combination->setProperty(usptest::makeLongParameter(SEW_COMBINATION_NUMBER, 12, 0, 9999));
    auto* pattern = patternOf({{{1, 0}, {-1, 2}}});
    combination->addChild(pattern);
    ASSERT_TRUE(pattern->setupIfNeeded(true));
    EXPECT_EQ((std::vector<int32_t>{SEW_MAX_SPEED, SEW_INSERT_SECURING_STITCHES, SEW_PATTERN_OVERALL_LENGTH,
                                    SEW_PATTERN_OVERALL_WIDTH}),
              idsOf(pattern->getControlInputs()));
    EXPECT_EQ((std::vector<int32_t>{SEW_RECORDING_OF_PATTERN_IS_FINISHED, SEW_SHOW_LENGTH_TYPE, SEW_PATTERN_NUMBER}),
              idsOf(pattern->getStateOutputs()));
    // Without a speed property the pattern makes a parameter whose default and maximum are the
    // largest 32-bit value, so that it sets no limit of its own, with 50 as the minimum.
    EXPECT_EQ((std::vector<double>{2147483647.0, 50.0, 2147483647.0}),
              limitsOf(pattern->getControlInput(SEW_MAX_SPEED)->getParameter()));
    EXPECT_EQ(12, longOf(pattern->getStateOutput(SEW_PATTERN_NUMBER)->getParameter())) << "from the combination";
    EXPECT_FLOAT_EQ(2.0F, pattern->getControlInput(SEW_PATTERN_OVERALL_LENGTH)
                              ->getParameter()
                              ->getValue(PARI::CParameter::DEFAULT, true)
                              ->asFloat());
    ASSERT_TRUE(pattern->teardownAll());
    EXPECT_TRUE(pattern->getControlInputs().empty());
    EXPECT_TRUE(pattern->getStateOutputs().empty());
    EXPECT_TRUE(pattern->teardownAll()) << "also when nothing is installed";
}

// Sets up one pattern with counters, a repeat count and tapering together. The three segments each
// carry a change and a stitch amount, so they count as three programming sequences, which becomes
// both the default and the maximum of the sequence link.
TEST_F(PatternModel, CounterRepeatTaperingAndSiblingSetUpsFollowTheirProperties) {
    Errors errors;
    ElementPtr combination(new CCombination(0.0F, 0.0F));
    combination->setTitle("C");
    auto* pattern = new CPattern(0.0F, 0.0F);
    pattern->setTitle("P");
    combination->addChild(pattern);
    for (int32_t i = 0; i < 3; ++i) {
        auto* segment = segmentOf({{1, 0}, {-1, 1}});
        segment->setProperty(usptest::makeLongParameter(SEW_SEGMENT_CHANGE, 0, 0, 1));
        segment->setProperty(usptest::makeLongParameter(SEW_STITCH_COUNTER_AMOUNT, 10, 0, 100));
        pattern->addChild(segment);
    }
    pattern->setProperty(boolParameter(SEW_STITCH_COUNTER_IS_ACTIVE, true));
    pattern->setProperty(boolParameter(SEW_MM_COUNTER_IS_ACTIVE, true));
    ParameterPtr count = usptest::makeLongParameter(SEW_PATTERN_REPEAT_COUNT, 2, 0, 99);
    // The count has two layers now, a default of 2 and a temporary 5. The remainder has to take
    // over each in its own layer: its default is 2, its current value 5, and its range 0 to 99 is
    // that of the count.
    count->setTempLong(5);
    pattern->setProperty(count);
    pattern->setProperty(boolParameter(SEW_TAPERING_IS_ACTIVE, true));
    pattern->setProperty(usptest::makeParameter(SEW_PATTERN_TAPERING_LENGTH, 40.0F, 0.0F, 100.0F));
    pattern->setProperty(usptest::makeParameter(SEW_PATTERN_TAPERING_CENTER_LINE_POSITION, 0.0F, -1.0F, 1.0F));
    ASSERT_TRUE(pattern->setupIfNeeded(true));

    EXPECT_FALSE(pattern->getControlInput(SEW_STITCH_COUNTER_IS_ACTIVE).isNull());
    EXPECT_TRUE(pattern->getControlInput(SEW_MM_COUNTER_IS_ACTIVE).isNull()) << "the stitch counter wins";
    EXPECT_EQ((std::vector<double>{3, 0, 3}),
              limitsOf(pattern->getControlInput(SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES)->getParameter()));
    ParameterPtr remainder = pattern->getStateOutput(SEW_PATTERN_REPEAT_REMAINDER)->getParameter();
    EXPECT_EQ((std::vector<double>{2, 0, 99}), limitsOf(remainder));
    EXPECT_EQ(5, longOf(remainder));
    EXPECT_FALSE(pattern->getControlInput(SEW_PATTERN_TAPERING_LENGTH).isNull());
    EXPECT_TRUE(pattern->getControlInput(SEW_PATTERN_TAPERING_ANGLE).isNull());
    // The taper angle is deliberately left out. The set-up then installs no link for it and warns
    // once, with the title path of the pattern. The second count below makes sure that no other
    // property causes the same kind of warning.
    const std::string missing = "w2 " + std::to_string(SEW_PATTERN_TAPERING_ANGLE) + " C || P";
    EXPECT_EQ(1, std::count(errors.warnings.begin(), errors.warnings.end(), missing));
    EXPECT_EQ(1, std::count_if(errors.warnings.begin(), errors.warnings.end(),
                               [](const std::string& w) { return w.rfind("w2 ", 0) == 0; }));

    // In combination mode the pattern is sewn once.
    combination->addControlInput(SEW_MODE_IS_COMBINATION,
                                 OperandPtr(new CControlLink(boolParameter(SEW_MODE_IS_COMBINATION, true))));
    // The pattern has been set up before, yet this call takes the new link into account. The
    // remainder drops from 5 to 1, whatever the repeat count says.
    ASSERT_TRUE(pattern->setupIfNeeded(true));
    EXPECT_EQ(1, longOf(pattern->getStateOutput(SEW_PATTERN_REPEAT_REMAINDER)->getParameter()));
}

// A zoom link is made only for a pattern with exactly one segment. Index 1 then gives 0.67 and
// index 0 gives 1.0, while a second segment suppresses the link altogether. An index property
// without a default is traced and treated like index 0.
TEST_F(PatternModel, ASiblingIndexOfAOneSegmentPatternCreatesTheZoom) {
    struct Case {
        int32_t index, segments;
        double zoom;  // -1: none
    };
    for (const Case c : {Case{1, 1, 0.67}, Case{0, 1, 1.0}, Case{1, 2, -1.0}, Case{-1, 1, 1.0}}) {
        ElementPtr combination(new CCombination(0.0F, 0.0F));
        auto* pattern = new CPattern(0.0F, 0.0F);
        combination->addChild(pattern);
        for (int32_t i = 0; i < c.segments; ++i) pattern->addChild(segmentOf({{1, 0}, {-1, 1}}));
        // The default is passed as null on purpose, while the range 0 to 1 is set. It is filled in
        // below unless the case asks for a property without a default, which the table marks with
        // index -1.
        ParameterPtr sibling(
            new PARI::CParameter(SEW_PATTERN_SIBLING_INDEX, nullptr, new PARI::CVariant(0), new PARI::CVariant(1)));
        if (c.index >= 0) sibling->setDefaultValue(new PARI::CVariant(c.index));
        pattern->setProperty(sibling);
        testsupport::TraceCapture trace;
        ASSERT_TRUE(pattern->setupIfNeeded(true));
        EXPECT_EQ(c.index < 0, trace.contains("(combination):  Property  SEW_PATTERN_SIBLING_INDEX  has no default"));
        OperandPtr zoom = pattern->getControlInput(SEW_ZOOM_X);
        if (c.zoom < 0) {
            EXPECT_TRUE(zoom.isNull());
        } else {
            ASSERT_FALSE(zoom.isNull());
            EXPECT_NEAR(c.zoom, limitsOf(zoom->getParameter())[0], 1e-6);
        }
    }
}

// The state is reported as 1 in the modes 1 and 3 and as 0 in the modes 0, 2, 5 and 6, while mode
// 4 reports nothing. The link with the mode sits on the combination and must exist before the
// set-up, because the pattern attaches itself to it there.
TEST_F(PatternModel, TheRecordingStateFollowsTheLengthControlModeAndTheCounterSequences) {
    ElementPtr combination(new CCombination(0.0F, 0.0F));
    ParameterPtr mode = usptest::makeLongParameter(SEW_LENGTH_CONTROL_MODE, 0, 0, 10);
    OperandPtr modeLink(new CControlLink(mode));
    combination->addControlInput(SEW_LENGTH_CONTROL_MODE, modeLink);
    auto* pattern = patternOf({{{1, 0}, {-1, 1}}});
    combination->addChild(pattern);
    pattern->getChild(0)->setProperty(usptest::makeLongParameter(SEW_SEGMENT_CHANGE, 0, 0, 1));
    // The change and the millimetre amount make this a counting segment. Together with the active
    // counter they give the pattern the link with the programming sequences that the second half
    // of the test needs.
    pattern->getChild(0)->setProperty(usptest::makeLongParameter(SEW_MM_COUNTER_AMOUNT, 10, 0, 100));
    pattern->setProperty(boolParameter(SEW_MM_COUNTER_IS_ACTIVE, true));
    ASSERT_TRUE(pattern->setupIfNeeded(true));
    RepeatNotifier notifier;
    pattern->setProcessorCallback(&notifier);
    struct Case {
        int32_t mode;
        std::vector<int32_t> announced;
    };
    for (const Case& c :
         {Case{4, {}}, Case{1, {1}}, Case{3, {1}}, Case{0, {0}}, Case{2, {0}}, Case{5, {0}}, Case{6, {0}}}) {
        notifier.changed.clear();
        // mode is the very parameter behind modeLink, so writing it changes what the link reads.
        // Nothing happens until notify is called.
        mode->setTempLong(c.mode);
        modeLink->notify();
        EXPECT_EQ(c.announced, notifier.changed) << "mode " << c.mode;
    }
    ParameterPtr sequences = pattern->getControlInput(SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES)->getParameter();
    for (const auto& [value, modeValue, announced] :
         {std::tuple{0, 2, std::vector<int32_t>{1}}, std::tuple{1, 6, std::vector<int32_t>{0}},
          std::tuple{0, 5, std::vector<int32_t>{}}}) {
        // The mode is written without a notify here, so that the only message comes from the
        // sequences. No sequence left in mode 2 finishes the recording, one left in mode 6 keeps
        // it open, and in mode 5 the sequences have no say.
        mode->setTempLong(modeValue);
        notifier.changed.clear();
        sequences->setTempLong(value);
        pattern->getControlInput(SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES)->notify();
        EXPECT_EQ(announced, notifier.changed) << value << " in mode " << modeValue;
    }
    pattern->setProcessorCallback(nullptr);
}

namespace {

// A pattern in a combination whose segment carries the given parameters; the
// combination holds the length-control mode and links it (its own set-up links it anew).
struct SegmentFixture {
    // The default segment is 1 wide and closes in X, and its feeds 0, 1 and 1 add up to a height
    // of 2. Several tests below divide by that 2. The combination holds the whole tree, so pattern
    // and segment are plain pointers that are usable as long as the fixture lives.
    explicit SegmentFixture(std::vector<Point> points = {{0.5F, 0}, {0.5F, 1}, {-1, 1}}) {
        combination = new CCombination(0.0F, 0.0F);
        combination->setTitle("C");
        mode = usptest::makeLongParameter(SEW_LENGTH_CONTROL_MODE, 0, 0, 10);
        // The same parameter object serves as the property and as the source of the link, so a
        // temporary value written to mode is seen on both ways. Tests that set the mode do so
        // before the set-up or call notify afterwards.
        combination->setProperty(mode);
        combination->addControlInput(SEW_LENGTH_CONTROL_MODE, OperandPtr(new CControlLink(mode)));
        pattern = new CPattern(0.0F, 0.0F);
        pattern->setTitle("P");
        combination->addChild(pattern);
        segment = segmentOf(points);
        pattern->addChild(segment);
    }
    // Turns a null condition into the word "none", so the result can be compared as a C string
    // whether the segment has a condition or not.
    const char* conditionName() {
        MMU::CRcPtr<IRepeatCondition> condition = segment->getMyRepeatCondition();
        return condition.isNull() ? "none" : condition->getName();
    }
    ElementPtr combination;
    ParameterPtr mode;
    CPattern* pattern;
    CSegment* segment;
};

}  // namespace

// Three things together decide which condition is built: the properties of the segment, the flags
// of the pattern and the length-control mode. The condition is recognised by its name, since the
// classes behind it are not visible from outside.
TEST_F(PatternModel, ASegmentBuildsTheRepeatConditionItsPropertiesCallFor) {
    struct Case {
        const char* name;
        std::vector<int32_t> segmentIds;
        std::vector<int32_t> patternIds;
        int32_t mode;
        const char* condition;
    };
    // The rows show which source wins. An active measurement or counter comes before the plain
    // count and change. The millimetre counter takes the manual change in when the segment has one
    // and stands alone otherwise. Manual mode with a segment length under tapering gives a
    // combined condition, and a count together with a change ends on whichever comes first. A
    // segment with none of these gets no condition and is sewn once.
    const Case cases[] = {
        {"lms", {SEW_LMS_CURRENT_LENGTH, SEW_SEGMENT_CHANGE}, {SEW_LMS_IS_ACTIVE}, 5, "MASTER REPEAT CONDITION"},
        {"stitch counter",
         {SEW_STITCH_COUNTER_AMOUNT},
         {SEW_STITCH_COUNTER_IS_ACTIVE},
         2,
         "PARI::SEW_STITCH_COUNTER_AMOUNT"},
        {"mm counter",
         {SEW_MM_COUNTER_AMOUNT, SEW_SEGMENT_CHANGE},
         {SEW_MM_COUNTER_IS_ACTIVE},
         6,
         "MM COUNTER UND MANUAL REPEAT CONDITION"},
        {"mm counter without change",
         {SEW_MM_COUNTER_AMOUNT},
         {SEW_MM_COUNTER_IS_ACTIVE},
         6,
         "PARI::SEW_MM_COUNTER_AMOUNT_TEMP -> source  PARI::SEW_MM_COUNTER_AMOUNT -> target"},
        {"manual tapering",
         {SEW_SEGMENT_CHANGE, SEW_SEGMENT_LENGTH},
         {SEW_MANUAL_IS_ACTIVE, SEW_TAPERING_IS_ACTIVE},
         4,
         "EITHER SEGMENT REPEAT CONDITION OR SEGMENT CHANGE"},
        {"manual with break", {SEW_BREAK_AT_END}, {SEW_MANUAL_IS_ACTIVE}, 4, "MANUAL MODE"},
        {"manual", {SEW_SEGMENT_CHANGE}, {SEW_MANUAL_IS_ACTIVE}, 4, "PARI::SEW_SEGMENT_CHANGE"},
        {"tapering, change only", {SEW_SEGMENT_CHANGE}, {SEW_TAPERING_IS_ACTIVE}, 0, "PARI::SEW_SEGMENT_CHANGE"},
        {"change", {SEW_SEGMENT_CHANGE}, {}, 0, "PARI::SEW_SEGMENT_CHANGE"},
        {"count", {SEW_SEGMENT_REPEAT_COUNT}, {}, 0, "PARI::SEW_SEGMENT_REPEAT_REMAINDER"},
        {"count or change",
         {SEW_SEGMENT_REPEAT_COUNT, SEW_SEGMENT_CHANGE},
         {},
         0,
         "EITHER SEGMENT REPEAT CONDITION OR SEGMENT CHANGE"},
        {"none", {}, {}, 0, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentFixture f;
        f.mode->setTempLong(c.mode);
        // The value 3 in a range of 0 to 10 is used for every id alike. It has to differ from 1,
        // because a count of 1 can do without a condition, as the last part of this test shows.
        for (int32_t id : c.segmentIds) f.segment->setProperty(usptest::makeLongParameter(id, 3, 0, 10));
        for (int32_t id : c.patternIds) f.pattern->setProperty(boolParameter(id, true));
        ASSERT_TRUE(f.segment->setupIfNeeded(true));
        EXPECT_STREQ(c.condition, f.conditionName());
    }

    // Differs from the row "manual with break" by the repeat count of 1 alone. There the condition
    // is the manual one, here none is built.
    SegmentFixture once;
    once.mode->setTempLong(4);
    once.pattern->setProperty(boolParameter(SEW_MANUAL_IS_ACTIVE, true));
    once.segment->setProperty(boolParameter(SEW_BREAK_AT_END, true));
    once.segment->setProperty(usptest::makeLongParameter(SEW_SEGMENT_REPEAT_COUNT, 1, 0, 10));
    ASSERT_TRUE(once.segment->setupIfNeeded(true));
    EXPECT_STREQ("none", once.conditionName()) << "sewn once while a break ends it";
}

TEST_F(PatternModel, TheRemainderOfASegmentStartsOneBelowItsCount) {
    // With a count of 3 the first pass is already under way, so 2 remain. An endless count of 0
    // has no pass to take off and stays at 0 instead of falling below the minimum.
    for (const auto& [count, start] : {std::pair{3, 2}, std::pair{0, 0}}) {
        SegmentFixture f;
        f.segment->setProperty(usptest::makeLongParameter(SEW_SEGMENT_CHANGE, 0, 0, 1));
        f.segment->setProperty(usptest::makeLongParameter(SEW_SEGMENT_REPEAT_COUNT, count, 0, 10));
        ASSERT_TRUE(f.segment->setupIfNeeded(true));
        EXPECT_EQ((std::vector<double>{static_cast<double>(start), 0, 10}),
                  limitsOf(f.segment->getStateOutput(SEW_SEGMENT_REPEAT_REMAINDER)->getParameter()));
    }
    // A count without a range, as stored stitch data carries it, leaves the
    // remainder unbounded above: reset to the count, a single pass is the
    // last one.
    SegmentFixture stored;
    stored.segment->setProperty(ParameterPtr(
        new PARI::CParameter(static_cast<uint16_t>(SEW_SEGMENT_REPEAT_COUNT), new PARI::CVariant(int32_t{1}))));
    ASSERT_TRUE(stored.segment->setupIfNeeded(true));
    EXPECT_EQ((std::vector<double>{0, 0, -1}),
              limitsOf(stored.segment->getStateOutput(SEW_SEGMENT_REPEAT_REMAINDER)->getParameter()));
    // Resetting puts the full count of 1 into the remainder, not the 0 it started with. Even so no
    // repeat may be pending, so a remainder of 1 has to be read as the last pass.
    ASSERT_TRUE(stored.segment->resetRepeat());
    EXPECT_EQ(1, longOf(stored.segment->getStateOutput(SEW_SEGMENT_REPEAT_REMAINDER)->getParameter()));
    EXPECT_FALSE(stored.segment->isRepeatPending());

    // In manual mode the operator ends the segment and the count does not. No remainder output is
    // made at all, so callers must expect a null operand there.
    SegmentFixture manual;
    manual.mode->setTempLong(4);
    manual.pattern->setProperty(boolParameter(SEW_MANUAL_IS_ACTIVE, true));
    manual.segment->setProperty(usptest::makeLongParameter(SEW_SEGMENT_REPEAT_COUNT, 3, 0, 10));
    ASSERT_TRUE(manual.segment->setupIfNeeded(true));
    EXPECT_TRUE(manual.segment->getStateOutput(SEW_SEGMENT_REPEAT_REMAINDER).isNull());
}

// Asks for a scale and an offset without supplying their properties. The set-up adds each with a
// default and warns once per property with the full path "C || P || S", which is why the fixture
// gives all three elements a title.
TEST_F(PatternModel, ASegmentSetsUpItsScaleAndTearsEveryLinkDownAgain) {
    Errors errors;
    SegmentFixture f;
    f.segment->setProperty(boolParameter(SEW_SEGMENT_HAS_SELECTIVE_BALANCE_X, true));
    f.segment->setProperty(boolParameter(SEW_SEGMENT_HAS_SELECTIVE_BALANCE_Y, true));
    ASSERT_TRUE(f.segment->setupIfNeeded(true));
    for (int32_t id : {SEW_SEGMENT_OFFSET_X, SEW_SEGMENT_SCALE_X, SEW_SEGMENT_SCALE_Y})
        EXPECT_EQ(
            1, std::count(errors.warnings.begin(), errors.warnings.end(), "w2 " + std::to_string(id) + " C || P || S"))
            << "the missing default is added: " << id;
    EXPECT_FALSE(f.segment->getScalerX().isNull() && f.segment->getScalerY().isNull());
    EXPECT_FALSE(f.segment->getScalerY().isNull());
    EXPECT_FALSE(f.segment->getTranslatorX().isNull());
    EXPECT_FALSE(f.segment->getStateOutput(SEW_SEGMENT_HAS_SELECTIVE_BALANCE_X).isNull());
    ASSERT_TRUE(f.segment->teardownAll());
    EXPECT_TRUE(f.segment->getControlInputs().empty());
    EXPECT_TRUE(f.segment->getStateOutputs().empty());
    EXPECT_TRUE(f.segment->getScalerY().isNull());
}

// All feeds are 0, so the height of the segment is 0 and cannot be used as a divisor. The Y factor
// falls back to 1.0, and neither the limits of the links nor the scaler may end up infinite or not
// a number.
TEST_F(PatternModel, ASegmentWithoutFeedSetsUpWithFiniteScales) {
    SegmentFixture f({{1, 0}, {-1, 0}});
    ASSERT_TRUE(f.segment->setupIfNeeded(true));
    EXPECT_DOUBLE_EQ(1.0, f.segment->getScaleY());
    EXPECT_TRUE(std::isfinite(f.segment->getScaleX()));
    for (int32_t id : {SEW_SCALE_X, SEW_SCALE_Y}) {
        for (double limit : limitsOf(f.segment->getControlInput(id)->getParameter()))
            EXPECT_TRUE(std::isfinite(limit)) << id;
    }
    double value = 0.0;
    ASSERT_TRUE(f.segment->getScalerY()->getValue(value));
    EXPECT_TRUE(std::isfinite(value));
}

// Without an angle property each segment gets 45 degrees, and the sign depends on its place: the
// third of the four segments gets -45 while the others keep the positive angle. The fixture
// supplies the first segment and the loop adds the other three.
TEST_F(PatternModel, ASegmentOfATaperingPatternGetsItsAngle) {
    SegmentFixture f;
    f.pattern->setProperty(boolParameter(SEW_TAPERING_IS_ACTIVE, true));
    for (int32_t i = 0; i < 3; ++i) f.pattern->addChild(segmentOf({{0.5F, 0}, {0.5F, 1}, {-1, 1}}));
    std::vector<double> angles;
    for (int32_t i = 0; i < 4; ++i) {
        AElement* segment = f.pattern->getChild(i);
        ASSERT_TRUE(segment->setupIfNeeded(true));
        angles.push_back(limitsOf(segment->getControlInput(SEW_SEGMENT_TAPERING_ANGLE)->getParameter())[0]);
    }
    EXPECT_EQ((std::vector<double>{45, 45, -45, 45}), angles);
}

// A measured segment that replays its reference's length ends on the length the sensor measured,
// with and without the segment change, whatever the feed of its stitches adds up to.
TEST_F(PatternModel, AMeasuredSegmentReplaysItsReferenceOnTheSensorsLength) {
    // The target is the constant 20.0 set as the reference for the height. The segment has to end
    // on it with and without a segment change property, although the change normally leads to
    // another kind of condition.
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change);
        SegmentFixture f;
        f.mode->setTempLong(1);
        f.pattern->setProperty(boolParameter(SEW_LMS_IS_ACTIVE, true));
        f.segment->setProperty(usptest::makeParameter(SEW_LMS_CURRENT_LENGTH, 0.0F, -100.0F, 100.0F));
        if (change) f.segment->setProperty(usptest::makeLongParameter(SEW_SEGMENT_CHANGE, 0, 0, 1));
        f.segment->setRefExtY(OperandPtr(new CConstantOperation(20.0)));
        ASSERT_TRUE(f.combination->setupRecursive(true, true, false));
        MMU::CRcPtr<IRepeatCondition> condition = f.segment->getMyRepeatCondition();
        ASSERT_FALSE(condition.isNull());
        OperandPtr measured = f.segment->getControlInput(SEW_LMS_CURRENT_LENGTH);
        OperandPtr accumulated = f.segment->getControlInput(SEW_SEGMENT_ACCUMULATED_LENGTH);
        ASSERT_FALSE(measured.isNull());
        ASSERT_FALSE(accumulated.isNull());
        // The stitches alone have already fed 24, more than the target of 20. The condition must
        // still be open, since in a measured segment only the sensor's value counts.
        accumulated->getParameter()->setTempFloat(24.0F);
        accumulated->notify();
        EXPECT_FALSE(condition->isFulfilled()) << "the feed of the stitches made is no measured length";
        // 19.995 is taken as reached and 19.9 is not, so a small tolerance applies just below the
        // target. Anything beyond the target counts as reached as well.
        for (const auto& [length, reached] :
             {std::pair{19.9F, false}, std::pair{19.995F, true}, std::pair{21.0F, true}}) {
            measured->getParameter()->setTempFloat(length);
            measured->notify();
            EXPECT_EQ(reached, condition->isFulfilled()) << length;
        }
    }
}

// Before the set-up there are no counter links, and the segment answers 9999, the number for an
// open end, instead of failing. The estimate needs a recorded length, and without one it gives 1
// and a ratio of 0. The ratio starts at -1 so that an untouched value would be noticed.
TEST_F(PatternModel, CountsWithoutTheirValuesStayOpen) {
    SegmentFixture f;
    f.segment->setProperty(usptest::makeLongParameter(SEW_STITCH_COUNTER_AMOUNT, 10, 0, 100));
    EXPECT_FALSE(f.segment->checkLengthCounting()) << "not set up: no counter links";
    EXPECT_EQ(9999, f.segment->getLmsRepeatCount());
    EXPECT_EQ(9999, f.segment->getLmsRepeatCountRemainder());
    f.segment->setProperty(usptest::makeParameter(SEW_LMS_CURRENT_LENGTH, 0.0F, 0.0F, 100.0F));
    f.segment->setProperty(usptest::makeLongParameter(SEW_SEGMENT_CHANGE, 0, 0, 1));
    f.pattern->setProperty(boolParameter(SEW_LMS_IS_ACTIVE, true));
    double ratio = -1.0;
    EXPECT_EQ(1, f.segment->getRepeatCountEstimate(ratio)) << "no recorded length";
    EXPECT_DOUBLE_EQ(0.0, ratio);

    ASSERT_TRUE(f.segment->setupIfNeeded(true));
    // One pass of this segment feeds 2. A recorded length of 10 therefore takes 10 / 2 = 5
    // repeats, and with 4 already measured (10 - 4) / 2 = 3 are left.
    f.segment->getStateOutput(SEW_LMS_LENGTH_TEMP)->getParameter()->setTempFloat(10.0F);
    f.segment->getProperty(SEW_LMS_CURRENT_LENGTH)->setTempFloat(4.0F);
    EXPECT_EQ(5, f.segment->getLmsRepeatCount()) << "10 over steps of 2";
    EXPECT_EQ(3, f.segment->getLmsRepeatCountRemainder());
    EXPECT_EQ(5, f.segment->getRepeatCountEstimate(ratio));
    EXPECT_DOUBLE_EQ(5.0, ratio);
}

namespace {

// A pattern in combination mode inside a machine range X of -10..10 and a sewable range of -5..5.
struct ScaleFixture {
    // The machine range must enclose the sewable range for the X scale to be worked out. The width
    // can be set to zero through the arguments to see what happens without a usable range. All
    // three links have to be on the combination before the pattern is set up, since it looks them
    // up there.
    explicit ScaleFixture(float machineLeft = -10.0F, float machineRight = 10.0F) {
        combination = new CCombination(0.0F, 0.0F);
        combination->addControlInput(SEW_MODE_IS_COMBINATION,
                                     OperandPtr(new CControlLink(boolParameter(SEW_MODE_IS_COMBINATION, true))));
        combination->addControlInput(
            SEW_MACHINE_RANGE_X,
            OperandPtr(new CControlLink(usptest::makeParameter(SEW_MACHINE_RANGE_X, 0.0F, machineLeft, machineRight))));
        combination->addStateOutput(
            SEW_RANGE_SEWABLE,
            OperandPtr(new CControlLink(usptest::makeParameter(SEW_RANGE_SEWABLE, 0.0F, -5.0F, 5.0F))));
        pattern = patternOf({{{0.5F, 0}, {0.5F, 1}, {-1, 1}}});
        combination->addChild(pattern);
    }
    ElementPtr combination;
    CPattern* pattern;
};

// Returns not-a-number when there is no operand, or when the operand gives no value and leaves the
// variable alone. Such a result fails any numeric comparison, so an absent scaler cannot pass for
// a scale of 0 or 1, and a test can ask for this case with isnan.
double operandValue(const OperandPtr& operand) {
    double value = std::nan("");
    if (!operand.isNull()) operand->getValue(value);
    return value;
}

}  // namespace

TEST_F(PatternModel, ThePatternScaleFollowsTheMachineAndSewableRanges) {
    ScaleFixture f;
    f.pattern->setProperty(usptest::makeParameter(SEW_PATTERN_INITIAL_WIDTH, 4.0F, 0.0F, 100.0F));
    f.pattern->setProperty(usptest::makeParameter(SEW_PATTERN_SCALE_X, 2.0F, 0.5F, 3.0F));
    ASSERT_TRUE(f.pattern->setupIfNeeded(true));
    // Half of the machine range is 10 and half of the initial width is 2, which gives the factor
    // 5. The sewable range allows half a width of 5, so the largest pattern scale is 5 / 2 = 2.5
    // and not the 3.0 of the property.
    EXPECT_DOUBLE_EQ(5.0, f.pattern->getScaleX());
    ParameterPtr scale = f.pattern->getStateOutput(SEW_PATTERN_SCALE_X)->getParameter();
    EXPECT_NEAR(0.5, scale->getMinValue()->asDouble(), 1e-6);
    EXPECT_NEAR(2.5, scale->getMaxValue()->asDouble(), 1e-6);
    // The link works in units of the machine range, so its values are the pattern's divided by the
    // factor 5: 0.5 becomes 0.1 and 2.0 becomes 0.4. The upper limit is a little above 2.5 / 5 =
    // 0.5, which leaves room for rounding.
    ParameterPtr link = f.pattern->getControlInput(SEW_SCALE_X)->getParameter();
    EXPECT_NEAR(0.1, link->getMinValue()->asDouble(), 1e-6);
    EXPECT_NEAR(0.501, link->getMaxValue()->asDouble(), 1e-4);
    EXPECT_NEAR(0.4, link->getValue(PARI::CParameter::DEFAULT, false)->asDouble(), 1e-6) << "2.0 over the factor 5";
    EXPECT_NEAR(2.0, operandValue(f.pattern->getScalerX()), 1e-6);

    // The user's scale reaches the pattern's own scale.
    link->setTempFloat(0.3F);
    f.pattern->getControlInput(SEW_SCALE_X)->notify();
    EXPECT_NEAR(1.5, f.pattern->getProperty(SEW_PATTERN_SCALE_X)->getValue(PARI::CParameter::TEMP, false)->asDouble(),
                1e-6);
    EXPECT_TRUE(f.pattern->checkProcessed());
    EXPECT_NEAR(0.3, link->getValue(PARI::CParameter::TEMP, true)->asDouble(), 1e-6);
}

TEST_F(PatternModel, MirrorFlagsTurnTheXScalerAndEachCancelsTheOther) {
    // Each flag that is set turns the sign once. One flag gives -1, and both together give 1
    // again. The mirroring is done by the scaler, so the steps of the actions are not changed.
    for (const auto& [combinationMirror, patternMirror, sign] :
         {std::tuple{false, false, 1.0}, std::tuple{true, false, -1.0}, std::tuple{true, true, 1.0}}) {
        ScaleFixture f;
        f.combination->addControlInput(
            SEW_COMBINATION_MIRROR_HORIZONTAL,
            OperandPtr(new CControlLink(boolParameter(SEW_COMBINATION_MIRROR_HORIZONTAL, combinationMirror))));
        f.pattern->setProperty(boolParameter(SEW_PATTERN_MIRROR_HORIZONTAL, patternMirror));
        ASSERT_TRUE(f.pattern->setupIfNeeded(true));
        EXPECT_NEAR(sign, operandValue(f.pattern->getScalerX()), 1e-6) << combinationMirror << patternMirror;
    }
}

TEST_F(PatternModel, AMachineRangeWithoutWidthLeavesTheLinksFinite) {
    // A machine range from 0 to 0 gives the factor 0, and the pattern scale cannot be divided by
    // it. checkProcessed leaves the X link at the 0.5 written here, while the Y link still gets a
    // finite value.
    ScaleFixture f(0.0F, 0.0F);
    ASSERT_TRUE(f.pattern->setupIfNeeded(true));
    EXPECT_DOUBLE_EQ(0.0, f.pattern->getScaleX());
    ParameterPtr link = f.pattern->getControlInput(SEW_SCALE_X)->getParameter();
    link->setTempFloat(0.5F);
    EXPECT_TRUE(f.pattern->checkProcessed());
    EXPECT_FLOAT_EQ(0.5F, link->getValue(PARI::CParameter::TEMP, false)->asFloat()) << "the X direction is skipped";
    EXPECT_TRUE(std::isfinite(
        f.pattern->getControlInput(SEW_SCALE_Y)->getParameter()->getValue(PARI::CParameter::TEMP, true)->asDouble()));
}

TEST_F(PatternModel, AReferencedPatternInCombinationModeGetsTheScaleAndOffsetItsLinksUse) {
    Errors errors;
    ScaleFixture f;
    // References on the first segment are enough to make the whole pattern a referenced one. None
    // of the three properties checked below was set by the test, so they have to come from the
    // set-up.
    f.pattern->getChild(0)->setRefOffX(OperandPtr(new CConstantOperation(0.0)));
    f.pattern->getChild(0)->setRefExtX(OperandPtr(new CConstantOperation(2.0)));
    ASSERT_TRUE(f.pattern->setupIfNeeded(true));
    for (int32_t id : {SEW_PATTERN_SCALE_X, SEW_PATTERN_SCALE_Y, SEW_PATTERN_OFFSET_X})
        EXPECT_TRUE(f.pattern->hasProperty(id)) << id;
    EXPECT_NEAR(5.0, operandValue(f.pattern->getScalerX()), 1e-6) << "a referenced pattern starts at 5";
    f.pattern->getControlInput(SEW_OFFSET_X)->getParameter()->setTempFloat(0.25F);
    f.pattern->getControlInput(SEW_OFFSET_X)->notify();
    // checkProcessed does more than check: it brings links and properties in line with each other.
    // The offset of 0.25 has to have passed through before the translator is read.
    EXPECT_TRUE(f.pattern->checkProcessed());
    EXPECT_NEAR(0.25, operandValue(f.pattern->getTranslatorX()), 1e-6);
}

TEST_F(PatternModel, ASegmentAnswersItsRepeatCountsFromWhatDrivesIt) {
    // Shows three drivers of a segment. A manual change answers 9999 until the change is set and
    // then 0 remaining. An endless count of 0 answers 9999 too, even though the property allows no
    // more than 10.
    Errors errors;
    SegmentFixture change;
    change.segment->setProperty(boolParameter(SEW_SEGMENT_CHANGE, false));
    ASSERT_TRUE(change.segment->setupIfNeeded(true));
    EXPECT_EQ(9999, change.segment->getRepeatCount());
    EXPECT_EQ(9999, change.segment->getRepeatCountRemainder());
    change.segment->getProperty(SEW_SEGMENT_CHANGE)->setTempValue(new PARI::CVariant(true));
    EXPECT_EQ(0, change.segment->getRepeatCountRemainder());

    SegmentFixture endless;
    endless.segment->setProperty(usptest::makeLongParameter(SEW_SEGMENT_REPEAT_COUNT, 0, 0, 10));
    ASSERT_TRUE(endless.segment->setupIfNeeded(true));
    EXPECT_EQ(9999, endless.segment->getRepeatCount());
    EXPECT_EQ(9999, endless.segment->getRepeatCountRemainder());

    SegmentFixture counted;
    counted.segment->setProperty(usptest::makeLongParameter(SEW_STITCH_COUNTER_AMOUNT, 10, 0, 100));
    // This segment has not been set up, so the output with the current counter value does not
    // exist. The count falls back to 9999, and a warning names the output that was looked for and
    // the path of the segment.
    EXPECT_EQ(9999, counted.segment->getRepeatCount()) << "no counter output";
    EXPECT_EQ(1, std::count(errors.warnings.begin(), errors.warnings.end(),
                            "w8 " + std::to_string(SEW_STITCH_COUNTER_AMOUNT_TEMP) + " C || P || S"));
}

TEST_F(PatternModel, TheFillGapShortensTheLastStepToTheTarget) {
    struct Case {
        double gap, current, range;  // range 0: none
        bool filled;
        double result;
        int32_t count;
    };
    // The target is 50. At 49.5 the rest is 0.5, and a step of 1.0 is cut to the rest plus 0.2,
    // which is 0.7; a step of 0.3 does not reach the target and stays. Beyond the target the step
    // becomes 0.2. With a feed range, 0.05 + 0.2 = 0.25 lies below the lowest allowed feed and is
    // raised to 0.5. The fill count is 1 when a step was cut and -1 when not.
    for (const Case& c : {Case{1.0, 49.5, 0, true, 0.7, 1}, Case{0.3, 49.5, 0, false, 0.3, -1},
                          Case{1.0, 51.0, 0, true, 0.2, 1}, Case{1.0, 49.95, 0.5, true, 0.5, 1}}) {
        SegmentFixture f;
        if (c.range > 0) f.segment->setProperty(usptest::makeParameter(SEW_DYNAMIC_FEED_RANGE, 1.0F, 0.5F, 2.0F));
        f.pattern->setProperty(boolParameter(SEW_LMS_IS_ACTIVE, true));
        ASSERT_TRUE(f.segment->setupIfNeeded(true));
        double gap = c.gap;
        EXPECT_EQ(c.filled, f.segment->getFillGapYLimited(gap, false, 50.0, c.current)) << c.current;
        EXPECT_NEAR(c.result, gap, 1e-9) << c.current;
        EXPECT_EQ(c.count, f.segment->getFillGapCount());
        EXPECT_FALSE(f.segment->getFillGapYLimited(gap, true, 50.0, c.current)) << "suppressed";
    }
}

TEST_F(PatternModel, TaperLengthsAreWholeRepeatsAndTheMiddleTakesTheRest) {
    struct Case {
        double length, repeat;
        bool force, up;
        double snapped, remainder;
    };
    // Ten divided by 3 is closest to three repeats, so the length becomes 9 with 1 left over.
    // Forced, it goes up to 12 and the remainder becomes -2. With a repeat of 4 the quotient 2.5
    // rounds up without force. A repeat of 0 changes nothing, not even the remainder, which is why
    // it starts at 7. The result says whether the length was rounded up.
    for (const Case& c : {Case{10, 3, false, false, 9, 1}, Case{10, 3, true, true, 12, -2},
                          Case{10, 4, false, true, 12, -2}, Case{10, 0, true, false, 10, 7}}) {
        double length = c.length;
        double remainder = 7.0;
        EXPECT_EQ(c.up, CPattern::snapToWholeRepeats(length, c.repeat, remainder, c.force)) << c.repeat;
        EXPECT_NEAR(c.snapped, length, 1e-9);
        EXPECT_NEAR(c.remainder, remainder, 1e-9);
    }

    ElementPtr combination(new CCombination(0.0F, 0.0F));
    auto* pattern = new CPattern(0.0F, 0.0F);
    combination->addChild(pattern);
    // The feed of one pass and the length property of each segment, by index. The first and third
    // segments are the tapers and the second is the middle. A length of 0 means that the segment
    // gets no length property.
    const float repeats[] = {1.5F, 1.0F, 2.0F, 1.0F};
    const float lengths[] = {4.0F, 10.0F, 5.0F, 0.0F};
    for (int32_t i = 0; i < 4; ++i) {
        auto* segment = segmentOf({{0.5F, 0}, {0.5F, repeats[i]}, {-1, 0}});
        if (lengths[i] > 0) segment->setProperty(usptest::makeParameter(SEW_SEGMENT_LENGTH, lengths[i], 0.0F, 100.0F));
        pattern->addChild(segment);
    }
    pattern->setProperty(boolParameter(SEW_TAPERING_IS_ACTIVE, true));
    pattern->setProperty(usptest::makeParameter(SEW_PATTERN_TAPERING_LENGTH, 30.0F, 0.0F, 100.0F));
    pattern->setProperty(usptest::makeParameter(SEW_PATTERN_TAPERING_ANGLE, 45.0F, 1.0F, 89.0F));
    pattern->setProperty(usptest::makeParameter(SEW_PATTERN_TAPERING_CENTER_LINE_POSITION, 0.0F, -1.0F, 1.0F));
    // The segments are set up before the pattern, because the taper calculation writes into the
    // segments' links and those exist only after their own set-up.
    for (int32_t i = 0; i < 4; ++i) ASSERT_TRUE(pattern->getChild(i)->setupIfNeeded(true));
    ASSERT_TRUE(pattern->setupIfNeeded(true));
    RepeatNotifier notifier;
    pattern->setProcessorCallback(&notifier);
    // The value has not changed, yet notify alone starts the calculation. The first taper of 4
    // becomes three repeats of 1.5, or 4.5, and the other one of 5 becomes three repeats of 2, or
    // 6. The middle gets what is left of the 30.
    pattern->getControlInput(SEW_PATTERN_TAPERING_LENGTH)->notify();
    EXPECT_EQ(std::vector<double>{19.5}, notifier.linked) << "30 - 4.5 - 6";

    notifier.linked.clear();
    // The tapers take 10.5 together, more than the total of 8, so nothing would be left for the
    // middle. It gets one repeat of its own feed, 1.0, instead of a negative length.
    pattern->getControlInput(SEW_PATTERN_TAPERING_LENGTH)->getParameter()->setTempFloat(8.0F);
    pattern->getControlInput(SEW_PATTERN_TAPERING_LENGTH)->notify();
    EXPECT_EQ(std::vector<double>{1.0}, notifier.linked) << "too short: one repeat of the middle";

    // A new angle is handed to the segments at once. The sign goes by place as in the set-up, so
    // the third segment gets -12. The middle segment is left out of this check.
    pattern->getControlInput(SEW_PATTERN_TAPERING_ANGLE)->getParameter()->setTempFloat(12.0F);
    pattern->getControlInput(SEW_PATTERN_TAPERING_ANGLE)->notify();
    std::vector<double> angles;
    for (int32_t i : {0, 2, 3})
        angles.push_back(pattern->getChild(i)
                             ->getControlInput(SEW_SEGMENT_TAPERING_ANGLE)
                             ->getParameter()
                             ->getValue(PARI::CParameter::TEMP, true)
                             ->asDouble());
    EXPECT_EQ((std::vector<double>{12, -12, 12}), angles);
    pattern->setProcessorCallback(nullptr);
}

TEST_F(PatternModel, ASegmentFollowsItsRepeatCountAndLengthControlMode) {
    struct Case {
        int32_t from, remainder, to, expected;
    };
    // The same rule as for patterns: the remainder moves by the difference of the counts, so 2 +
    // (5 - 3) = 4. A result below 1 is raised to 1, as for 1 + (1 - 5) = -3. A new count of 0
    // means endless and sets 0.
    for (const Case& c : {Case{3, 2, 5, 4}, Case{5, 1, 1, 1}, Case{3, 2, 0, 0}}) {
        SegmentFixture f;
        f.segment->setProperty(usptest::makeLongParameter(SEW_SEGMENT_REPEAT_COUNT, c.from, 0, 10));
        ASSERT_TRUE(f.segment->setupIfNeeded(true));
        ParameterPtr remainder = f.segment->getStateOutput(SEW_SEGMENT_REPEAT_REMAINDER)->getParameter();
        remainder->setTempLong(c.remainder);
        OperandPtr count = f.segment->getControlInput(SEW_SEGMENT_REPEAT_COUNT);
        count->getParameter()->setTempLong(c.to);
        count->notify();
        EXPECT_EQ(c.expected, longOf(remainder)) << c.from << " -> " << c.to;
    }

    SegmentFixture feed;
    feed.pattern->setProperty(boolParameter(SEW_LMS_IS_ACTIVE, true));
    feed.segment->setProperty(usptest::makeParameter(SEW_DYNAMIC_FEED_RANGE, 1.0F, 0.5F, 2.0F));
    ASSERT_TRUE(feed.segment->setupIfNeeded(true));
    ParameterPtr range = feed.segment->getControlInput(SEW_DYNAMIC_FEED_RANGE)->getParameter();
    // The mode starts at 0, and the feed range then holds its maximum of 2.0. Mode 5 switches it
    // to its minimum of 0.5. The property's own default of 1.0 is used in neither case.
    EXPECT_FLOAT_EQ(2.0F, range->getValue(PARI::CParameter::TEMP, true)->asFloat());
    feed.mode->setTempLong(5);
    feed.combination->getControlInput(SEW_LENGTH_CONTROL_MODE)->notify();
    EXPECT_FLOAT_EQ(0.5F, range->getValue(PARI::CParameter::TEMP, true)->asFloat());
}

// Every stored stitch tree in the library reads and sets itself up.
TEST_F(PatternModel, TheStoredStitchesReadIntoTreesThatSetThemselvesUp) {
    Errors errors;
    // The folder is found from the path of this source at compile time, four levels up: usp,
    // machine, tests and the root. The sources must therefore still be in that place when the
    // tests run.
    const std::filesystem::path library =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "data" / "stitches";
    ASSERT_TRUE(std::filesystem::exists(library));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(library)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        // Only files holding an element tree; the catalogue properties come alone.
        if (text.str().find("Combination") == std::string::npos) continue;
        SCOPED_TRACE(entry.path().string());
        CElementTreePacker packer;
        // The packer builds the elements through the factory, so the factory has to be set before
        // anything is read. Its error manager is the one attached by the Errors object above.
        packer.setElementFactory(CElementFactory::getInstance());
        ASSERT_EQ(SERI::IStreamer::eGood, usptest::fromXml(text.str(), packer));
        ElementPtr tree = packer.getCombination();
        ASSERT_FALSE(tree.isNull());
        EXPECT_TRUE(tree->checkStructureRecursive(true, false));
        EXPECT_TRUE(tree->setupRecursive(true, true, false));
    }
    // Checked once after the loop, so any error from any file counts. The trace scope names the
    // file only for the checks inside the loop.
    EXPECT_TRUE(errors.list.empty());
}

namespace {

// The generator's side of the notifier: records what it is handed and, like the processor with its
// own outputs, takes over changed state outputs of the element it watches.
class Generator : public IParameterNotifier {
public:
    using Entry = std::pair<int32_t, double>;
    void changeRange(const CParameterPtr&, bool, bool, int32_t, int32_t, int32_t) override {}
    // As with the notifier above, false means not taken, so the element keeps the value in its
    // link. The id is stored with the value because the tests using this class get messages about
    // several parameters.
    bool setControlLinkValue(const CParameterPtr& parameter, bool, bool, int32_t, int32_t, int32_t, int32_t) override {
        linked.emplace_back(parameter->getId(), parameter->getValue(PARI::CParameter::TEMP, true)->asDouble());
        return false;
    }
    // The entry is recorded first, so it is there even when nobody is watched or the element has
    // no output with this id. The value is then copied into a new object for the output, which
    // does not share the caller's. Elements that count, such as the stitch counter, need this
    // write-back to see their own last count.
    void changeParameter(const CParameterPtr& parameter, bool, bool, int32_t, int32_t, int32_t) override {
        const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
        changed.emplace_back(parameter->getId(), value->asDouble());
        if (watched == nullptr) return;
        if (OperandPtr output = watched->getStateOutput(parameter->getId()); !output.isNull())
            output->getParameter()->setTempValue(new PARI::CVariant(*value));
    }
    void notifyValueChanged(int32_t id) override { announced.push_back(id); }
    std::vector<Entry> linked;
    std::vector<Entry> changed;
    std::vector<int32_t> announced;
    // Not owned. Left at null, the generator only records.
    AElement* watched = nullptr;
};

double tempOf(const OperandPtr& link) {
    return link->getParameter()->getValue(PARI::CParameter::TEMP, true)->asDouble();
}

// Points to a whole segment, as -1 leaves the action open. With a null root the pointer holds
// numbers only, and the operand that uses it needs an owner element to find the tree.
CElementPointer at(AElement* root, int32_t pattern, int32_t segment) {
    CElementPointer pointer(root, false);
    pointer.setIndices(pattern, segment, -1);
    return pointer;
}

}  // namespace

// Lets the second segment refer to the first one for its width and its balance, and follows these
// references through set-up, search and a move within the pattern. The first segment stands at 1,
// 2 and 0, so it is 2 wide, and its feeds add up to 2.
TEST_F(PatternModel, ASegmentResolvesItsReferencesAndTakesOverTheReferencedLinks) {
    Errors errors;
    ElementPtr combination(new CCombination(0.0F, 0.0F));
    combination->setTitle("C");
    auto* pattern = patternOf({{{1, 0}, {1, 1}, {-2, 1}}, {{0, 0}, {0, 3}}});
    pattern->setTitle("P");
    combination->addChild(pattern);
    AElement* source = pattern->getChild(0);
    auto* segment = static_cast<CSegment*>(pattern->getChild(1));
    source->setProperty(usptest::makeParameter(SEW_BALANCE_X, 0.25F, -0.5F, 0.5F));
    CElementPointer first;
    first.setIndices(0, 0, -1);
    segment->setRefOffX(OperandPtr(new CConstantOperation(0.0)));
    segment->setRefExtX(OperandPtr(new CWidthOfOperation(first)));
    segment->setRefProperty(SEW_BALANCE_X,
                            OperandPtr(new CPropertyOperation(at(combination.get(), 0, 0), SEW_BALANCE_X)));
    combination->linkChildren();
    ASSERT_TRUE(combination->setupRecursive(true, true, false));
    // The same link object is expected, not one with equal values. A change notified on the first
    // segment's link therefore reaches the second segment without any copying.
    EXPECT_EQ(source->getControlInput(SEW_BALANCE_X).get(), segment->getControlInput(SEW_BALANCE_X).get())
        << "the referenced segment's link";

    // Width and height reach other elements through the operands that ask for them.
    OperandPtr width(new CWidthOfOperation(at(nullptr, 0, 1)));
    OperandPtr height(new CHeightOfOperation(at(nullptr, 0, 0)));
    // The owner supplies the tree for the numbers in the pointer. Any element of the tree will do,
    // so the first segment serves as owner even where the width of the second one is asked for.
    width->setOwnerElement(ElementPtr(source));
    height->setOwnerElement(ElementPtr(source));
    EXPECT_DOUBLE_EQ(2.0, operandValue(width)) << "the referenced width of the first segment";
    EXPECT_DOUBLE_EQ(2.0, operandValue(height));

    // Which references point into a segment from elsewhere.
    CElementPointer referencing;
    // Searches in reverse: given a target, it reports which element refers to it. The second
    // segment refers to the first, hence segment number 1. The output argument may be null when
    // only the answer matters, as in the call after next.
    EXPECT_TRUE(combination->findElementPointer(at(combination.get(), 0, 0), &referencing));
    EXPECT_EQ(1, referencing.getSegmentNumber());
    EXPECT_FALSE(combination->findElementPointer(at(combination.get(), 0, 1), nullptr)) << "nobody refers to it";
    CElementPointer changed;
    EXPECT_TRUE(combination->resolveReferences(changed, true));
    PARI::CParamIdKeySet keys;
    segment->acquireRefProperties(keys);
    std::vector<int32_t> ids;
    keys.toVector(ids);
    EXPECT_EQ(std::vector<int32_t>{SEW_BALANCE_X}, ids);

    // Moved by an edit, the references take the new numbers; one that never found its element fails.
    ElementPtr moved(source);
    pattern->removeChild(source);
    pattern->addChild(source);
    EXPECT_TRUE(segment->resolveReverseReferences());
    // The removed segment was added at the end and has changed from index 0 to index 1. The stored
    // numbers must follow the element and not go on naming index 0, which is now the referring
    // segment itself.
    EXPECT_EQ(1, segment->getRefExtX()->getElementPointer().getSegmentNumber());
    CElementPointer nowhere;
    // No tenth segment exists, so this reference never finds an element and has no new number to
    // take. The call fails and leaves a trace, but the error handler is not told.
    nowhere.setIndices(0, 9, -1);
    segment->setRefExtY(OperandPtr(new CHeightOfOperation(nowhere)));
    testsupport::TraceCapture trace;
    EXPECT_FALSE(segment->resolveReverseReferences());
    EXPECT_TRUE(trace.contains("OK != RefExtY->resolveReverseReferenceInformation()  -->  "));
    EXPECT_TRUE(errors.list.empty());
}

// The first segment has a length property, but nothing in its pattern makes the set-up turn it
// into a link. The second segment refers to that property and needs the link, so the whole set-up
// fails with one error of code 33. A teardown afterwards must still work on the half-built
// segment.
TEST_F(PatternModel, AReferencedPropertyWithoutItsLinkStopsTheSetUp) {
    Errors errors;
    ElementPtr combination(new CCombination(0.0F, 0.0F));
    auto* pattern = patternOf({{{1, 0}, {-1, 1}}, {{0, 0}, {0, 3}}});
    combination->addChild(pattern);
    pattern->getChild(0)->setProperty(usptest::makeParameter(SEW_SEGMENT_LENGTH, 4.0F, 0.0F, 100.0F));
    AElement* segment = pattern->getChild(1);
    segment->setRefProperty(SEW_SEGMENT_LENGTH,
                            OperandPtr(new CPropertyOperation(at(combination.get(), 0, 0), SEW_SEGMENT_LENGTH)));
    combination->linkChildren();
    EXPECT_FALSE(combination->setupRecursive(true, true, false));
    // rfind with position 0 tests whether the entry begins with the prefix. The space in it keeps
    // longer codes with the same first digits from matching.
    EXPECT_EQ(1, std::count_if(errors.list.begin(), errors.list.end(),
                               [](const std::string& e) { return e.rfind("33 ", 0) == 0; }));
    ASSERT_TRUE(segment->teardownAll());
    EXPECT_TRUE(segment->getControlInput(SEW_SEGMENT_LENGTH).isNull());
}

// Reading fills in values that the stored steps do not carry. npx is the running sum of the steps,
// so 1 and then 1 + 2 = 3. ffx and ffy are those of the following action, so the first one shows
// the 0.2 of the second and the second one the 2.5 of the third.
TEST_F(PatternModel, ReadActionsKnowWhereTheNeedleIsAndHowTheirSuccessorFeeds) {
    ElementPtr written(patternOf({{{1, 0.5F, 0.1F}, {2, 1.5F, 0.2F}, {3, 2.5F, 0.3F}}}));
    ElementPtr pattern(new CPattern(0.0F, 0.0F));
    ASSERT_EQ(SERI::IStreamer::eGood, usptest::fromXml(usptest::toXml(*written), *pattern));
    auto* read = static_cast<CSegment*>(pattern->getChild(0));
    ASSERT_NE(nullptr, read);
    std::vector<std::vector<double>> looks;
    for (int32_t i = 0; i < 3; ++i) {
        AElement* action = read->getChild(i);
        looks.push_back({action->getNpx(), action->getFfx(), action->getFfy()});
    }
    EXPECT_NEAR(1.0, looks[0][0], 1e-6);
    EXPECT_NEAR(3.0, looks[1][0], 1e-6);
    EXPECT_NEAR(0.2, looks[0][1], 1e-6);
    EXPECT_NEAR(2.5, looks[1][2], 1e-6);
    EXPECT_EQ((std::vector<double>{0, 0, 0}), looks[2]) << "the last keeps its own";
    std::string title;
    EXPECT_EQ("ActionIndex  ", read->getChild(1)->getTitle(title));

    ElementPtr target(new CSegment(0.0F, 0.0F));
    // Fills the master actions of the target, not its current ones, and with new objects. The two
    // segments can change or be destroyed independently afterwards.
    CSegment::copyActionsInto(read, static_cast<CSegment*>(target.get()));
    ASSERT_EQ(3, static_cast<CSegment*>(target.get())->getMasterActionCount());
    EXPECT_NE(read->getChild(2), static_cast<CSegment*>(target.get())->getMasterAction(2));
    EXPECT_FLOAT_EQ(3.0F, static_cast<float>(static_cast<CSegment*>(target.get())->getMasterAction(2)->getX()));
}

// Width and height are asked through operands, as other elements would ask. The width carries the
// sign of the X scaler, so mirroring gives -2, while getCurrentWidth gives the plain 2. Before the
// set-up there is no scaler and the operand gives no value.
TEST_F(PatternModel, ASegmentAnswersItsWidthAndHeightOnceItIsSetUp) {
    SegmentFixture f({{1, 0}, {1, 1}, {-2, 1}});
    f.segment->setProperty(boolParameter(SEW_SEGMENT_MIRROR_HORIZONTAL, true));
    OperandPtr width(new CWidthOfOperation(at(nullptr, 0, 0)));
    OperandPtr height(new CHeightOfOperation(at(nullptr, 0, 0)));
    width->setOwnerElement(ElementPtr(f.segment));
    height->setOwnerElement(ElementPtr(f.segment));
    EXPECT_TRUE(std::isnan(operandValue(width))) << "no width before the set-up";
    ASSERT_TRUE(f.combination->setupRecursive(true, true, false));
    EXPECT_DOUBLE_EQ(-2.0, operandValue(width)) << "mirrored: the scaler turns the width";
    double current = 0.0;
    EXPECT_TRUE(f.segment->getCurrentWidth(current));
    EXPECT_DOUBLE_EQ(2.0, current);
    EXPECT_DOUBLE_EQ(2.0, operandValue(height));

    // A measured segment is as high as the measurement.
    SegmentFixture measured;
    measured.segment->setProperty(usptest::makeParameter(SEW_LMS_CURRENT_LENGTH, 0.0F, 0.0F, 100.0F));
    ASSERT_TRUE(measured.combination->setupRecursive(true, true, false));
    // The height now follows the sensor and not the sum of the feeds, which would be 2. Once the
    // segment also has a change property, the recorded length takes over from the current
    // measurement, so the 7.5 no longer counts.
    measured.segment->getProperty(SEW_LMS_CURRENT_LENGTH)->setTempFloat(7.5F);
    double value = 0.0;
    EXPECT_TRUE(measured.segment->getHeight(value));
    EXPECT_DOUBLE_EQ(7.5, value);
    measured.segment->setProperty(usptest::makeLongParameter(SEW_SEGMENT_CHANGE, 0, 0, 1));
    ASSERT_TRUE(measured.combination->setupRecursive(true, true, false));
    EXPECT_TRUE(measured.segment->getHeight(value));
    EXPECT_DOUBLE_EQ(5.0, value) << "the recorded length";
}

// Asks how many times a segment is to be drawn in a snapshot, and for the same number before
// rounding. The count is the factor rounded up: a length of 10 over a height of 4 gives 2.5 and so
// three passes.
TEST_F(PatternModel, TheSnapshotCountFollowsWhatEndsTheSegment) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, float>> segmentIds;
        std::vector<int32_t> patternIds;
        int32_t mode;
        std::vector<Point> points;
        int32_t count;
        double factor;
    };
    // Two shapes with the same X steps: high feeds 0 + 2 + 2 = 4 per pass, flat feeds nothing. For
    // the flat one a length cannot be divided by the height, and a fixed 4 is used.
    const std::vector<Point> high = {{0.5F, 0}, {0.5F, 2}, {-1, 2}};
    const std::vector<Point> flat = {{0.5F, 0}, {0.5F, 0}, {-1, 0}};
    const Case cases[] = {
        {"plain", {}, {}, 0, high, 1, 1},
        {"repeat count", {{SEW_SEGMENT_REPEAT_COUNT, 5}}, {}, 0, high, 5, 5},
        {"change", {{SEW_SEGMENT_CHANGE, 0}}, {}, 0, high, 10, 10},
        {"manual count", {{SEW_SEGMENT_REPEAT_COUNT, 5}}, {SEW_MANUAL_IS_ACTIVE}, 4, high, 1, 1},
        {"tapered length", {{SEW_SEGMENT_LENGTH, 10}}, {SEW_TAPERING_IS_ACTIVE}, 0, high, 3, 2.5},
        {"tapered flat", {{SEW_SEGMENT_LENGTH, 10}}, {SEW_TAPERING_IS_ACTIVE}, 0, flat, 4, 4},
        {"mm counter", {{SEW_MM_COUNTER_AMOUNT, 10}}, {SEW_MM_COUNTER_IS_ACTIVE}, 6, high, 3, 2.5},
        {"stitch counter", {{SEW_STITCH_COUNTER_AMOUNT, 7}}, {SEW_STITCH_COUNTER_IS_ACTIVE}, 2, high, 7, 7},
        {"stitch counter, other mode", {{SEW_STITCH_COUNTER_AMOUNT, 7}}, {SEW_STITCH_COUNTER_IS_ACTIVE}, 0, high, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentFixture f(c.points);
        f.mode->setTempLong(c.mode);
        for (const auto& [id, value] : c.segmentIds) {
            ParameterPtr parameter = usptest::makeParameter(id, value, 0.0F, 100.0F);
            // Gives the stitch amount a temporary 9 besides its default of 7. Mode 2 counts with
            // the default and the other mode with the temporary value, so the two rows differ in
            // their result.
            if (id == SEW_STITCH_COUNTER_AMOUNT) parameter->setTempFloat(9.0F);
            f.segment->setProperty(parameter);
        }
        for (int32_t id : c.patternIds) f.pattern->setProperty(boolParameter(id, true));
        ASSERT_TRUE(f.combination->setupRecursive(true, true, false));
        double factor = -1.0;
        EXPECT_EQ(c.count, f.segment->getRepeatCountSnapshot(factor));
        EXPECT_NEAR(c.factor, factor, 1e-9);
    }
}

TEST_F(PatternModel, TheFillGapMeetsTheRecordedLengthOrTheMillimetreAmount) {
    // Length measurement: the step flag is 0 outside mode 5, so the recorded length (5.0) is the target.
    struct LmsCase {
        double current, gap;
        int32_t mode;
        bool suppress, filled;
        double result;
    };
    // The rest up to the recorded length is 5.0 - 4.5 = 0.5. A step of 1.0 is cut to 0.7 and a
    // step of 0.3 stays as it is. When the fill is suppressed, or in mode 5, the step keeps its
    // 1.0 although it would overshoot.
    for (const LmsCase& c : {LmsCase{4.5, 1.0, 0, false, true, 0.7}, LmsCase{4.5, 0.3, 0, false, false, 0.3},
                             LmsCase{4.5, 1.0, 0, true, false, 1.0}, LmsCase{4.5, 1.0, 5, false, false, 1.0}}) {
        SegmentFixture f;
        f.combination->addStateOutput(
            SEW_SNAPSHOT_MODE, OperandPtr(new CControlLink(usptest::makeLongParameter(SEW_SNAPSHOT_MODE, 0, 0, 1))));
        f.mode->setTempLong(c.mode);
        f.pattern->setProperty(boolParameter(SEW_LMS_IS_ACTIVE, true));
        f.segment->setProperty(usptest::makeParameter(SEW_LMS_CURRENT_LENGTH, 0.0F, 0.0F, 100.0F));
        f.segment->setProperty(usptest::makeLongParameter(SEW_SEGMENT_CHANGE, 0, 0, 1));
        ASSERT_TRUE(f.combination->setupRecursive(true, true, false));
        f.segment->getProperty(SEW_LMS_CURRENT_LENGTH)->setTempFloat(static_cast<float>(c.current));
        double gap = c.gap;
        EXPECT_EQ(c.filled, f.segment->needsFillGapY(gap, c.suppress)) << c.gap << " mode " << c.mode;
        EXPECT_NEAR(c.result, gap, 1e-6);
    }

    // Millimetre counter: only while the pattern's counter input reads false.
    for (const auto& [active, filled, result] : {std::tuple{false, true, 0.81}, std::tuple{true, false, 1.0}}) {
        SegmentFixture f;
        f.pattern->setProperty(boolParameter(SEW_MM_COUNTER_IS_ACTIVE, active));
        f.segment->setProperty(usptest::makeParameter(SEW_MM_COUNTER_AMOUNT, 100.0F, 0.0F, 1000.0F));
        ASSERT_TRUE(f.combination->setupRecursive(true, true, false));
        f.segment->getControlInput(SEW_SEGMENT_ACCUMULATED_LENGTH)->getParameter()->setTempFloat(99.2F);
        double gap = 1.0;
        EXPECT_EQ(filled, f.segment->needsFillGapY(gap, true)) << "the suppress flag is not read";
        EXPECT_NEAR(result, gap, 1e-4);
    }
}

// A second counting segment is added so that two programming sequences exist. That is needed for
// the second half, where it matters whether a sequence is left after the change.
TEST_F(PatternModel, TheStitchCounterCountsEachPassAndStartsAgainAfterAReset) {
    SegmentFixture f;
    f.mode->setTempLong(2);
    f.pattern->setProperty(boolParameter(SEW_STITCH_COUNTER_IS_ACTIVE, true));
    f.segment->setProperty(usptest::makeLongParameter(SEW_SEGMENT_CHANGE, 0, 0, 1));
    f.segment->setProperty(usptest::makeLongParameter(SEW_STITCH_COUNTER_AMOUNT, 10, 0, 100));
    AElement* second = segmentOf({{1, 0}, {-1, 1}});
    f.pattern->addChild(second);
    second->setProperty(usptest::makeLongParameter(SEW_SEGMENT_CHANGE, 0, 0, 1));
    second->setProperty(usptest::makeLongParameter(SEW_STITCH_COUNTER_AMOUNT, 10, 0, 100));
    ASSERT_TRUE(f.combination->setupRecursive(true, true, false));
    Generator generator;
    // Without the write-back the segment's counter output would stay at 0 and each pass would
    // report 1. The callback is set on the combination, and messages from the segment below it
    // arrive there too.
    generator.watched = f.segment;
    f.combination->setProcessorCallback(&generator);
    std::vector<double> counts;
    auto pass = [&]() {
        // Each pass must send at least one link value, since back is called on the list without a
        // check.
        f.segment->updateRepeatRemainder();
        counts.push_back(generator.linked.back().second);
    };
    pass();
    pass();
    // Finishing without keeping the state sets the counter back, so the next pass reports 1 and
    // not 3.
    EXPECT_TRUE(f.segment->finish(false));
    pass();
    EXPECT_EQ((std::vector<double>{1, 2, 1}), counts) << "the limit link follows the count";
    EXPECT_EQ(SEW_STITCH_COUNTER_AMOUNT, generator.linked.back().first);

    // The segment change in mode 2 with a programming sequence left resets the counter; the last
    // sequence does not.
    ParameterPtr sequences = f.pattern->getControlInput(SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES)->getParameter();
    OperandPtr change = f.segment->getControlInput(SEW_SEGMENT_CHANGE);
    change->getParameter()->setTempLong(1);
    // Starting with 2 sequences, one is left after the change and the counter is reported as 0 for
    // the next recording. Starting with 1, none is left and the counted value has to survive. The
    // change flag stays at 1 for both rounds, as it is notify that triggers the step.
    for (const auto& [left, reset] : {std::pair{2, true}, std::pair{1, false}}) {
        generator.changed.clear();
        sequences->setTempLong(left);
        change->notify();
        EXPECT_EQ(left - 1, longOf(sequences));
        EXPECT_EQ(reset, std::count(generator.changed.begin(), generator.changed.end(),
                                    Generator::Entry{SEW_STITCH_COUNTER_AMOUNT_TEMP, 0}) == 1)
            << left;
    }
    f.combination->setProcessorCallback(nullptr);
}

// A finished recording is not reported while the segment is still running. It is only marked as
// pending and is then reported from onPropertiesChanged, when the segment is left.
TEST_F(PatternModel, LeavingASegmentFinishesAPendingRecording) {
    // Millimetre counter: the segment change of the last programming sequence finishes on leaving.
    {
        SegmentFixture f;
        f.mode->setTempLong(6);
        f.pattern->setProperty(boolParameter(SEW_MM_COUNTER_IS_ACTIVE, true));
        f.segment->setProperty(usptest::makeLongParameter(SEW_SEGMENT_CHANGE, 0, 0, 1));
        f.segment->setProperty(usptest::makeParameter(SEW_MM_COUNTER_AMOUNT, 10.0F, 0.0F, 100.0F));
        ASSERT_TRUE(f.combination->setupRecursive(true, true, false));
        Generator generator;
        f.combination->setProcessorCallback(&generator);
        f.segment->getControlInput(SEW_SEGMENT_CHANGE)->getParameter()->setTempLong(1);
        f.segment->getControlInput(SEW_SEGMENT_CHANGE)->notify();
        EXPECT_TRUE(f.segment->isRecordingFinishPending());
        // Drops what the change itself reported, so the exact comparison below sees only what
        // leaving the segment sends.
        generator.changed.clear();
        f.segment->onPropertiesChanged();
        EXPECT_FALSE(f.segment->isRecordingFinishPending());
        EXPECT_EQ((std::vector<Generator::Entry>{{SEW_RECORDING_OF_PATTERN_IS_FINISHED, 1}}), generator.changed);
        f.combination->setProcessorCallback(nullptr);
    }

    // Length measurement against a referenced length: the cutting space follows the correction and its
    // maximum finishes the recording.
    SegmentFixture f;
    f.mode->setTempLong(5);
    f.combination->addStateOutput(SEW_SNAPSHOT_MODE,
                                  OperandPtr(new CControlLink(usptest::makeLongParameter(SEW_SNAPSHOT_MODE, 0, 0, 1))));
    f.pattern->setProperty(boolParameter(SEW_LMS_IS_ACTIVE, true));
    ParameterPtr cutting = usptest::makeParameter(SEW_PATTERN_CUTTING_SPACE_LENGTH, 5.0F, -1000.0F, 30.0F);
    f.pattern->setProperty(cutting);
    f.segment->setProperty(usptest::makeParameter(SEW_LMS_CURRENT_LENGTH, 0.0F, 0.0F, 100.0F));
    f.segment->setProperty(usptest::makeLongParameter(SEW_SEGMENT_CHANGE, 0, 0, 1));
    f.segment->setRefExtY(OperandPtr(new CConstantOperation(20.0)));
    ASSERT_TRUE(f.combination->setupRecursive(true, true, false));
    Generator generator;
    f.combination->setProcessorCallback(&generator);
    OperandPtr measured = f.segment->getControlInput(SEW_LMS_CURRENT_LENGTH);
    // The correction is the measured length beyond the reference of 20, added to the space of 5:
    // 27 gives 7 + 5 = 12. 45 gives 25 + 5 = 30, which is the maximum of the parameter, and
    // reaching it marks the recording as ready to finish.
    for (const auto& [length, corrected, pending] : {std::tuple{27.0F, 12.0, false}, std::tuple{45.0F, 30.0, true}}) {
        measured->getParameter()->setTempFloat(length);
        measured->notify();
        EXPECT_EQ((Generator::Entry{SEW_PATTERN_CUTTING_SPACE_LENGTH, corrected}), generator.linked.back());
        EXPECT_EQ(pending, f.segment->isRecordingFinishPending()) << length;
    }
    generator.changed.clear();
    f.segment->onPropertiesChanged();
    EXPECT_EQ((std::vector<Generator::Entry>{{SEW_RECORDING_OF_PATTERN_IS_FINISHED, 1}}), generator.changed);
    EXPECT_TRUE(f.segment->isSpecialSegment()) << "a measured segment finishes its recording";
    f.combination->setProcessorCallback(nullptr);
}

// The sibling index gives the pattern a link for the function chain. Leaving the segment or
// leaving the pattern each sends a single 0 for it, and the list is cleared in between so that the
// two do not mix.
TEST_F(PatternModel, LeavingASiblingSegmentSwitchesTheFunctionChainOff) {
    SegmentFixture f;
    f.pattern->setProperty(usptest::makeLongParameter(SEW_PATTERN_SIBLING_INDEX, 0, 0, 1));
    ASSERT_TRUE(f.combination->setupRecursive(true, true, false));
    ASSERT_FALSE(f.pattern->getControlInput(SEW_FUNCTION_CHAIN_IS_ACTIVE).isNull());
    Generator generator;
    f.combination->setProcessorCallback(&generator);
    f.segment->onPropertiesChanged();
    EXPECT_EQ((std::vector<Generator::Entry>{{SEW_FUNCTION_CHAIN_IS_ACTIVE, 0}}), generator.linked);
    generator.linked.clear();
    f.pattern->onPropertiesChanged();
    EXPECT_EQ((std::vector<Generator::Entry>{{SEW_FUNCTION_CHAIN_IS_ACTIVE, 0}}), generator.linked)
        << "and so does leaving the pattern";
    f.combination->setProcessorCallback(nullptr);
}

TEST_F(PatternModel, TheTaperAngleAndCentreLineGiveTheSegmentLength) {
    struct Case {
        float angle, centre;
        double length;
    };
    // The segment is 10 wide. With the centre line at 0 half the width tapers, so 45 degrees gives
    // 5 / tan 45 = 5. With the centre line at the edge the full width does, which gives 10, and
    // turning both signs gives the same. An angle close to 0 would make the length grow without
    // limit, so the old length of 3 stays.
    for (const Case& c : {Case{45, 0, 5}, Case{45, 1, 10}, Case{-45, -1, 10}, Case{0.0005F, 0, 3}}) {
        SegmentFixture f({{5, 0}, {5, 1}, {-10, 1}});
        f.pattern->setProperty(boolParameter(SEW_TAPERING_IS_ACTIVE, true));
        f.segment->setProperty(usptest::makeParameter(SEW_SEGMENT_LENGTH, 3.0F, 0.0F, 100.0F));
        ASSERT_TRUE(f.combination->setupRecursive(true, true, false));
        // Written without a notify, so nothing is computed yet. updateTaperingAngle then reads the
        // new centre line together with its angle.
        f.segment->getControlInput(SEW_SEGMENT_TAPERING_CENTER_LINE_POSITION)->getParameter()->setTempFloat(c.centre);
        f.segment->updateTaperingAngle(c.angle);
        EXPECT_NEAR(c.length, tempOf(f.segment->getControlInput(SEW_SEGMENT_LENGTH)), 1e-4)
            << c.angle << " " << c.centre;
        EXPECT_NEAR(c.length,
                    f.segment->getProperty(SEW_SEGMENT_LENGTH)->getValue(PARI::CParameter::DEFAULT, false)->asDouble(),
                    1e-4)
            << "the default follows";
    }
    // A new centre line recomputes the length at once.
    SegmentFixture f({{5, 0}, {5, 1}, {-10, 1}});
    f.pattern->setProperty(boolParameter(SEW_TAPERING_IS_ACTIVE, true));
    f.segment->setProperty(usptest::makeParameter(SEW_SEGMENT_LENGTH, 3.0F, 0.0F, 100.0F));
    ASSERT_TRUE(f.combination->setupRecursive(true, true, false));
    f.segment->updateTaperingCenterLine(1.0F);
    EXPECT_NEAR(10.0, tempOf(f.segment->getControlInput(SEW_SEGMENT_LENGTH)), 1e-4);
}

// The change in the middle segment ends its recording, and the total taper length is put together
// from the parts. The outer lengths are first rounded to whole repeats: 4 becomes 3 * 1.5 = 4.5,
// and 5 becomes 3 * 2 = 6.
TEST_F(PatternModel, ASegmentChangeInModeSixGivesTheTotalTaperingLength) {
    SegmentFixture f;
    f.mode->setTempLong(6);
    // The fixture's own segment is replaced by three others. Its parent held the reference, so
    // f.segment must not be used after this line.
    f.pattern->removeChild(f.segment);
    const float repeats[] = {1.5F, 1.0F, 2.0F};
    const float lengths[] = {4.0F, 0.0F, 5.0F};
    for (int32_t i = 0; i < 3; ++i) {
        auto* segment = segmentOf({{0.5F, 0}, {0.5F, repeats[i]}, {-1, 0}});
        if (lengths[i] > 0) segment->setProperty(usptest::makeParameter(SEW_SEGMENT_LENGTH, lengths[i], 0.0F, 100.0F));
        f.pattern->addChild(segment);
    }
    AElement* middle = f.pattern->getChild(1);
    middle->setProperty(usptest::makeLongParameter(SEW_SEGMENT_CHANGE, 0, 0, 1));
    middle->setProperty(usptest::makeParameter(SEW_MM_COUNTER_AMOUNT, 10.0F, 0.0F, 100.0F));
    f.pattern->setProperty(boolParameter(SEW_TAPERING_IS_ACTIVE, true));
    f.pattern->setProperty(usptest::makeParameter(SEW_PATTERN_TAPERING_LENGTH, 30.0F, 0.0F, 100.0F));
    ASSERT_TRUE(f.combination->setupRecursive(true, true, false));
    // Stands in for what was counted while sewing. It differs from the amount of 10 in the
    // property, so the results show that the counted value is the one taken over.
    middle->getStateOutput(SEW_MM_COUNTER_AMOUNT_TEMP)->getParameter()->setTempFloat(12.5F);
    Generator generator;
    f.combination->setProcessorCallback(&generator);
    middle->getControlInput(SEW_SEGMENT_CHANGE)->getParameter()->setTempLong(1);
    middle->getControlInput(SEW_SEGMENT_CHANGE)->notify();
    // Asserted before the first two entries are read by index. The order matters: the pattern's
    // total length is sent before the segment's own amount.
    ASSERT_GE(generator.linked.size(), 2U);
    EXPECT_EQ((Generator::Entry{SEW_PATTERN_TAPERING_LENGTH, 23.0}), generator.linked[0]) << "4.5 + 12.5 + 6";
    EXPECT_EQ((Generator::Entry{SEW_MM_COUNTER_AMOUNT, 12.5}), generator.linked[1]);
    EXPECT_DOUBLE_EQ(12.5, tempOf(middle->getControlInput(SEW_MM_COUNTER_AMOUNT))) << "not taken: the link keeps it";
    EXPECT_EQ(1, std::count(generator.changed.begin(), generator.changed.end(),
                            Generator::Entry{SEW_RECORDING_OF_PATTERN_IS_FINISHED, 1}));
    f.combination->setProcessorCallback(nullptr);
}

TEST_F(PatternModel, ARotatedPatternMovesSidewaysWithABalance) {
    for (const bool ownBalance : {false, true}) {
        SegmentFixture f;
        ParameterPtr angle = usptest::makeParameter(SEW_PATTERN_ORIENTATION_ANGLE, 0.0F, 0.0F, 360.0F);
        f.pattern->setProperty(angle);
        if (ownBalance) f.pattern->setProperty(usptest::makeParameter(SEW_BALANCE_X, 0.1F, -0.5F, 0.5F));
        ASSERT_TRUE(f.combination->setupRecursive(true, true, false));
        OperandPtr ownLink = f.pattern->getControlInput(SEW_BALANCE_X);
        // An angle of 0.01 and one of 359.99 both count as not rotated, so the tolerance applies
        // on either side of a full turn. The last value also shows that the extra links are
        // removed again after the pattern was at 90 degrees.
        for (const auto& [value, rotated] :
             {std::pair{0.01F, false}, std::pair{90.0F, true}, std::pair{359.99F, false}}) {
            angle->setTempFloat(value);
            f.pattern->adaptToOrientationAngle();
            EXPECT_EQ(rotated, !f.pattern->getStateOutput(SEW_PATTERN_HAS_SIDEWAY_MOTION).isNull()) << value;
            if (ownBalance) {
                // A balance link from the pattern's own property is neither replaced nor removed
                // by the rotation. Comparing the pointer catches a link that was torn down and
                // built anew.
                EXPECT_EQ(ownLink.get(), f.pattern->getControlInput(SEW_BALANCE_X).get()) << "its own stays";
            } else {
                EXPECT_EQ(rotated, !f.pattern->getControlInput(SEW_BALANCE_X).isNull()) << value;
            }
        }
        if (!ownBalance) {
            angle->setTempFloat(90.0F);
            f.pattern->adaptToOrientationAngle();
            EXPECT_EQ((std::vector<double>{0, -0.5, 0.5}),
                      limitsOf(f.pattern->getControlInput(SEW_BALANCE_X)->getParameter()));
        }
    }
}

TEST_F(PatternModel, HalfTheMachineRangeAndTheInitialWidthGiveTheXScale) {
    struct Case {
        float machineLeft, machineRight, sewableLeft, sewableRight;
        bool ok;
        double scale;
    };
    // The sewable range must lie within the machine range on both sides, and the machine range
    // must have a width. Where this does not hold, the call returns false and the scale stays at
    // 1. In the first case half the range, 10, over a width of 1 gives 10.
    for (const Case& c : {Case{-10, 10, -5, 5, true, 10}, Case{-10, 10, -12, 5, false, 1},
                          Case{-10, 10, -5, 12, false, 1}, Case{0, 0, 0, 0, false, 1}}) {
        ElementPtr combination(new CCombination(0.0F, 0.0F));
        combination->addControlInput(
            SEW_MACHINE_RANGE_X, OperandPtr(new CControlLink(usptest::makeParameter(SEW_MACHINE_RANGE_X, 0.0F,
                                                                                    c.machineLeft, c.machineRight))));
        combination->addStateOutput(SEW_RANGE_SEWABLE, OperandPtr(new CControlLink(usptest::makeParameter(
                                                           SEW_RANGE_SEWABLE, 0.0F, c.sewableLeft, c.sewableRight))));
        auto* pattern = patternOf({{{1, 0}, {-1, 1}}});
        combination->addChild(pattern);
        EXPECT_EQ(c.ok, pattern->calculateHalfMachineRangeX()) << c.sewableLeft << " " << c.sewableRight;
        EXPECT_DOUBLE_EQ(c.scale, pattern->getScaleX());
    }

    ScaleFixture f;
    f.pattern->setProperty(usptest::makeParameter(SEW_PATTERN_INITIAL_WIDTH, 4.0F, 0.0F, 100.0F));
    ASSERT_TRUE(f.pattern->setupIfNeeded(true));
    EXPECT_TRUE(f.pattern->initScaleXDefault());
    EXPECT_NEAR(
        0.4,
        f.pattern->getControlInput(SEW_SCALE_X)->getParameter()->getValue(PARI::CParameter::DEFAULT, false)->asDouble(),
        1e-6)
        << "half of 4 over the factor 5";
}

// Covers the calls that bring a pattern back to its starting point. The argument of finish decides
// whether the local state is kept: with true the sequences stay at 0, with false they return to 1,
// as one segment counts.
TEST_F(PatternModel, APatternResetsItsLocalStateAndHandsOverItsSettings) {
    SegmentFixture f;
    f.pattern->setProperty(boolParameter(SEW_STITCH_COUNTER_IS_ACTIVE, true));
    f.pattern->setProperty(boolParameter(SEW_INSERT_SECURING_STITCHES, true));
    f.segment->setProperty(usptest::makeLongParameter(SEW_SEGMENT_CHANGE, 0, 0, 1));
    f.segment->setProperty(usptest::makeLongParameter(SEW_STITCH_COUNTER_AMOUNT, 10, 0, 100));
    ASSERT_TRUE(f.combination->setupRecursive(true, true, false));
    ParameterPtr sequences = f.pattern->getControlInput(SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES)->getParameter();
    sequences->setTempLong(0);
    EXPECT_TRUE(f.pattern->finish(true));
    EXPECT_EQ(0, longOf(sequences)) << "kept";
    EXPECT_TRUE(f.pattern->finish(false));
    EXPECT_EQ(1, longOf(sequences)) << "back to the number of counting segments";

    Generator generator;
    f.combination->setProcessorCallback(&generator);
    // The request is withdrawn by sending 0 to the processor and not by writing the property, so
    // the pattern asks for securing stitches again the next time it is set up.
    f.pattern->resetSecuringStitchRequest();
    EXPECT_EQ((std::vector<Generator::Entry>{{SEW_INSERT_SECURING_STITCHES, 0}}), generator.linked);
    EXPECT_TRUE(f.pattern->getProperty(SEW_INSERT_SECURING_STITCHES)->getValue(PARI::CParameter::TEMP, true)->asBool())
        << "its own parameter stays";
    f.combination->setProcessorCallback(nullptr);
    f.pattern->teardownAll();
    // Called after a full teardown, so it must build the link by itself and cannot rely on one
    // left from the set-up.
    EXPECT_TRUE(f.pattern->prepareSecuringStitches());
    EXPECT_FALSE(f.pattern->getControlInput(SEW_INSERT_SECURING_STITCHES).isNull());

    for (const bool asDefault : {false, true}) {
        f.pattern->setProperty(usptest::makeLongParameter(SEW_PATTERN_NUMBER, 3, 0, 99));
        f.pattern->getProperty(SEW_PATTERN_NUMBER)->setTempLong(4);
        // With false the pattern keeps its number property, and with true the property is removed.
        // It is set anew in each round because the rounds must not depend on each other.
        f.pattern->takeOverTemporaryValues(asDefault);
        EXPECT_EQ(!asDefault, f.pattern->hasProperty(SEW_PATTERN_NUMBER)) << asDefault;
    }
}

TEST_F(PatternModel, CoordinateExtremaComeFromThePatternOrFromOneScaleGroup) {
    ElementPtr combination(new CCombination(0.0F, 0.0F));
    auto* pattern = patternOf({{{1, 0}, {-2, 0}, {3, 0}}, {{-0.5F, 0}, {4, 0}}, {{2, 0}, {0, 0}}});
    combination->addChild(pattern);
    AElement* first = pattern->getChild(0);
    AElement* third = pattern->getChild(2);
    first->setProperty(usptest::makeParameter(SEW_SEGMENT_SCALE_X, 1.0F, 0.0F, 100.0F));
    third->setRefProperty(SEW_SEGMENT_SCALE_X,
                          OperandPtr(new CPropertyOperation(at(combination.get(), 0, 0), SEW_SEGMENT_SCALE_X)));
    // The four results are, in order, the negative step closest to 0, the smallest step that is
    // not negative, the most negative step and the largest step. They start at 7 so that a value
    // left untouched would stand out.
    auto extrema = [](AElement* element, int32_t index) {
        std::vector<double> values{7, 7, 7, 7};
        element->findCoordinateExtremaX(values[0], values[1], values[2], values[3], -1, index);
        return values;
    };
    // Index -1 takes in all steps of the pattern. A segment index limits the search to the
    // segments that share its X scale: the third refers to the first one's scale, so both give the
    // same result and the 4 of the second segment is left out. A segment without a scale has no
    // group, and the start values come back.
    EXPECT_EQ((std::vector<double>{-0.5, 0, -2, 4}), extrema(first, -1)) << "every segment of the pattern";
    EXPECT_EQ((std::vector<double>{-2, 0, -2, 3}), extrema(first, 0)) << "itself and the one sharing its scale";
    EXPECT_EQ((std::vector<double>{-2, 0, -2, 3}), extrema(third, 2));
    EXPECT_EQ((std::vector<double>{-100, 100, -0.1, 0.1}), extrema(pattern->getChild(1), 1)) << "no scale: no group";

    // Mirroring forgets what the walk held before.
    pattern->mirrorVertical(false, false, 0.0, 0.0);
    // These are the start values of the search, as seen above for a segment without a group. Using
    // them here makes the expected result the same even if all steps were smaller than 0.1.
    double smallest = -0.1;
    double largest = 0.1;
    for (int32_t i = 0; i < 3; ++i)
        for (float x : xs(pattern->getChild(i))) {
            smallest = std::min(smallest, static_cast<double>(x));
            largest = std::max(largest, static_cast<double>(x));
        }
    std::vector<double> mirrored = extrema(first, -1);
    EXPECT_EQ((std::vector<double>{smallest, largest}), (std::vector<double>{mirrored[2], mirrored[3]}));
    EXPECT_NE(4.0, largest) << "the walk has changed";
}

// Neither value is notified here. The temporary values are written directly, and checkProcessed is
// what carries them over to the links.
TEST_F(PatternModel, AProcessedSegmentHandsItsScaleAndOffsetToItsLinks) {
    SegmentFixture f;
    ASSERT_TRUE(f.segment->setupIfNeeded(true));
    // The output holds the scale of the segment and the link holds it divided by the segment's
    // factor. Writing half of the factor therefore has to give 0.5 in the link.
    f.segment->getStateOutput(SEW_SEGMENT_SCALE_Y)
        ->getParameter()
        ->setTempFloat(static_cast<float>(0.5 * f.segment->getScaleY()));
    f.segment->getProperty(SEW_SEGMENT_OFFSET_X)->setTempFloat(0.25F);
    EXPECT_TRUE(f.segment->checkProcessed());
    EXPECT_NEAR(0.5, tempOf(f.segment->getControlInput(SEW_SCALE_Y)), 1e-6);
    EXPECT_NEAR(0.25, tempOf(f.segment->getControlInput(SEW_OFFSET_X)), 1e-6);

    f.combination->addControlInput(
        SEW_X_AXIS_RESOLUTION,
        OperandPtr(new CControlLink(usptest::makeParameter(SEW_X_AXIS_RESOLUTION, 0.1F, 0.0F, 1.0F))));
    testsupport::TraceCapture trace;
    double x = 1.5;
    f.segment->getXAdjustedAccordingPatternSpaceSymmetry(x);
    // The value has to come back unchanged, compared exactly, although an axis resolution is
    // available to round it with. The call leaves a trace instead.
    EXPECT_EQ(1.5, x);
    EXPECT_TRUE(trace.contains("does not work"));
}

TEST_F(PatternModel, AChangedSegmentScaleReachesTheGeneratorOnlyWhenItDiffers) {
    // A machine range ten times the pattern's width of 1.
    SegmentFixture f;
    f.combination->addControlInput(
        SEW_MACHINE_RANGE_X,
        OperandPtr(new CControlLink(usptest::makeParameter(SEW_MACHINE_RANGE_X, 0.0F, -5.0F, 5.0F))));
    f.combination->addStateOutput(
        SEW_RANGE_SEWABLE, OperandPtr(new CControlLink(usptest::makeParameter(SEW_RANGE_SEWABLE, 0.0F, -5.0F, 5.0F))));
    ASSERT_TRUE(f.combination->setupRecursive(true, true, false));
    Generator generator;
    f.combination->setProcessorCallback(&generator);
    OperandPtr link = f.segment->getControlInput(SEW_SCALE_X);
    const double factor = f.segment->getScaleX();
    ASSERT_DOUBLE_EQ(10.0, factor);
    // The link value times the factor 10 is the segment scale, so 0.1 means 1.0. That equals the
    // current scale, and nothing is reported or stored. The second value, 0.05, means 0.5 and is
    // both reported and written to the temporary layer of the property.
    link->getParameter()->setTempFloat(static_cast<float>(1.0 / factor));
    link->notify();
    EXPECT_TRUE(generator.changed.empty()) << "the segment scale is 1.0 already";
    EXPECT_FALSE(f.segment->getProperty(SEW_SEGMENT_SCALE_X)->isLayerSet(PARI::CParameter::TEMP));

    link->getParameter()->setTempFloat(static_cast<float>(0.5 / factor));
    link->notify();
    ASSERT_EQ(1U, generator.changed.size());
    EXPECT_EQ(SEW_SEGMENT_SCALE_X, generator.changed[0].first);
    EXPECT_NEAR(0.5, generator.changed[0].second, 1e-6);
    EXPECT_NEAR(0.5, f.segment->getProperty(SEW_SEGMENT_SCALE_X)->getValue(PARI::CParameter::TEMP, false)->asDouble(),
                1e-6);

    // In Y the generator hears of every change; the property stays as it is.
    generator.changed.clear();
    OperandPtr y = f.segment->getControlInput(SEW_SCALE_Y);
    // This means a scale of 1.0, the same as before. In X it would be dropped, but in Y it is
    // reported all the same, and the temporary layer of the property stays unset.
    y->getParameter()->setTempFloat(static_cast<float>(1.0 / f.segment->getScaleY()));
    y->notify();
    ASSERT_EQ(1U, generator.changed.size());
    EXPECT_EQ(SEW_SEGMENT_SCALE_Y, generator.changed[0].first);
    EXPECT_FALSE(f.segment->getProperty(SEW_SEGMENT_SCALE_Y)->isLayerSet(PARI::CParameter::TEMP));
    f.combination->setProcessorCallback(nullptr);
}

}  // namespace usp_tests
