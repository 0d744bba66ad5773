// The stitch editors: positional helpers and commands of the base, connecting
// patterns around a dragged pattern, whole-factor elongation, elongation by
// size factor and density, and the sibling editor.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "pari/cvariant.h"
#include "usp/caction.h"
#include "usp/ccombination.h"
#include "usp/celementtreeeditor.h"
#include "usp/cpattern.h"
#include "usp/cprocessor.h"
#include "usp/csegment.h"
#include "usp/cswccombinationsupplier.h"
#include "usp/cswceditor.h"
#include "usp/cswceditorconnectingstitches.h"
#include "usp/cswceditorelongation.h"
#include "usp/cswceditorelongationanddensity.h"
#include "usp/cswceditormodifypatternsibling.h"
#include "usp/cswcutilitystitches.h"
#include "usp/cusp2003commandsupplier.h"
#include "usp/cusp2003stitchmanager.h"
#include "usp/cuspduallayeredcommand.h"
#include "usp/iswccommandgenerator.h"
#include "usp/cuspmanager.h"
#include "usp/uspparamids.h"
#include "testlevels.h"
#include "uspfixture.h"
#include "testlevels.h"

namespace usp_tests {

using namespace USP;
using usptest::FacadeTest;
using usptest::makeLongParameter;
using usptest::makeParameter;

namespace stitcheditortest {

using Steps = std::vector<std::pair<double, double>>;
using ElementPtr = MMU::CRcPtr<AElement>;

// A segment whose actions are also its loaded actions (as a read segment has them).
AElement* loadedSegment(const Steps& steps) {
    ElementPtr built(new CSegment(0.0F, 0.0F));
    for (const auto& [x, y] : steps) built->addChild(new CAction(static_cast<float>(x), static_cast<float>(y), false));
    static_cast<CSegment*>(built.get())->makeActionsMaster();
    return built->makeDeepCopy();
}

// A combination of one pattern per entry, each with the given segments.
ElementPtr combinationOf(const std::vector<std::vector<Steps>>& patterns) {
    ElementPtr combination(new CCombination(0.0F, 0.0F));
    for (const auto& segments : patterns) {
        auto* pattern = new CPattern(0.0F, 0.0F);
        combination->addChild(pattern);
        for (const Steps& steps : segments) pattern->addChild(loadedSegment(steps));
    }
    return combination;
}

Steps stepsOf(AElement* segment) {
    Steps steps;
    for (int32_t i = 0; i < segment->getChildCount(); ++i)
        steps.emplace_back(segment->getChild(i)->getX(), segment->getChild(i)->getY());
    return steps;
}

std::vector<bool> marksOf(AElement* segment) {
    std::vector<bool> marks;
    for (int32_t i = 0; i < segment->getChildCount(); ++i) marks.push_back(segment->getChild(i)->getActionFlag());
    return marks;
}

void expectSteps(AElement* segment, const Steps& expected, double tolerance = 1e-5) {
    const Steps actual = stepsOf(segment);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].first, expected[i].first, tolerance) << "X of action " << i;
        EXPECT_NEAR(actual[i].second, expected[i].second, tolerance) << "Y of action " << i;
    }
}

double sumX(AElement* segment) {
    double sum = 0.0;
    for (const auto& step : stepsOf(segment)) sum += step.first;
    return sum;
}

// Gives out copies of a connecting pattern (type 44, a 1.5 mm straight stitch).
class ConnectingStitchManager : public IStitchManager {
public:
    ConnectingStitchManager() : combination_(new CCombination(0.0F, 0.0F)) {
        auto* pattern = new CPattern(0.0F, 0.0F);
        pattern->setProperty(makeLongParameter(SEW_PATTERN_TYPE, 44, 0, 1000));
        pattern->setProperty(makeParameter(SEW_PATTERN_ORIENTATION_ANGLE, 0.0F, 0.0F, 360.0F));
        combination_->addChild(pattern);
        AElement* segment = loadedSegment({{0, 0}, {0, 1.5}, {0, 0}});
        segment->setProperty(makeParameter(SEW_MM_COUNTER_AMOUNT, 1.5F, 0.0F, 1000.0F));
        pattern->addChild(segment);
    }
    bool notifySelection() override { return true; }
    USPI::IUniversalSewingProcessorUserCB* getItsIUniversalSewingProcessorUserCB() override { return nullptr; }
    ElementPtr getHeldCombination() override { return ElementPtr(); }
    ElementPtr getConnectingStitchCombination() override { return combination_; }
    bool loadNewCombination(ElementPtr, USPI::IUniversalSewingProcessorUserCB*, int32_t) override { return true; }
    bool selectCombination(ElementPtr) override { return true; }

private:
    ElementPtr combination_;
};

class StitchEditorTest : public FacadeTest {
protected:
    // Gives the tree editor the combination and runs fn on the processor's thread.
    void edit(const ElementPtr& combination, testsupport::FunctionRef fn) {
        on([&] {
            tree()->setCombination(combination);
            fn();
        });
    }
    static CElementTreeEditor* tree() { return CUspManager::instance()->getElementTreeEditor(); }
    static CSwcCombinationSupplier* supplier() { return CUsp2003StitchManager::getInstance()->getCurrentSupplier(); }
    static IStitchManager* manager() { return CUsp2003StitchManager::getInstance(); }
};

}  // namespace stitcheditortest

using namespace stitcheditortest;

TEST_F(StitchEditorTest, BaseHelpersCloseSegmentsFindNeighboursAndSolveLines) {
    ElementPtr combination =
        combinationOf({{{{1, 0}, {2, 1}, {-1, 1}, {5, 0}}, {{7, 0}, {0, 1}}, {{9, 0}, {1, 1}}}, {{{3, 0}}}});
    edit(combination, [&] {
        CSwcEditor editor(supplier(), manager());
        ElementPtr segment = editor.getSegment(0, 0);
        EXPECT_TRUE(editor.closeSegmentX(segment, 0, 0));
        EXPECT_FLOAT_EQ(segment->getChild(3)->getX(), -2.0F);
        // One action: minus an empty sum.
        ElementPtr single = editor.getSegment(1, 0);
        EXPECT_TRUE(editor.closeSegmentX(single, 0, 1));
        EXPECT_EQ(single->getChild(0)->getX(), 0.0);

        EXPECT_FLOAT_EQ(editor.getNextSegmentFirstAction(0, 0)->getX(), 7.0F);
        EXPECT_FLOAT_EQ(editor.getNextSegmentFirstAction(0, 2)->getX(), 1.0F);  // wraps to segment 0
        EXPECT_EQ(editor.getNextSegmentFirstAction(1, 0).get(), single->getChild(0));
        EXPECT_TRUE(editor.getAction(0, 3, 0).isNull());
        EXPECT_TRUE(editor.getAction(0, 0, 9).isNull());
        EXPECT_FALSE(editor.setActionPosition(0, 0, 9, 1.0, 1.0));

        struct Angle {
            double dx, dy, degrees;
        };
        for (const Angle& a : {Angle{0, 1, 0}, Angle{0, -1, 180}, Angle{-1, 0, 90}, Angle{1, 0, 270}, Angle{-1, 1, 45},
                               Angle{-1, -1, 135}, Angle{1, -1, 225}, Angle{1, 1, 315}}) {
            double angle = -1.0;
            CSwcEditor::directionAngle(a.dx, a.dy, angle);
            EXPECT_NEAR(angle, a.degrees, 1e-9) << a.dx << "," << a.dy;
        }
        EXPECT_EQ(CSwcEditor::solveLineForX(5.0, 1.0, 2.5, 2.5, 0.0, 9.0), 2.5);
        EXPECT_DOUBLE_EQ(CSwcEditor::solveLineForX(1.0, 1.0, 0.0, 4.0, 0.0, 4.0), 2.0);
    });
}

TEST_F(StitchEditorTest, InsertedActionsTakeHalfOfTheActionTheyPrecedeAndCarryTheMark) {
    ElementPtr combination = combinationOf({{{{0, 0}, {4, 3}, {-4, 0}}}});
    edit(combination, [&] {
        CSwcEditor editor(supplier(), manager());
        EXPECT_TRUE(editor.insertAction(0, 0, 1, nullptr));
        AElement* segment = editor.getSegment(0, 0).get();
        expectSteps(segment, {{0, 0}, {2, 1.5}, {2, 1.5}, {-4, 0}});
        EXPECT_EQ(marksOf(segment), (std::vector<bool>{false, true, false, false}));
        // Removing it gives its steps to the next action.
        EXPECT_TRUE(editor.removeAction(0, 0, 1));
        expectSteps(segment, {{0, 0}, {4, 3}, {-4, 0}});
    });
}

TEST_F(StitchEditorTest, ElongationRepeatsStitchesInStraightAndSatinStyle) {
    ElementPtr straight = combinationOf({{{{0, 0}, {1.2, 0.5}, {-1.2, 0.5}}}});
    straight->getChild(0)->setProperty(makeLongParameter(SEW_ELONGATION_FACTOR, 3, 1, 5));
    edit(straight, [&] {
        CSwcEditorElongation editor(supplier(), manager());
        EXPECT_TRUE(editor.execute());
        AElement* segment = straight->getChild(0)->getChild(0);
        expectSteps(segment, {{0, 0}, {0.4, 0.5}, {0.4, 0.5}, {0.4, 0.5}, {-0.4, 0.5}, {-0.4, 0.5}, {-0.4, 0.5}});
        EXPECT_EQ(marksOf(segment), (std::vector<bool>{false, true, true, false, true, true, false}));
        EXPECT_TRUE(editor.isElongated(straight, 0));
        EXPECT_TRUE(editor.verifyElongation(straight, 0));

        // A second run with the same factor changes nothing.
        EXPECT_TRUE(editor.execute());
        EXPECT_EQ(segment->getChildCount(), 7);

        // Factor 3 -> 2: the inserted actions go (their feed taken back), new ones come.
        straight->getChild(0)->getProperty(SEW_ELONGATION_FACTOR)->setTempLong(2);
        EXPECT_FALSE(editor.isElongated(straight, 0));
        EXPECT_TRUE(editor.execute());
        expectSteps(segment, {{0, 0}, {0.6, 0.5}, {0.6, 0.5}, {-0.6, 0.5}, {-0.6, 0.5}});

        // Back to 1: the loaded stitches return.
        straight->getChild(0)->getProperty(SEW_ELONGATION_FACTOR)->setTempLong(1);
        EXPECT_TRUE(editor.execute());
        expectSteps(segment, {{0, 0}, {1.2, 0.5}, {-1.2, 0.5}});
    });

    ElementPtr satin = combinationOf({{{{0, 0}, {2, 0.4}, {-2, 0.4}, {2, 0.4}}}});
    satin->getChild(0)->setProperty(makeLongParameter(SEW_ELONGATION_FACTOR, 2, 1, 5));
    satin->getChild(0)->getChild(0)->setProperty(makeLongParameter(SEW_ELONGATION_STYLE, 1, 1, 2));
    edit(satin, [&] {
        CSwcEditorElongation editor(supplier(), manager());
        EXPECT_TRUE(editor.execute());
        AElement* segment = satin->getChild(0)->getChild(0);
        expectSteps(segment, {{0, 0}, {2, 0.4}, {-2, 0.6}, {1, 0.6}, {-1, 0.4}, {0, 0.4}});
        EXPECT_TRUE(editor.verifyElongation(satin, 0));
    });
}

TEST_F(StitchEditorTest, ElongationLeavesOtherStylesAndSurvivesBrokenStoredData) {
    // Style 3 keeps its actions but takes the factor; a one-action segment and
    // a huge stored factor neither end the program nor insert without limit.
    ElementPtr combination = combinationOf({{{{0, 0}, {1, 1}, {-1, 1}}}, {{{0, 0}}}, {{{0, 0}, {1, 1}, {-1, 0}}}});
    combination->getChild(0)->setProperty(makeLongParameter(SEW_ELONGATION_FACTOR, 2, 1, 5));
    combination->getChild(0)->getChild(0)->setProperty(makeLongParameter(SEW_ELONGATION_STYLE, 3, 1, 3));
    combination->getChild(1)->setProperty(makeLongParameter(SEW_ELONGATION_FACTOR, 2, 1, 5));
    combination->getChild(2)->setProperty(makeLongParameter(SEW_ELONGATION_FACTOR, 5000, 0, 10000));
    edit(combination, [&] {
        CSwcEditorElongation editor(supplier(), manager());
        EXPECT_FALSE(editor.execute());
        expectSteps(combination->getChild(0)->getChild(0), {{0, 0}, {1, 1}, {-1, 1}});
        EXPECT_TRUE(editor.isElongated(combination, 0));
        EXPECT_EQ(combination->getChild(1)->getChild(0)->getChildCount(), 1);
        EXPECT_EQ(combination->getChild(2)->getChild(0)->getChildCount(), 11);  // factor 5: 1 + 2 * 5
    });
}

TEST_F(StitchEditorTest, DensityEditorDividesStraightStitchesWithinTheFeedLimits) {
    struct Case {
        float factor;
        double lower, upper;
        Steps loaded;
        Steps expected;
    };
    // Every stitch after the start skip is divided, the stop skip too.
    const Case cases[] = {
        {2.0F, -5.0, 5.0, {{0, 0}, {0.4, 1.0}, {-0.4, 0}}, {{0, 0}, {0.2, 1.0}, {0.2, 1.0}, {-0.2, 0}, {-0.2, 0}}},
        {3.0F,
         -5.0,
         5.0,
         {{0, 0}, {0.9, 2.0}, {-0.9, 0}},
         {{0, 0}, {0.3, 2}, {0.3, 2}, {0.3, 2}, {-0.3, 0}, {-0.3, 0}, {-0.3, 0}}},
        // 2.0 mm is beyond the limit of 1.5: one stitch more.
        {3.0F,
         -1.5,
         1.5,
         {{0, 0}, {0.9, 2.0}, {-0.9, 0}},
         {{0, 0}, {0.225, 1.5}, {0.225, 1.5}, {0.225, 1.5}, {0.225, 1.5}, {-0.3, 0}, {-0.3, 0}, {-0.3, 0}}},
        {0.5F, -5.0, 5.0, {{0, 0}, {0.4, 1.0}, {0, 2.0}, {-0.4, 0}}, {{0, 0}, {0.4, 0.5}, {0, 1.0}, {-0.4, 0}}},
        // A feed beyond the limit is halved into two stitches even at factor 1.
        {1.0F, -5.0, 5.0, {{0, 0}, {0, 6.0}, {0, 0}}, {{0, 0}, {0, 3.0}, {0, 3.0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        ElementPtr combination = combinationOf({{c.loaded}});
        AElement* pattern = combination->getChild(0);
        pattern->setProperty(makeParameter(SEW_ELONGATION_SIZE_FACTOR, c.factor, 0.1F, 1000.0F));
        edit(combination, [&] {
            CSwcEditorElongationAndDensity editor(supplier(), manager());
            editor.setFeedLimits(c.lower, c.upper);
            EXPECT_TRUE(editor.elongateAccordingDensity(pattern, 0));
            expectSteps(pattern->getChild(0), c.expected);
            // Every run starts from the loaded actions.
            EXPECT_TRUE(editor.elongateAccordingDensity(pattern, 0));
            expectSteps(pattern->getChild(0), c.expected);
        });
    }
}

// The size factor is the pattern's own value, beyond 1000 too; the pattern's
// and its segments' largest steps, found before the edit, are found again.
TEST_F(StitchEditorTest, DensityEditorTakesTheSizeFactorAsGivenAndTheLargestStepsAreFoundAgain) {
    const struct {
        float factor;
        int32_t actions;
        double feed;     // of each divided stitch
        double largest;  // step in X, found by the next calculation
    } cases[] = {{0.05F, 3, 0.05, 0.4}, {1500.0F, 3001, 1.0, 0.4 / 1500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        ElementPtr combination = combinationOf({{{{0, 0}, {0.4, 1.0}, {-0.4, 0}}}});
        AElement* pattern = combination->getChild(0);
        pattern->setProperty(makeParameter(SEW_ELONGATION_SIZE_FACTOR, c.factor, 0.0F, 5000.0F));
        ASSERT_TRUE(pattern->calculate());
        EXPECT_FLOAT_EQ(pattern->getCalculatedLength(), 0.4F);
        edit(combination, [&] {
            CSwcEditorElongationAndDensity editor(supplier(), manager());
            EXPECT_TRUE(editor.execute(-1));
        });
        AElement* segment = pattern->getChild(0);
        ASSERT_EQ(segment->getChildCount(), c.actions);
        EXPECT_NEAR(segment->getChild(1)->getY(), c.feed, 1e-6);
        EXPECT_FLOAT_EQ(pattern->getCalculatedLength(), -1.0F);
        EXPECT_FLOAT_EQ(segment->getCalculatedLength(), -1.0F);
        ASSERT_TRUE(pattern->calculate());
        EXPECT_NEAR(pattern->getCalculatedLength(), c.largest, 1e-6);
    }
}

TEST_F(StitchEditorTest, DensityEditorRelaysSatinColumnsByTheStitchLength) {
    // A satin column 2 mm wide, 10 loaded stitches of 0.5 mm: 5 mm long.
    Steps column{{-1, 0}};
    for (int i = 0; i < 10; ++i) column.emplace_back(i % 2 == 0 ? 2.0 : -2.0, 0.5);
    column.emplace_back(1, 0.0);
    struct Case {
        float factor;
        float density;
        int32_t stitches;  // actions between the start and the stop skip
    };
    // 5 mm at factor 2 is 10 mm: 25 stitches of 0.4 mm, an odd count like the
    // 11 loaded stitches. At factor 1 and 0.5 mm: 10, raised to 11 for the parity.
    for (const Case& c : {Case{2.0F, 0.4F, 25}, Case{1.0F, 0.5F, 11}}) {
        ElementPtr combination = combinationOf({{column}});
        AElement* pattern = combination->getChild(0);
        pattern->setProperty(makeParameter(SEW_ELONGATION_SIZE_FACTOR, c.factor, 0.1F, 1000.0F));
        pattern->setProperty(makeParameter(SEW_STITCH_DENSITY, c.density, 0.0F, 1000.0F));
        pattern->getChild(0)->setProperty(makeLongParameter(SEW_ELONGATION_STYLE, 1, 1, 2));
        edit(combination, [&] {
            CSwcEditorElongationAndDensity editor(supplier(), manager());
            EXPECT_TRUE(editor.execute(-1));
            AElement* segment = pattern->getChild(0);
            ASSERT_EQ(segment->getChildCount(), c.stitches + 1) << c.factor;
            double length = 0.0;
            double x = 0.0;
            double minX = 0.0;
            double maxX = 0.0;
            for (const auto& [dx, dy] : stepsOf(segment)) {
                length += dy;
                x += dx;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
            EXPECT_NEAR(length, 5.0 * c.factor, 1e-4);
            EXPECT_NEAR(sumX(segment), 0.0, 1e-5);
            EXPECT_GE(minX, -1.0 - 1e-5);  // stays inside the loaded column
            EXPECT_LE(maxX, 1.0 + 1e-5);
            EXPECT_NEAR(stepsOf(segment).back().second, 0.0, 1e-6);  // small last feed stays 0
        });
    }
}

TEST_F(StitchEditorTest, DensityEditorWorksOnTheNamedPatternAndSkipsBrokenSegments) {
    const Steps loaded{{0, 0}, {0, 1.0}, {0, 0}};
    ElementPtr combination = combinationOf({{loaded}, {loaded}, {loaded}, {{{0, 0}}}});
    for (int32_t p = 0; p < 4; ++p)
        combination->getChild(p)->setProperty(makeParameter(SEW_ELONGATION_SIZE_FACTOR, 2.0F, 0.1F, 1000.0F));
    combination->getChild(2)->removeProperty(SEW_ELONGATION_SIZE_FACTOR);  // no factor: unchanged, success
    edit(combination, [&] {
        CSwcEditorElongationAndDensity editor(supplier(), manager());
        EXPECT_TRUE(editor.execute(1));
        EXPECT_EQ(combination->getChild(0)->getChild(0)->getChildCount(), 3);
        EXPECT_EQ(combination->getChild(1)->getChild(0)->getChildCount(), 5);
        EXPECT_TRUE(editor.execute(2));
        EXPECT_EQ(combination->getChild(2)->getChild(0)->getChildCount(), 3);
        EXPECT_FALSE(editor.execute(-1));  // the one-action segment fails, the others are done
        EXPECT_EQ(combination->getChild(0)->getChild(0)->getChildCount(), 5);
        EXPECT_EQ(combination->getChild(3)->getChild(0)->getChildCount(), 1);
    });
}

TEST_F(StitchEditorTest, SiblingEditorFailsForEveryPatternNamingASibling) {
    ElementPtr combination = combinationOf({{{{0, 0}, {1, 1}, {-1, 0}}}, {{{0, 0}, {1, 1}, {-1, 0}}}});
    edit(combination, [&] {
        CSwcEditorModifyPatternSibling editor(supplier(), manager());
        EXPECT_TRUE(editor.execute());
        combination->getChild(1)->setProperty(makeLongParameter(SEW_PATTERN_SIBLING_INDEX, -1, -1, 10));
        EXPECT_TRUE(editor.execute());
        combination->getChild(1)->getProperty(SEW_PATTERN_SIBLING_INDEX)->setTempLong(0);
        EXPECT_FALSE(editor.execute());
        expectSteps(combination->getChild(1)->getChild(0), {{0, 0}, {1, 1}, {-1, 0}});
        EXPECT_FALSE(editor.insertSiblingSegment(1, 0));
    });
}

TEST_F(StitchEditorTest, ConnectionsTakeLengthAndDirectionFromTheOffsets) {
    ConnectingStitchManager connecting;
    edit(combinationOf({{{{0, 0}, {0, 1}, {0, 0}}}}), [&] {
        CSwcEditorConnectingStitches editor(supplier(), &connecting);
        ElementPtr connection = connecting.createConnectingPattern();
        editor.updateConnection(3000, 4000, connection.get(), 0, 0, 0);
        auto amount = connection->getChild(0)->getProperty(SEW_MM_COUNTER_AMOUNT);
        EXPECT_FLOAT_EQ(amount->getValue(PARI::CParameter::TEMP, false)->asFloat(), 5.0F);
        EXPECT_FLOAT_EQ(amount->getValue(PARI::CParameter::DEFAULT, false)->asFloat(), 5.0F);
        auto angle = connection->getProperty(SEW_PATTERN_ORIENTATION_ANGLE);
        EXPECT_NEAR(angle->getValue(PARI::CParameter::TEMP, false)->asFloat(),
                    360.0 - std::atan(3.0 / 4.0) * 180.0 / std::acos(-1.0), 1e-3);
        EXPECT_TRUE(connection->getProperty(SEW_PATTERN_HAS_SIDEWAY_MOTION)
                        ->getValue(PARI::CParameter::DEFAULT, false)
                        ->asBool());
        // A balance lengthens the connection but not its base length.
        editor.updateConnection(3000, 4000, connection.get(), 0, 3000, 4000);
        EXPECT_FLOAT_EQ(amount->getValue(PARI::CParameter::TEMP, false)->asFloat(), 10.0F);
        EXPECT_FLOAT_EQ(amount->getValue(PARI::CParameter::DEFAULT, false)->asFloat(), 5.0F);
    });
}

TEST_F(StitchEditorTest, DraggingAPatternInsertsUpdatesAndRemovesItsConnections) {
    ConnectingStitchManager connecting;
    const Steps stitch{{0, 0}, {0, 1}, {0, 0}};
    ElementPtr combination = combinationOf({{stitch}, {stitch}, {stitch}, {stitch}});
    for (int32_t p = 0; p < 4; ++p) {
        combination->getChild(p)->setProperty(makeLongParameter(SEW_CHANGE_PATTERN_OFFSET_X, 0, -100000, 100000));
        combination->getChild(p)->setProperty(makeLongParameter(SEW_CHANGE_PATTERN_OFFSET_Y, 0, -100000, 100000));
    }
    // In combination mode the supplier edits the tree editor's combination.
    on([&] { CUsp2003StitchManager::getInstance()->enterCombiMode(); });
    activate(combination);
    on([&] {
        tree()->setCombination(combination);
        auto typeAt = [](const ElementPtr& c, int32_t i) {
            auto type = c->getChild(i)->getProperty(SEW_PATTERN_TYPE);
            return type.isNull() ? 0 : type->getValue(PARI::CParameter::TEMP, true)->asLong();
        };
        auto drag = [&](int32_t pattern, int32_t id, int32_t value, bool& structureChanged, int32_t& previous,
                        int32_t& next) {
            CUspManager::instance()->getProcessor()->rewind(pattern, 0, -1);
            CSwcEditorConnectingStitches editor(supplier(), &connecting);
            MMU::CRcPtr<PARI::CParameter> changed = makeLongParameter(id, value, -100000, 100000);
            previous = -1;
            next = -1;
            EXPECT_FALSE(editor.execute(changed, structureChanged, previous, next));
            return changed->getValue(PARI::CParameter::TEMP, true)->asLong();
        };
        bool structureChanged = false;
        int32_t previous = -1;
        int32_t next = -1;
        EXPECT_EQ(drag(2, SEW_CHANGE_PATTERN_OFFSET_X, 3000, structureChanged, previous, next), 3);
        ElementPtr edited = supplier()->getCombination();
        ASSERT_EQ(edited->getChildCount(), 6);
        EXPECT_TRUE(structureChanged);
        EXPECT_EQ(previous, 2);
        EXPECT_EQ(next, 4);
        EXPECT_EQ(typeAt(edited, 2), 44);
        EXPECT_EQ(typeAt(edited, 4), 44);
        EXPECT_EQ(edited->getChild(3)->getProperty(SEW_CHANGE_PATTERN_OFFSET_X)->getValue(2, true)->asLong(), 3000);
        // The next pattern is moved back so that it keeps its place.
        EXPECT_EQ(edited->getChild(5)->getProperty(SEW_CHANGE_PATTERN_OFFSET_X)->getValue(2, true)->asLong(), -3000);

        // The same pattern again: only the connections change.
        EXPECT_EQ(drag(3, SEW_CHANGE_PATTERN_OFFSET_Y, 4000, structureChanged, previous, next), 3);
        EXPECT_FALSE(structureChanged);
        EXPECT_EQ(supplier()->getCombination()->getChildCount(), 6);
        auto amount = supplier()->getCombination()->getChild(2)->getChild(0)->getProperty(SEW_MM_COUNTER_AMOUNT);
        EXPECT_FLOAT_EQ(amount->getValue(PARI::CParameter::TEMP, true)->asFloat(), 5.0F);

        // Back to the origin: both connections go and the neighbour's offsets are 0.
        drag(3, SEW_CHANGE_PATTERN_OFFSET_X, 0, structureChanged, previous, next);
        EXPECT_EQ(drag(3, SEW_CHANGE_PATTERN_OFFSET_Y, 0, structureChanged, previous, next), 2);
        edited = supplier()->getCombination();
        ASSERT_EQ(edited->getChildCount(), 4);
        EXPECT_TRUE(structureChanged);
        for (int32_t p = 0; p < 4; ++p) EXPECT_NE(typeAt(edited, p), 44) << p;
        EXPECT_EQ(edited->getChild(3)->getProperty(SEW_CHANGE_PATTERN_OFFSET_X)->getValue(2, true)->asLong(), 0);
    });
}

TEST_F(StitchEditorTest, ThePublishedModelOrElseTheWelcomeTextChoosesTheElongationEditors) {
    struct Case {
        const char* what;
        int32_t model;  // -1: none published
        const char* welcome;
        bool elongation;
        bool density;
    };
    const Case cases[] = {
        {"nothing published", -1, nullptr, true, true},
        {"model 2", 2, nullptr, true, false},
        {"model 3", 3, nullptr, true, false},
        {"model 0", 0, nullptr, false, true},
        {"model 5", 5, nullptr, false, true},
        {"a model outweighs the text", 2, "$ELONGATION$", true, false},
        {"the elongation text", -1, "$ELONGATION$", false, true},
        {"another text", -1, "Welcome", true, false},
        {"the text compared by case", -1, "$Elongation$", true, false},
    };
    activate(usptest::zigzagCombination({4}));
    for (const Case& c : cases) {
        usptest::Publisher published;
        CUsp2003StitchManager* stitches = CUsp2003StitchManager::getInstance();
        on([&] {
            if (c.model >= 0) published.publish(256, new PARI::CVariant(c.model));
            if (c.welcome != nullptr) published.publish(259, new PARI::CVariant(c.welcome));
            ElementPtr combination = usptest::zigzagCombination({4});
            user_.calls.clear();
            stitches->applyElongation(combination);
            EXPECT_EQ(user_.with("enterEditing").size(), c.elongation ? 1U : 0U) << c.what;
            user_.calls.clear();
            stitches->applyElongationAndDensity(combination, -1);
            EXPECT_EQ(user_.with("enterEditing").size(), c.density ? 1U : 0U) << c.what;
            EXPECT_EQ(stitches->applyElongationAndDensityToCurrentPattern(), c.density) << c.what;
        });
        threads_.advance(20);  // past the re-application the density pass starts
    }
}

TEST_F(StitchEditorTest, MissingUtilityDataIsReportedAtEveryRequest) {
    // No storage device "Utility" here: every load fails, each kept type is reported.
    on([&] {
        CSwcUtilityStitches& utility = CUsp2003StitchManager::getInstance()->getUtilityStitches();
        EXPECT_TRUE(utility.getTieUpButtonhole().isNull());
        ASSERT_EQ(exceptions_.entries.size(), 16U);
        int unknownDevice = 0;
        for (const auto& e : exceptions_.entries)
            unknownDevice += e.text == "Loading Utility Stitch: Unknown Device - basic securing will be used instead";
        EXPECT_EQ(unknownDevice, 8);
        std::vector<std::string> typed;
        for (const auto& e : exceptions_.entries)
            if (e.text.rfind("Loading", 0) != 0) typed.push_back(e.text);
        const std::string tail = " not found - basic securing will be used instead";
        EXPECT_EQ(typed, (std::vector<std::string>{
                             "Tie Up Stitch PARI::Csew_pattern_type::TIE_UP_STITCHES_REGULAR" + tail,
                             "Tie Up Stitch PARI::Csew_pattern_type::TIE_UP_STITCHES_STEP_STITCH" + tail,
                             "Tie Up Stitch PARI::Csew_pattern_type::TIE_UP_STITCHES_DECORATIVE_STITCH" + tail,
                             "Tie Up Stitch PARI::Csew_pattern_type::TIE_UP_STITCHES_BUTTONHOLE" + tail,
                             "Securing Stitch PARI::Csew_pattern_type::SECURING" + tail,
                             "Securing Stitch PARI::Csew_pattern_type::SECURING_IN_LINE_STYLE" + tail,
                             "Securing Stitch PARI::Csew_pattern_type::SECURING_ON_POSITION_STYLE" + tail,
                             "Securing Stitch PARI::Csew_pattern_type::CONNECTING_STITCH" + tail}));
        // Asked again: searched and reported again.
        exceptions_.entries.clear();
        EXPECT_TRUE(utility.getSecuring().isNull());
        EXPECT_EQ(exceptions_.entries.size(), 16U);

        exceptions_.entries.clear();
        EXPECT_TRUE(utility.loadSecuringStitchData().isNull());
        ASSERT_EQ(exceptions_.entries.size(), 2U);
        EXPECT_EQ(exceptions_.entries[1].text, "Securing Stitch Data not found - basic securing will be used instead");

        // Without the on-position securing the back kick falls back (mode 0 answers false).
        EXPECT_FALSE(utility.overrideForFootControllerBackKick());
    });
}

TEST_F(StitchEditorTest, TieUpPatternsAndSecuringStitchesReachTheirGenerators) {
    activate(usptest::zigzagCombination({4}));
    on([&] {
        auto* supplier = static_cast<CUsp2003CommandSupplier*>(usp_->getCommandSupplier());
        const USPI::RcDualLayeredCommandPtr at = CUspDualLayeredCommand::create(
            USPI::IUspDualLayeredCommand::eSewDualLayered, 1.5, 0.0, 0.4, 0.0, 0.0, false);
        // A tie-up pattern is compiled and played by the tie-up generator.
        supplier->loadTieUpCommands(usptest::zigzagCombination({3}));
        supplier->remakeTieUpStitches(0, at);
        ASSERT_NE(supplier->getCurrentGenerator(), nullptr);
        EXPECT_TRUE(supplier->getCurrentGenerator()->hasCommands());
        // Mode 0 selects no pattern: nothing to play.
        supplier->useRegularGenerator(false);
        ISwcCommandGenerator* regular = supplier->getCurrentGenerator();
        supplier->initSecuringStitchMode(usptest::makeLongParameter(347, 0, 0, 4));
        supplier->remakeTieUpStitches(0, at);
        EXPECT_EQ(supplier->getCurrentGenerator(), regular);
        // An unknown mode changes nothing.
        supplier->loadTieUpCommands(usptest::zigzagCombination({3}));
        supplier->initSecuringStitchMode(usptest::makeLongParameter(347, 9, 0, 10));
        supplier->remakeTieUpStitches(0, at);
        EXPECT_TRUE(supplier->getCurrentGenerator()->hasCommands());

        // Thread cut without utility data: the add-on generator starts anyway and the user is told.
        supplier->useRegularGenerator(false);
        user_.calls.clear();
        supplier->remakeSecuringStitchesOnThreadCut(at);
        EXPECT_NE(supplier->getCurrentGenerator(), regular);
        EXPECT_EQ(user_.with("sendParameterChanged 401"), (std::vector<std::string>{"sendParameterChanged 401=1"}));
    });
}

}  // namespace usp_tests
