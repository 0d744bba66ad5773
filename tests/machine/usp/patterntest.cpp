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
#include "usp/cerrormanager.h"
#include "usp/coperandmap.h"
#include "usp/cpattern.h"
#include "usp/cpropertyoperation.h"
#include "usp/csegment.h"
#include "usp/iparameternotifier.h"
#include "usp/uspparamids.h"
#include "usp/uspregistration.h"

using namespace USP;
using ElementPtr = MMU::CRcPtr<AElement>;
using OperandPtr = MMU::CRcPtr<IOperand>;
using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;

namespace {

struct Point {
    float x;
    float y;
    float ffx = 0.0F;
};

// The errors reported while it lives, as "code info".
class Errors : public IErrorHandler {
public:
    Errors() {
        CErrorManager::getInstance()->setErrorHandler(this);
        CElementFactory::getInstance()->setErrorManager(CErrorManager::getInstance());
    }
    ~Errors() override {
        CErrorManager::getInstance()->setErrorHandler(nullptr);
        CElementFactory::getInstance()->setErrorManager(nullptr);
    }
    void handleError(int32_t code, const char* info) override { list.push_back(std::to_string(code) + " " + info); }
    void handleError(int32_t code, int32_t, const char* info) override { handleError(code, info); }
    void handleError(int32_t code, int32_t) override { handleError(code, ""); }
    void handleError(int32_t code, const MMU::CRcPtr<PARI::CParameter>&) override { handleError(code, ""); }
    void handleError(int32_t code) override { handleError(code, ""); }
    void handleWarning(int32_t, const char*) override {}
    void handleWarning(int32_t code, int32_t id, const char* info) override {
        warnings.push_back("w" + std::to_string(code) + " " + std::to_string(id) + " " + info);
    }
    void handleWarning(int32_t, int32_t) override {}
    void handleWarning(int32_t, const MMU::CRcPtr<PARI::CParameter>&) override {}
    void handleWarning(int32_t) override {}
    std::vector<std::string> list;
    std::vector<std::string> warnings;
};

class RepeatNotifier : public IParameterNotifier {
public:
    void changeRange(const CParameterPtr&, bool, bool, int32_t, int32_t, int32_t) override {}
    bool setControlLinkValue(const CParameterPtr& parameter, bool, bool, int32_t, int32_t, int32_t, int32_t) override {
        linked.push_back(parameter->getValue(PARI::CParameter::TEMP, true)->asDouble());
        return false;
    }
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

class PatternModel : public ::testing::Test {
protected:
    void SetUp() override {
        usptest::registerTestLevels();
        registerCreators();
    }
};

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

CPattern* patternOf(const std::vector<std::vector<Point>>& segments) {
    auto* pattern = new CPattern(0.0F, 0.0F);
    for (const auto& points : segments) pattern->addChild(segmentOf(points));
    return pattern;
}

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

ParameterPtr boolParameter(int32_t id, bool value) {
    return ParameterPtr(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value)));
}

std::vector<int32_t> idsOf(const AElement::CLinks& links) {
    std::vector<int32_t> ids;
    for (const auto& link : links) ids.push_back(link.first);
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<double> limitsOf(const ParameterPtr& parameter) {
    auto value = [](const PARI::CVariant* v) { return v != nullptr ? v->asDouble() : -1.0; };
    return {value(parameter->getValue(PARI::CParameter::DEFAULT, true)), value(parameter->getMinValue()),
            value(parameter->getMaxValue())};
}

int32_t longOf(const ParameterPtr& parameter) { return parameter->getValue(PARI::CParameter::TEMP, true)->asLong(); }

}  // namespace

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
    EXPECT_EQ((std::vector<std::string>{"10 (pattern)", "34 Pattern", "9 Segment"}), errors.list);

    pattern->setProperty(usptest::makeLongParameter(SEW_PATTERN_REPEAT_COUNT, 0, 0, 9999));
    EXPECT_EQ(9999, pattern->getRepeatCount()) << "0 repeats endlessly";
}

TEST_F(PatternModel, SegmentGeometryWalksTheActionsOnce) {
    struct Case {
        const char* name;
        std::vector<Point> points;
        float minX, maxX, maxStepX, minStepY, maxStepY, maxStepChangeY;
        CUspPoint end;
    };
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
    segment->getChild(1)->setX(7.0F);
    ASSERT_TRUE(segment->calculate());
    EXPECT_FLOAT_EQ(3.0F, segment->getExtentMax()) << "current values are not recalculated";
}

TEST_F(PatternModel, ASegmentWhoseWalkDoesNotCloseIsTracedAtItsLastAction) {
    for (const auto& [last, warned] : {std::pair{-2.98F, true}, std::pair{-2.995F, false}}) {
        ElementPtr pattern(patternOf({{{1, 0}, {2, 0}, {last, 0}}}));
        testsupport::TraceCapture trace;
        ASSERT_TRUE(pattern->calculate());
        EXPECT_EQ(warned ? 1 : 0, trace.count("accumulatedX nach dem StopSkip ist nicht auf 0.0")) << last;
        if (warned) {
            EXPECT_TRUE(trace.contains("ActionIdx = 2  combinationTitle = unknownCombinationTitle"));
        }
    }
}

TEST_F(PatternModel, PatternGeometryPlacesEachSegmentAtTheEndOfTheOnesBefore) {
    ElementPtr single(patternOf({{{1, 2}, {2, 3}}}));
    ASSERT_TRUE(single->calculate());
    const CUspRect rect = single->getBoundingRect();
    EXPECT_EQ((std::vector<float>{0, 3, 0, 5}),
              (std::vector<float>{rect.getLeft(), rect.getRight(), rect.getBottom(), rect.getTop()}))
        << "the origin is always inside";

    ElementPtr two(patternOf({{{0.5F, 0}, {0, 10}}, {{0, 0}, {-0.5F, 10}}}));
    ASSERT_TRUE(two->calculate());
    EXPECT_FLOAT_EQ(0.5F, two->getLocalPosition().x) << "the start X is added";
    EXPECT_FLOAT_EQ(20.0F, two->getLocalPosition().y);
    EXPECT_FLOAT_EQ(20.0F, two->getBoundingRect().getTop());

    ElementPtr jump(patternOf({{{0, 0}, {0, 2}}, {{0, 0}, {0, -1.5F}}}));
    ASSERT_TRUE(jump->calculate());
    EXPECT_GE(jump->getMaxStepY(), 3.5F) << "the feed jumps across the border";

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

TEST_F(PatternModel, ASegmentReversesItsClosedWalk) {
    struct Case {
        const char* name;
        std::vector<Point> points;
        bool keepSign;
        std::vector<float> x, y;
    };
    const Case cases[] = {
        {"two actions", {{1, 0.5F}, {-1, 1.5F}}, false, {-1, 1}, {0, 1.5F}},
        {"three, sign turned", {{1, 0.5F}, {2, 1.5F}, {-3, 2.5F}}, false, {-1, -2, 3}, {0, 1.5F, 2.5F}},
        {"three, sign kept", {{1, 0.5F}, {2, 1.5F}, {-3, 2.5F}}, true, {1, 2, -3}, {0, 2.5F, 1.5F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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
            before[i]->setProperty(usptest::makeLongParameter(SEW_BALANCE_X, i, -10, 10));
        }
        segment->mirrorVertical(keepSign, false, 1.0, 0.0);
        std::vector<AElement*> order;
        std::vector<int32_t> carried;
        for (int32_t i = 0; i < 4; ++i) {
            order.push_back(segment->getChild(i));
            carried.push_back(longOf(order[i]->getProperty(SEW_BALANCE_X)));
        }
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

TEST_F(PatternModel, MirroringAPatternTwiceGivesBackItsSegmentsAndAnySegmentCountFits) {
    for (const int32_t count : {1, 3, 60}) {
        SCOPED_TRACE(count);
        ElementPtr pattern(new CPattern(0.0F, 0.0F));
        for (int32_t i = 0; i < count; ++i)
            pattern->addChild(segmentOf({{0.5F, 0}, {1, 1}, {-1.5F, 2}}, "S" + std::to_string(i)));
        std::vector<std::vector<float>> before;
        for (int32_t i = 0; i < count; ++i) before.push_back(xs(pattern->getChild(i)));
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
        link->getParameter()->setTempValue(new PARI::CVariant(!c.pattern));
        link->notify();
        EXPECT_EQ(!c.mirrored, pattern->isMirrored());
    }
}

TEST_F(PatternModel, AChangedRepeatCountMovesTheRemainderAndClearsAPendingBreak) {
    struct Case {
        int32_t newCount, remainder;
    };
    for (const Case c : {Case{8, 6}, Case{2, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.newCount);
        ElementPtr combination(new CCombination(0.0F, 0.0F));
        ParameterPtr pending = usptest::makeLongParameter(SEW_PATTERN_TEMPORARY_BREAK_AT_END, 1, 0, 3);
        combination->addControlInput(SEW_PATTERN_TEMPORARY_BREAK_AT_END, OperandPtr(new CControlLink(pending)));
        auto* pattern = patternOf({{{0, 0}, {0, 1}}});
        combination->addChild(pattern);
        pattern->setProperty(usptest::makeLongParameter(SEW_PATTERN_REPEAT_COUNT, 5, 0, 9999));
        ASSERT_TRUE(pattern->setupIfNeeded(true));
        ASSERT_FALSE(pattern->getMyRepeatCondition().isNull());
        ParameterPtr remainder = pattern->getStateOutput(SEW_PATTERN_REPEAT_REMAINDER)->getParameter();
        EXPECT_EQ(5, pattern->getRepeatCountRemainder());
        remainder->setTempValue(new PARI::CVariant(3));
        RepeatNotifier notifier;
        pattern->setProcessorCallback(&notifier);
        OperandPtr count = pattern->getControlInput(SEW_PATTERN_REPEAT_COUNT);
        count->getParameter()->setTempValue(new PARI::CVariant(c.newCount));
        count->notify();
        EXPECT_EQ(std::vector<int32_t>{c.remainder}, notifier.changed);
        EXPECT_EQ(std::vector<int32_t>{SEW_PATTERN_REPEAT_REMAINDER}, notifier.announced);
        EXPECT_EQ(0, longOf(pending));
        pattern->setProcessorCallback(nullptr);
    }
}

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
        EXPECT_TRUE(back->hasProperty(SEW_CHANGE_PATTERN_OFFSET_X)) << "added after reading";
        ASSERT_EQ(2, back->getChildCount());
        EXPECT_EQ((std::vector<float>{1, 2, -3}), xs(back->getChild(0)));
        EXPECT_EQ(1, back->getChild(1)->getUseCount());
        double offset = 0.0;
        ASSERT_FALSE(back->getChild(1)->getRefOffX().isNull());
        EXPECT_TRUE(back->getChild(1)->getRefOffX()->getValue(offset));
        EXPECT_DOUBLE_EQ(2.5, offset);
        EXPECT_TRUE(back->getChild(0)->getRefOffX().isNull());

        // A read segment writes its master actions, whatever its actions became.
        auto* segment = static_cast<CSegment*>(back->getChild(0));
        ASSERT_EQ(3, segment->getMasterActionCount());
        EXPECT_NE(segment->getChild(0), segment->getMasterAction(0));
        segment->getChild(1)->setX(4.0F);
        ElementPtr again(new CPattern(0.0F, 0.0F));
        ASSERT_EQ(SERI::IStreamer::eGood, read(write(*back), *again));
        EXPECT_EQ((std::vector<float>{1, 2, -3}), xs(again->getChild(0)));
    }
}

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

    segment->setRefProperty(SEW_BALANCE_X, OperandPtr(new CControlLink(source->getProperty(SEW_BALANCE_X))));
    EXPECT_EQ(nullptr, segment->getRefPropertyMap()) << "a control link is refused";

    CElementPointer pointer(combination.get(), false);
    pointer.setIndices(0, 0, -1);
    segment->setRefProperty(SEW_BALANCE_X, OperandPtr(new CPropertyOperation(pointer, SEW_BALANCE_X)));
    ASSERT_NE(nullptr, segment->getRefPropertyMap());
    EXPECT_TRUE(segment->hasProperty(SEW_BALANCE_X));
    EXPECT_EQ(source->getProperty(SEW_BALANCE_X).get(), segment->getProperty(SEW_BALANCE_X).get());
    EXPECT_NE(source->getProperty(SEW_BALANCE_X).get(), segment->getPropertyCopy(SEW_BALANCE_X).get());

    ElementPtr copy(segment->makeDeepCopy());
    EXPECT_NE(segment->getRefPropertyMap(), copy->getRefPropertyMap());
    EXPECT_EQ(1, copy->getRefPropertyCount());

    segment->removeRefProperty(SEW_BALANCE_X);
    EXPECT_EQ(nullptr, segment->getRefPropertyMap());
    EXPECT_TRUE(errors.list.empty());
}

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
    const std::string missing = "w2 " + std::to_string(SEW_PATTERN_TAPERING_ANGLE) + " C || P";
    EXPECT_EQ(1, std::count(errors.warnings.begin(), errors.warnings.end(), missing));
    EXPECT_EQ(1, std::count_if(errors.warnings.begin(), errors.warnings.end(),
                               [](const std::string& w) { return w.rfind("w2 ", 0) == 0; }));

    // In combination mode the pattern is sewn once.
    combination->addControlInput(SEW_MODE_IS_COMBINATION,
                                 OperandPtr(new CControlLink(boolParameter(SEW_MODE_IS_COMBINATION, true))));
    ASSERT_TRUE(pattern->setupIfNeeded(true));
    EXPECT_EQ(1, longOf(pattern->getStateOutput(SEW_PATTERN_REPEAT_REMAINDER)->getParameter()));
}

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

TEST_F(PatternModel, TheRecordingStateFollowsTheLengthControlModeAndTheCounterSequences) {
    ElementPtr combination(new CCombination(0.0F, 0.0F));
    ParameterPtr mode = usptest::makeLongParameter(SEW_LENGTH_CONTROL_MODE, 0, 0, 10);
    OperandPtr modeLink(new CControlLink(mode));
    combination->addControlInput(SEW_LENGTH_CONTROL_MODE, modeLink);
    auto* pattern = patternOf({{{1, 0}, {-1, 1}}});
    combination->addChild(pattern);
    pattern->getChild(0)->setProperty(usptest::makeLongParameter(SEW_SEGMENT_CHANGE, 0, 0, 1));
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
        mode->setTempLong(c.mode);
        modeLink->notify();
        EXPECT_EQ(c.announced, notifier.changed) << "mode " << c.mode;
    }
    ParameterPtr sequences = pattern->getControlInput(SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES)->getParameter();
    for (const auto& [value, modeValue, announced] :
         {std::tuple{0, 2, std::vector<int32_t>{1}}, std::tuple{1, 6, std::vector<int32_t>{0}},
          std::tuple{0, 5, std::vector<int32_t>{}}}) {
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
// combination links the length-control mode.
struct SegmentFixture {
    explicit SegmentFixture(std::vector<Point> points = {{0.5F, 0}, {0.5F, 1}, {-1, 1}}) {
        combination = new CCombination(0.0F, 0.0F);
        combination->setTitle("C");
        mode = usptest::makeLongParameter(SEW_LENGTH_CONTROL_MODE, 0, 0, 10);
        combination->addControlInput(SEW_LENGTH_CONTROL_MODE, OperandPtr(new CControlLink(mode)));
        pattern = new CPattern(0.0F, 0.0F);
        pattern->setTitle("P");
        combination->addChild(pattern);
        segment = segmentOf(points);
        pattern->addChild(segment);
    }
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

TEST_F(PatternModel, ASegmentBuildsTheRepeatConditionItsPropertiesCallFor) {
    struct Case {
        const char* name;
        std::vector<int32_t> segmentIds;
        std::vector<int32_t> patternIds;
        int32_t mode;
        const char* condition;
    };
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
        for (int32_t id : c.segmentIds) f.segment->setProperty(usptest::makeLongParameter(id, 3, 0, 10));
        for (int32_t id : c.patternIds) f.pattern->setProperty(boolParameter(id, true));
        ASSERT_TRUE(f.segment->setupIfNeeded(true));
        EXPECT_STREQ(c.condition, f.conditionName());
    }

    SegmentFixture once;
    once.mode->setTempLong(4);
    once.pattern->setProperty(boolParameter(SEW_MANUAL_IS_ACTIVE, true));
    once.segment->setProperty(boolParameter(SEW_BREAK_AT_END, true));
    once.segment->setProperty(usptest::makeLongParameter(SEW_SEGMENT_REPEAT_COUNT, 1, 0, 10));
    ASSERT_TRUE(once.segment->setupIfNeeded(true));
    EXPECT_STREQ("none", once.conditionName()) << "sewn once while a break ends it";
}

TEST_F(PatternModel, TheRemainderOfASegmentStartsOneBelowItsCount) {
    for (const auto& [count, start] : {std::pair{3, 2}, std::pair{0, 0}}) {
        SegmentFixture f;
        f.segment->setProperty(usptest::makeLongParameter(SEW_SEGMENT_CHANGE, 0, 0, 1));
        f.segment->setProperty(usptest::makeLongParameter(SEW_SEGMENT_REPEAT_COUNT, count, 0, 10));
        ASSERT_TRUE(f.segment->setupIfNeeded(true));
        EXPECT_EQ((std::vector<double>{static_cast<double>(start), 0, 10}),
                  limitsOf(f.segment->getStateOutput(SEW_SEGMENT_REPEAT_REMAINDER)->getParameter()));
    }
    SegmentFixture manual;
    manual.mode->setTempLong(4);
    manual.pattern->setProperty(boolParameter(SEW_MANUAL_IS_ACTIVE, true));
    manual.segment->setProperty(usptest::makeLongParameter(SEW_SEGMENT_REPEAT_COUNT, 3, 0, 10));
    ASSERT_TRUE(manual.segment->setupIfNeeded(true));
    EXPECT_TRUE(manual.segment->getStateOutput(SEW_SEGMENT_REPEAT_REMAINDER).isNull());
}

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
    EXPECT_DOUBLE_EQ(5.0, f.pattern->getScaleX());
    ParameterPtr scale = f.pattern->getStateOutput(SEW_PATTERN_SCALE_X)->getParameter();
    EXPECT_NEAR(0.5, scale->getMinValue()->asDouble(), 1e-6);
    EXPECT_NEAR(2.5, scale->getMaxValue()->asDouble(), 1e-6);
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
    f.pattern->getChild(0)->setRefOffX(OperandPtr(new CConstantOperation(0.0)));
    f.pattern->getChild(0)->setRefExtX(OperandPtr(new CConstantOperation(2.0)));
    ASSERT_TRUE(f.pattern->setupIfNeeded(true));
    for (int32_t id : {SEW_PATTERN_SCALE_X, SEW_PATTERN_SCALE_Y, SEW_PATTERN_OFFSET_X})
        EXPECT_TRUE(f.pattern->hasProperty(id)) << id;
    EXPECT_NEAR(5.0, operandValue(f.pattern->getScalerX()), 1e-6) << "a referenced pattern starts at 5";
    f.pattern->getControlInput(SEW_OFFSET_X)->getParameter()->setTempFloat(0.25F);
    f.pattern->getControlInput(SEW_OFFSET_X)->notify();
    EXPECT_TRUE(f.pattern->checkProcessed());
    EXPECT_NEAR(0.25, operandValue(f.pattern->getTranslatorX()), 1e-6);
}

TEST_F(PatternModel, ASegmentAnswersItsRepeatCountsFromWhatDrivesIt) {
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
    for (int32_t i = 0; i < 4; ++i) ASSERT_TRUE(pattern->getChild(i)->setupIfNeeded(true));
    ASSERT_TRUE(pattern->setupIfNeeded(true));
    RepeatNotifier notifier;
    pattern->setProcessorCallback(&notifier);
    pattern->getControlInput(SEW_PATTERN_TAPERING_LENGTH)->notify();
    EXPECT_EQ(std::vector<double>{19.5}, notifier.linked) << "30 - 4.5 - 6";

    notifier.linked.clear();
    pattern->getControlInput(SEW_PATTERN_TAPERING_LENGTH)->getParameter()->setTempFloat(8.0F);
    pattern->getControlInput(SEW_PATTERN_TAPERING_LENGTH)->notify();
    EXPECT_EQ(std::vector<double>{1.0}, notifier.linked) << "too short: one repeat of the middle";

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
    EXPECT_FLOAT_EQ(2.0F, range->getValue(PARI::CParameter::TEMP, true)->asFloat());
    feed.mode->setTempLong(5);
    feed.combination->getControlInput(SEW_LENGTH_CONTROL_MODE)->notify();
    EXPECT_FLOAT_EQ(0.5F, range->getValue(PARI::CParameter::TEMP, true)->asFloat());
}

// Every stored stitch tree in the library reads and sets itself up.
TEST_F(PatternModel, TheStoredStitchesReadIntoTreesThatSetThemselvesUp) {
    Errors errors;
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
        packer.setElementFactory(CElementFactory::getInstance());
        ASSERT_EQ(SERI::IStreamer::eGood, usptest::fromXml(text.str(), packer));
        ElementPtr tree = packer.getCombination();
        ASSERT_FALSE(tree.isNull());
        EXPECT_TRUE(tree->checkStructureRecursive(true, false));
        EXPECT_TRUE(tree->setupRecursive(true, true, false));
    }
    EXPECT_TRUE(errors.list.empty());
}
