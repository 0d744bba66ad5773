/*
 * Pins down how the element tree behaves: counts and owners, titles and positions, recursive
 * checks and setup, properties and their layers, control links, ranges, and the pointers that walk
 * a tree. Many tests build a small tree with buildTree(patterns, segments, actions), set something
 * on an upper element and ask a lower one for it. The test levels can be told to refuse a check,
 * and they count how often they are asked or set up. Where a found link or element is kept, the
 * test changes the tree between two questions. The element factory and the error manager are
 * shared by the process, so changes to them have to be undone before a test ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "support/servicetable.h"
#include "support/tracecapture.h"
#include "testlevels.h"
#include "usp/ccombination.h"
#include "usp/ccontrollink.h"
#include "usp/celementfactory.h"
#include "usp/celementpointer.h"
#include "usp/celementvector.h"
#include "usp/cerrormanager.h"
#include "usp/cdefaulterrortable.h"
#include "usp/uspparamids.h"

namespace usp_tests {

using namespace USP;
using usptest::buildTree;
using usptest::TAction;
using usptest::TCombination;
using usptest::TPattern;
using usptest::TSegment;
using ElementPtr = MMU::CRcPtr<AElement>;
using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;

namespace {

class Element : public ::testing::Test {
protected:
    // Repeated for each test, since one of them deletes the element factory and creates a new one.
    void SetUp() override { usptest::registerTestLevels(); }
};

// Lists the titles from reset() until next() returns null, with "a" for an action. Do not pass a
// cyclic pointer: it returns to the last pattern at the end, so this loop would not stop.
std::vector<std::string> walk(CElementPointer& pointer) {
    std::vector<std::string> titles;
    for (AElement* e = pointer.reset(); e != nullptr; e = pointer.next())
        titles.push_back(e->getType() == AElement::ACTION ? "a" : e->getTitle());
    return titles;
}

// The link refers to the given parameter itself, not to a copy. Tests can therefore tell links
// apart by comparing addresses.
MMU::CRcPtr<IOperand> linkOver(const ParameterPtr& parameter) {
    return MMU::CRcPtr<IOperand>(new CControlLink(parameter));
}

}  // namespace

TEST_F(Element, AFreshElementAndItsCount) {
    ElementPtr action(new TAction(1.0F, 2.0F));
    EXPECT_EQ(1, action->getUseCount());
    EXPECT_EQ(nullptr, action->getOwner());
    // There is no property set until a property is given, so callers have to expect null.
    EXPECT_EQ(nullptr, action->getPropertySet());
    EXPECT_EQ(1.0, action->getLocalScaleX());
    EXPECT_EQ(1.0, action->getLocalScaleY());
    EXPECT_EQ(0.3, action->getStitchDensity());
    EXPECT_EQ(1.0, action->getX());
    EXPECT_EQ(2.0, action->getY());
    action->setNpx(1.23456789);
    // The value is kept as a float, so what comes back is 1.23456789 rounded to float and not the
    // double that was passed.
    EXPECT_EQ(static_cast<double>(1.23456789F), action->getNpx());

    // Two vectors hold an element; clearing the last one deletes it.
    int32_t deleted = 0;
    // Counts its destruction in a variable of the test, which can still be read when the element
    // is gone.
    struct Probe : TAction {
        explicit Probe(int32_t& d) : deleted(d) {}
        ~Probe() override { ++deleted; }
        int32_t& deleted;
    };
    // A raw pointer on purpose: an ElementPtr would be a third holder and keep the probe alive
    // after the second clear.
    auto* probe = new Probe(deleted);
    CElementVector first;
    CElementVector second;
    first.add(probe);
    second.add(probe);
    first.clear();
    EXPECT_EQ(0, deleted);
    EXPECT_EQ(1, probe->getUseCount());
    second.clear();
    EXPECT_EQ(1, deleted);
}

TEST_F(Element, PositionsAndHierarchyTitles) {
    ElementPtr tree = buildTree(3, 2, 2);
    struct Case {
        AElement* element;
        int32_t p, s, a;
    };
    const Case cases[] = {{tree.get(), -1, -1, -1},
                          {tree->getChild(2), 2, -1, -1},
                          {tree->getChild(2)->getChild(0), 2, 0, -1},
                          {tree->getChild(2)->getChild(0)->getChild(1), 2, 0, 1}};
    for (const Case& c : cases) {
        // 9 is no expected value, so an index that is not written shows up. Levels below the
        // element's own must come back as -1.
        int32_t p = 9, s = 9, a = 9;
        EXPECT_TRUE(c.element->getElementPosition(p, s, a));
        EXPECT_EQ(c.p, p);
        EXPECT_EQ(c.s, s);
        EXPECT_EQ(c.a, a);
    }
    // The old text must be replaced, not added to. The second call below, on a string that already
    // holds "C", shows the same.
    std::string title = "stale";
    tree->getHierarchyTitle(title);
    EXPECT_EQ("C", title);
    tree->getChild(1)->getChild(0)->getHierarchyTitle(title);
    EXPECT_EQ("C || P1 || S1.0", title);
    EXPECT_EQ(tree.get(), tree->getChild(1)->getChild(0)->getChild(1)->getRoot());
}

TEST_F(Element, RecursiveChecksStopOrAskEveryChild) {
    ElementPtr tree = buildTree(2, 0, 0);
    auto* first = static_cast<TPattern*>(tree->getChild(0));
    auto* second = static_cast<TPattern*>(tree->getChild(1));
    // P0 refuses first. Its refusal decides the result but must not end the round, so P1 is still
    // asked once.
    first->processedAnswer = false;
    EXPECT_FALSE(tree->checkProcessedRecursive(true, true));
    EXPECT_EQ(1, second->processedAsked) << "every child is asked";

    // With the first flag true, the refusal of P0 makes the result false whatever the second flag
    // is. With both flags false it does not count.
    first->structureAnswer = false;
    auto* pattern = static_cast<TPattern*>(tree->getChild(1));
    pattern->structureAnswer = true;
    EXPECT_FALSE(tree->checkStructureRecursive(true, true));
    EXPECT_FALSE(tree->checkStructureRecursive(true, false));
    EXPECT_TRUE(tree->checkStructureRecursive(false, false));
}

TEST_F(Element, SetupOnlyWhenNeededOrForced) {
    ElementPtr tree = buildTree(1, 0, 0);
    auto* pattern = static_cast<TPattern*>(tree->getChild(0));
    EXPECT_TRUE(pattern->setupIfNeeded(false));
    // The pattern is already set up, so this call succeeds without doing it again and the counter
    // stays at 1. Only the forced call raises it to 2.
    EXPECT_TRUE(pattern->setupIfNeeded(false));
    EXPECT_EQ(1, pattern->setups);
    EXPECT_TRUE(pattern->setupIfNeeded(true));
    EXPECT_EQ(2, pattern->setups);

    // A child refusing the check before setup stops the combination's setup.
    ElementPtr other = buildTree(2, 0, 0);
    // P0 comes before P1 and would accept, yet it is not set up either. The children are thus all
    // checked before the first one is set up, and a refusal leaves no half-finished tree.
    static_cast<TPattern*>(other->getChild(1))->beforeSetupAnswer = false;
    EXPECT_FALSE(other->setupRecursive(false, true, true));
    EXPECT_EQ(0, static_cast<TPattern*>(other->getChild(0))->setups);
    EXPECT_FALSE(other->isProcessed());
}

TEST_F(Element, PropertiesAndTheirLayers) {
    ElementPtr tree = buildTree(1, 1, 1);
    AElement* pattern = tree->getChild(0);
    AElement* action = pattern->getChild(0)->getChild(0);

    // A null parameter is refused.
    EXPECT_FALSE(pattern->setProperty(ParameterPtr()));
    pattern->setProperty(usptest::makeParameter(SEW_THREAD_TENSION, 0.5F, 0.0F, 1.0F));
    ParameterPtr second = usptest::makeParameter(SEW_THREAD_TENSION, 0.7F, 0.0F, 1.0F);
    pattern->setProperty(second);
    EXPECT_EQ(second.get(), pattern->getProperty(SEW_THREAD_TENSION).get()) << "the second of one id stays";
    // findProperty climbs from the action over its segment to the pattern. getProperty looks at
    // the action alone and finds nothing.
    EXPECT_EQ(second.get(), action->findProperty(SEW_THREAD_TENSION).get());
    EXPECT_TRUE(action->getProperty(SEW_THREAD_TENSION).isNull());
    EXPECT_TRUE(action->hasPropertyInScope(SEW_THREAD_TENSION));
    // The copy is a separate parameter, so a change to it does not reach the pattern's own.
    ParameterPtr copy = pattern->getPropertyCopy(SEW_THREAD_TENSION);
    EXPECT_NE(second.get(), copy.get());

    // A given set is copied: changing it later leaves the element alone; an empty one changes nothing.
    PARI::CRwParamSet given;
    given.addParameter(usptest::makeParameter(SEW_BALANCE_X, 0.1F, -0.5F, 0.5F));
    action->setPropertySet(given);
    action->setPropertySet(PARI::CRwParamSet());
    given.getParameter(SEW_BALANCE_X)->setTempFloat(0.3F);
    EXPECT_EQ(1, action->getPropertyCount());
    EXPECT_FALSE(action->getProperty(SEW_BALANCE_X)->isLayerSet(PARI::CParameter::TEMP));
    EXPECT_TRUE(action->removeProperty(SEW_BALANCE_X));
    EXPECT_FALSE(action->removeProperty(SEW_BALANCE_X));
    // Removing the last property also removes the set, so the element is back at null like a fresh
    // one.
    EXPECT_EQ(nullptr, action->getPropertySet());

    // Clearing TEMP reaches the own parameters and the control links' parameters.
    PARI::CRwParamSet cleared;
    // No TEMP value is set yet, so nothing is cleared and nothing is added to the list.
    pattern->clearPropertyLayer(PARI::CParameter::TEMP, cleared, -1);
    EXPECT_EQ(0, cleared.getSize());
    second->setTempFloat(0.9F);
    ParameterPtr linked = usptest::makeParameter(SEW_MAX_SPEED, 100.0F, 0.0F, 1000.0F);
    linked->setTempFloat(200.0F);
    pattern->addControlInput(SEW_MAX_SPEED, linkOver(linked));
    pattern->clearPropertyLayer(PARI::CParameter::TEMP, cleared, -1);
    // Two parameters had a TEMP value: the pattern's own thread tension and the linked maximum
    // speed. Both are handed back in cleared.
    EXPECT_EQ(2, cleared.getSize());
    EXPECT_FALSE(linked->isLayerSet(PARI::CParameter::TEMP));

    // An element without own properties does not clear its links either.
    AElement* segment = pattern->getChild(0);
    // The link of the segment refers to the same parameter as that of the pattern, so its TEMP
    // value has to be set again after the clear above.
    linked->setTempFloat(300.0F);
    segment->addControlInput(SEW_MAX_SPEED, linkOver(linked));
    segment->clearPropertyLayer(PARI::CParameter::TEMP, cleared, -1);
    EXPECT_TRUE(linked->isLayerSet(PARI::CParameter::TEMP));

    // TEMP taken over as DEFAULT keeps the TEMP layer.
    second->setTempFloat(0.4F);
    pattern->takeOverTemporaryValues(true);
    EXPECT_EQ(0.4F, second->getValue(PARI::CParameter::DEFAULT, false)->asFloat());
    EXPECT_TRUE(second->isLayerSet(PARI::CParameter::TEMP));
}

TEST_F(Element, RestrictingARangeOnlyNarrowsIt) {
    struct Case {
        float min, max;
        double lower, upper;
    };
    // The first range lies within -3.0004 to 7 and must stay as it is. The second reaches beyond
    // both ends and is cut on both sides.
    for (const Case& c : {Case{-2.0F, 5.0F, -2.0, 5.0}, Case{-10.0F, 10.0F, -3.0, 7.0}}) {
        ElementPtr action(new TAction());
        ParameterPtr p = usptest::makeParameter(SEW_BALANCE_X, 0.0F, c.min, c.max);
        action->restrictParameterRange(-3.0004F, 7.0F, p);
        // The cut limit is -3.0, not -3.0004: the difference of 0.0004 is far above the tolerance,
        // so the given limit is rounded before it is used.
        EXPECT_NEAR(c.lower, p->getMinValue()->asDouble(), 1e-6);
        EXPECT_NEAR(c.upper, p->getMaxValue()->asDouble(), 1e-6);
    }
}

TEST_F(Element, SewingModeQueries) {
    struct Case {
        int32_t mode;
        int32_t marker;
        bool supported;
    };
    // A mode counts as supported only with a marker that fits it: 5 goes with SEW_LMS_IS_ACTIVE
    // but not with SEW_STITCH_COUNTER_IS_ACTIVE, which goes with 2.
    const Case cases[] = {{5, SEW_LMS_IS_ACTIVE, true},
                          {5, SEW_STITCH_COUNTER_IS_ACTIVE, false},
                          {2, SEW_STITCH_COUNTER_IS_ACTIVE, true},
                          {6, SEW_MM_COUNTER_IS_ACTIVE, true},
                          {4, SEW_MANUAL_IS_ACTIVE, false}};
    for (const Case& c : cases) {
        ElementPtr tree = buildTree(1, 1, 1);
        tree->setProperty(usptest::makeLongParameter(SEW_LENGTH_CONTROL_MODE, c.mode, 0, 7));
        // The marker has the value 0 in the supported cases too, so its presence decides and not
        // its value. It sits on the pattern and the mode on the combination, while the action
        // asked has neither and must look through its owners.
        tree->getChild(0)->setProperty(usptest::makeParameter(c.marker, 0.0F, 0.0F, 1.0F));
        AElement* action = tree->getChild(0)->getChild(0)->getChild(0);
        EXPECT_EQ(c.supported, action->isLengthControlModeSupported()) << c.mode << " " << c.marker;
    }
    ElementPtr tree = buildTree(1, 0, 0);
    EXPECT_FALSE(tree->isCombinationMode());
    ParameterPtr mode = usptest::makeParameter(SEW_MODE_IS_COMBINATION, 1.0F, 0.0F, 1.0F);
    // Without this link the answer was false. The mode is read through a control link here, and
    // the pattern finds the one of its owner.
    tree->addControlInput(SEW_MODE_IS_COMBINATION, linkOver(mode));
    EXPECT_TRUE(tree->getChild(0)->isCombinationMode());
}

TEST_F(Element, ControlLinksSetupsAndScopeSets) {
    ElementPtr tree = buildTree(1, 1, 0);
    AElement* segment = tree->getChild(0)->getChild(0);

    ParameterPtr a = usptest::makeParameter(SEW_MAX_SPEED, 1.0F, 0.0F, 10.0F);
    ParameterPtr b = usptest::makeParameter(SEW_MAX_SPEED, 2.0F, 0.0F, 10.0F);
    segment->addControlInput(SEW_BALANCE_Y, linkOver(a));
    segment->addControlInput(SEW_MAX_SPEED, linkOver(a));
    // The id is already linked, so this replaces the link over a instead of adding a third entry.
    // Two links remain, and the speed link now leads to b.
    segment->addControlInput(SEW_MAX_SPEED, linkOver(b));
    ASSERT_EQ(2u, segment->getControlInputs().size());
    EXPECT_EQ(SEW_MAX_SPEED, segment->getControlInputs().back().first);
    EXPECT_EQ(b.get(), segment->getControlInput(SEW_MAX_SPEED)->getParameter().get());
    EXPECT_TRUE(segment->getControlInput(SEW_BALANCE_X).isNull());
    tree->addControlInput(SEW_BALANCE_X, linkOver(a));
    // getControlInput above looked at the segment alone; findControlInput also climbs to the
    // combination.
    EXPECT_FALSE(segment->findControlInput(SEW_BALANCE_X).isNull());
    // Leaves SEW_MAX_SPEED as the segment's only link, so each of the sets below holds one id or
    // none.
    segment->removeControlInput(SEW_BALANCE_Y);

    // Only SEW_MAX_SPEED: in the change set when the combination links it too.
    for (bool combinationLinks : {true, false}) {
        PARI::CParamIdKeySet keys;
        if (combinationLinks) keys.insert(SEW_MAX_SPEED);
        tree->setCombinationControlInputKeys(keys);
        // Sorts the segment's links by the keys of the combination. The speed goes into the change
        // set if the combination has that key and into the enter set if not, so it is in exactly
        // one of them. The second round also shows that the sets of the first are replaced.
        segment->acquireScopeSets();
        const std::vector<int32_t> expected{SEW_MAX_SPEED};
        EXPECT_EQ(combinationLinks ? expected : std::vector<int32_t>{}, segment->getControlInputChangeSet());
        EXPECT_EQ(combinationLinks ? std::vector<int32_t>{} : expected, segment->getControlInputEnterSet());
    }

    // Balance: a missing SEW_BALANCE_X is made with limits -0.5 and 0.5 and not kept as property.
    AElement* pattern = tree->getChild(0);
    pattern->setProperty(usptest::makeParameter(SEW_BALANCE_Y, 0.0F, -0.5F, 0.5F));
    pattern->setProperty(usptest::makeParameter(SEW_PATTERN_ORIENTATION_ANGLE, 0.0F, 0.0F, 360.0F));
    pattern->setupBalance();
    MMU::CRcPtr<IOperand> balanceX = pattern->getControlInput(SEW_BALANCE_X);
    ASSERT_FALSE(balanceX.isNull());
    EXPECT_EQ(-0.5, balanceX->getParameter()->getMinValue()->asDouble());
    EXPECT_EQ(0.5, balanceX->getParameter()->getMaxValue()->asDouble());
    EXPECT_TRUE(pattern->getProperty(SEW_BALANCE_X).isNull());

    // Teardown then setup leaves one link per id.
    pattern->setProperty(usptest::makeParameter(SEW_MAX_SPEED, 5.0F, 0.0F, 10.0F));
    // Both calls are forced. Without force the second would find the pattern set up and do
    // nothing, and the count below would prove nothing about the teardown.
    pattern->setupIfNeeded(true);
    pattern->setupIfNeeded(true);
    int32_t speedLinks = 0;
    for (const auto& link : pattern->getControlInputs()) speedLinks += link.first == SEW_MAX_SPEED ? 1 : 0;
    EXPECT_EQ(1, speedLinks);
}

TEST_F(Element, DensityWithoutElongationReportsError58AndStillSetsUp) {
    testsupport::TraceCapture trace;
    CDefaultErrorTable::createInstance();
    // With no error handler installed, the reports end up in the trace, where this test looks for
    // their text.
    CErrorManager::getInstance()->setErrorTable(CDefaultErrorTable::getInstance());
    CElementFactory::getInstance()->setErrorManager(CErrorManager::getInstance());
    ElementPtr pattern(new TPattern("P"));
    pattern->setProperty(usptest::makeParameter(SEW_STITCH_DENSITY, 0.0F, 0.0F, 1000.0F));
    // The missing elongation factor is reported, but it is no failure: the result is true and the
    // density just gets no link.
    EXPECT_TRUE(pattern->setupElongation());
    EXPECT_TRUE(pattern->getControlInput(SEW_STITCH_DENSITY).isNull());
    EXPECT_TRUE(trace.contains("USP/Error/Default> approval test failed   itsErrorHandler is NULL !!!!!!"));

    // With the factor present, the same call links the density and takes 2.5 as the local scale in
    // y.
    pattern->setProperty(usptest::makeParameter(SEW_ELONGATION_SIZE_FACTOR, 2.5F, 0.1F, 1000.0F));
    EXPECT_TRUE(pattern->setupElongation());
    EXPECT_FALSE(pattern->getControlInput(SEW_STITCH_DENSITY).isNull());
    EXPECT_EQ(2.5, pattern->getLocalScaleY());
    // The element factory outlives this test, so the error manager must not stay installed for the
    // next ones.
    CElementFactory::getInstance()->setErrorManager(nullptr);
}

TEST_F(Element, RangesWarnOrFailAndScaleRangesFollowTheStepLimits) {
    testsupport::TraceCapture trace;
    CDefaultErrorTable::createInstance();
    CErrorManager::getInstance()->setErrorTable(CDefaultErrorTable::getInstance());
    CElementFactory::getInstance()->setErrorManager(CErrorManager::getInstance());
    ElementPtr tree = buildTree(1, 1, 0);
    auto* segment = static_cast<TSegment*>(tree->getChild(0)->getChild(0));

    // Start values that no result below shares with the defaults, so it can be seen whether a call
    // writes them.
    double lower = 1.0, upper = 2.0;
    EXPECT_TRUE(segment->getMachineRangeX(lower, upper));
    EXPECT_EQ(-10000.0, lower);
    EXPECT_EQ(10000.0, upper);
    EXPECT_TRUE(trace.contains("Cannot determine machine-range   itsErrorHandler is NULL !!!!!!"));
    // Without a range for y the call returns true but leaves both values alone, whereas x falls
    // back to -10000 and 10000. A caller has to preset the values before asking for y.
    lower = 1.0, upper = 2.0;
    EXPECT_TRUE(segment->getMachineRangeY(lower, upper));
    EXPECT_EQ(1.0, lower);
    EXPECT_EQ(2.0, upper);

    // The lower limit 5 lies above the upper limit -5. Such a range makes the call fail, yet both
    // limits are still written out.
    tree->addControlInput(SEW_MACHINE_RANGE_X,
                          linkOver(usptest::makeParameter(SEW_MACHINE_RANGE_X, 0.0F, 5.0F, -5.0F)));
    EXPECT_FALSE(segment->getMachineRangeX(lower, upper));
    EXPECT_EQ(5.0, lower);
    EXPECT_EQ(-5.0, upper);
    EXPECT_TRUE(trace.contains("Invalid machine-range in x-direction"));

    // The step limits are not linked yet, so this shows the values used in their place.
    segment->getScaleRangeX(lower, upper);
    EXPECT_EQ(0.0, lower);
    EXPECT_NEAR(1000.0, upper, 1e-9) << "100 / 0.1 without SEW_MAX_STEP_X";
    tree->addControlInput(SEW_MIN_STEP_X, linkOver(usptest::makeParameter(SEW_MIN_STEP_X, 0.1F, 0.1F, 0.1F)));
    tree->addControlInput(SEW_MAX_STEP_X, linkOver(usptest::makeParameter(SEW_MAX_STEP_X, 0.0F, -8.0F, 8.0F)));
    // Now the linked steps count: 8 / 0.1 gives the upper limit 80. The tolerances are wider than
    // above because 0.1 is stored as a float and is not exact.
    segment->getScaleRangeX(lower, upper);
    EXPECT_NEAR(0.001, lower, 1e-6);
    EXPECT_NEAR(80.0, upper, 1e-4);

    // The restriction stays at 0 to 100 even though the step limits are linked by now.
    segment->getScaleRestrictionX(lower, upper);
    EXPECT_EQ(0.0, lower);
    EXPECT_EQ(100.0, upper);
    CElementFactory::getInstance()->setErrorManager(nullptr);
}

// A find through the owners is kept until a link or an owner changes; every
// such change must show in the next find.
TEST_F(Element, FindsFollowEveryChangeOfLinksAndOwners) {
    ElementPtr tree = buildTree(2, 1, 2);
    AElement* first = tree->getChild(0);
    AElement* second = tree->getChild(1);
    // Keeps the segment alive while it belongs to neither pattern, between removeChild and
    // addChild below.
    ElementPtr segment(first->getChild(0));
    AElement* action = segment->getChild(1);
    ParameterPtr a = usptest::makeParameter(SEW_MAX_SPEED, 1.0F, 0.0F, 10.0F);
    ParameterPtr b = usptest::makeParameter(SEW_MAX_SPEED, 2.0F, 0.0F, 10.0F);
    ParameterPtr c = usptest::makeParameter(SEW_MAX_SPEED, 3.0F, 0.0F, 10.0F);
    // Gives null when no link is found, so each check can compare plain addresses.
    auto found = [&]() -> PARI::CParameter* {
        MMU::CRcPtr<IOperand> link = action->findControlInput(SEW_MAX_SPEED);
        return link.isNull() ? nullptr : link->getParameter().get();
    };

    // Asking before any link exists matters: if the miss were kept, the link added next would stay
    // hidden.
    EXPECT_EQ(nullptr, found());
    tree->addControlInput(SEW_MAX_SPEED, linkOver(a));
    EXPECT_EQ(a.get(), found());
    first->addControlInput(SEW_MAX_SPEED, linkOver(b));  // nearer than the combination's
    EXPECT_EQ(b.get(), found());
    // With the nearer link gone, the find has to go up to the combination again.
    first->removeControlInput(SEW_MAX_SPEED);
    EXPECT_EQ(a.get(), found());
    // The segment moves under a pattern with a link of its own.
    second->addControlInput(SEW_MAX_SPEED, linkOver(c));
    // A link on the other pattern is not on the action's way up, so it must not be found yet.
    EXPECT_EQ(a.get(), found());
    ASSERT_TRUE(first->removeChild(segment.get()));
    // The loose segment has no owner, so the link on the combination is out of reach as well.
    EXPECT_EQ(nullptr, found());
    second->addChild(segment.get());
    // The way up now leads through P1, whose link c is nearer than a on the combination.
    EXPECT_EQ(c.get(), found());
    EXPECT_EQ(c.get(), action->findControlInput(SEW_MAX_SPEED)->getParameter().get());  // asked again

    // State outputs are kept apart from control inputs of the same id.
    EXPECT_TRUE(action->findStateOutput(SEW_MAX_SPEED).isNull());
    segment->addStateOutput(SEW_MAX_SPEED, linkOver(b));
    EXPECT_EQ(b.get(), action->findStateOutput(SEW_MAX_SPEED)->getParameter().get());
    // The state output on the segment is nearer than c, but a find for control inputs does not see
    // it.
    EXPECT_EQ(c.get(), found());
    segment->removeStateOutput(SEW_MAX_SPEED);
    EXPECT_TRUE(action->findStateOutput(SEW_MAX_SPEED).isNull());
}

TEST_F(Element, FindsFollowTheLinksACombinationPassesOn) {
    // A CCombination and not the test level, since the linked lists are set on that class.
    MMU::CRcPtr<CCombination> combination(new CCombination(0.0F, 0.0F));
    ElementPtr pattern(new TPattern("p"));
    combination->addChild(pattern.get());
    ParameterPtr a = usptest::makeParameter(SEW_BALANCE_X, 0.1F, -0.5F, 0.5F);
    // Both finds miss first, so that the lists set below must replace a kept miss and not just
    // fill an empty place.
    EXPECT_TRUE(pattern->findControlInput(SEW_BALANCE_X).isNull());
    EXPECT_TRUE(pattern->findStateOutput(SEW_BALANCE_X).isNull());
    combination->setLinkedControlInputs({{SEW_BALANCE_X, linkOver(a)}});
    combination->setLinkedStateOutputs({{SEW_BALANCE_X, linkOver(a)}});
    ASSERT_FALSE(pattern->findControlInput(SEW_BALANCE_X).isNull());
    EXPECT_EQ(a.get(), pattern->findControlInput(SEW_BALANCE_X)->getParameter().get());
    EXPECT_EQ(a.get(), pattern->findStateOutput(SEW_BALANCE_X)->getParameter().get());
    // The two lists are independent: emptying the control inputs leaves the state outputs in
    // place.
    combination->setLinkedControlInputs({});
    EXPECT_TRUE(pattern->findControlInput(SEW_BALANCE_X).isNull());
    EXPECT_FALSE(pattern->findStateOutput(SEW_BALANCE_X).isNull());
    combination->setLinkedStateOutputs({});
    EXPECT_TRUE(pattern->findStateOutput(SEW_BALANCE_X).isNull());
}

TEST_F(Element, AdvancedElementsHoldChildrenOfTheNextLevel) {
    ElementPtr tree = buildTree(2, 3, 4);
    // 2 patterns, 2 * 3 segments and 6 * 4 actions make 32; the combination itself is not counted.
    EXPECT_EQ(32, tree->getDescendantCount());
    EXPECT_EQ(3, tree->getElementCount(true));
    EXPECT_EQ(1, tree->getElementCount(false));

    AElement* pattern = tree->getChild(0);
    // With true the order is turned at the lower levels too: S0.2 comes first, and its first
    // action is the former last one with y = 3.
    pattern->reverseChildren(true);
    EXPECT_EQ(std::string("S0.2"), pattern->getChild(0)->getTitle());
    EXPECT_EQ(3.0, pattern->getChild(0)->getChild(0)->getY());

    // A null child is ignored, so the count stays at 2.
    tree->addChild(nullptr);
    EXPECT_EQ(2, tree->getChildCount());
    // Holds the pattern beyond its removal; otherwise the owner and the count could not be read
    // afterwards.
    ElementPtr removed(pattern);
    EXPECT_TRUE(tree->removeChild(pattern));
    // The pattern is no longer a child, so a second removal reports false.
    EXPECT_FALSE(tree->removeChild(pattern));
    EXPECT_EQ(nullptr, removed->getOwner());
    EXPECT_EQ(1, removed->getUseCount());
    ElementPtr late(new TPattern("late"));
    // One pattern is left, so position 5 lies beyond the end and the child is refused. At position
    // 0 it is taken and gets its owner.
    EXPECT_FALSE(tree->insertChild(late.get(), 5));
    EXPECT_TRUE(tree->insertChild(late.get(), 0));
    EXPECT_EQ(tree.get(), late->getOwner());
}

TEST(ElementDeathTest, AChildOfTheWrongLevelIsFatal) {
    // This suite does not use the fixture, so it has to register the test levels itself.
    usptest::registerTestLevels();
    ElementPtr tree = buildTree(0, 0, 0);
    // A combination takes patterns, so a segment placed directly below it skips a level. This
    // stops the process instead of returning false.
    EXPECT_DEATH(tree->addChild(new TSegment("S")), "Assertion failed");
    ElementPtr action(new TAction());
    EXPECT_DEATH(action->getAscender(), "aelement");
}

TEST_F(Element, ElementVectorsKeepOneLevel) {
    CElementVector vector;
    // An empty vector has type 0 and does not count as uniform; the first element added sets the
    // level.
    EXPECT_EQ(0, vector.getType());
    EXPECT_FALSE(vector.isUniform());
    auto* a = new TPattern("A");
    auto* b = new TPattern("B");
    auto* d = new TPattern("D");
    EXPECT_TRUE(vector.add(a));
    EXPECT_TRUE(vector.isUniform());
    ElementPtr action(new TAction());
    // The vector holds a pattern, so an action is refused. The null in the next check needs the
    // cast to choose an overload of add.
    EXPECT_FALSE(vector.add(action));
    EXPECT_FALSE(vector.add(static_cast<AElement*>(nullptr)));
    // Valid positions run from 0 to the size. With one element, 1 appends, while 2 and -1 are
    // refused.
    EXPECT_FALSE(vector.insert(b, 2));
    EXPECT_FALSE(vector.insert(b, -1));
    EXPECT_TRUE(vector.insert(b, 1));
    EXPECT_EQ(1, vector.indexOf(b));

    CElementVector other;
    other.add(b);
    other.add(d);
    // Elements in both vectors leave and the others join: A, B toggled with B, D gives A, D.
    vector.toggleElements(other);
    ASSERT_EQ(2, vector.size());
    EXPECT_EQ(a, vector.getAt(0));
    EXPECT_EQ(d, vector.getAt(1));
    // An index past the end gives null instead of failing, as does a search for an element that
    // has left.
    EXPECT_EQ(nullptr, vector.getAt(2));
    EXPECT_EQ(nullptr, vector.find(b));

    CElementVector mixed;
    mixed.add(action);
    CElementVector copy;
    copy = vector;
    copy.toggleElements(mixed);
    // Toggling in an action must not end in three elements that claim one level. Whether the
    // action is refused or the vector becomes mixed is left open.
    EXPECT_FALSE(copy.isUniform() && copy.size() == 3);
}

TEST_F(Element, TheFactoryCreatesByExactName) {
    CElementFactory* factory = CElementFactory::getInstance();
    EXPECT_EQ(factory, CElementFactory::getInstance());
    SERI::IComplexType* action = factory->create("Action");
    ASSERT_NE(nullptr, dynamic_cast<TAction*>(action));
    // No pointer counts the new object yet, so the caller owns it and the plain delete below is
    // right.
    EXPECT_EQ(0, static_cast<AElement*>(action)->getUseCount());
    EXPECT_EQ(0.0, static_cast<AElement*>(action)->getX());
    delete action;
    for (const char* unknown : {"action", "Element", ""}) EXPECT_EQ(nullptr, factory->create(unknown));
    // An operand map only once its package registered it (other cases of the program may have).
    SERI::IComplexType* map = factory->create("OperandMap");
    EXPECT_EQ(map != nullptr, factory->hasCreator("OperandMap"));
    delete map;
    SERI::IComplexType* set = factory->create("ParameterSet");
    EXPECT_NE(nullptr, dynamic_cast<PARI::CRwParamSet*>(set));
    delete set;

    CErrorManager::createInstance();
    factory->setErrorManager(CErrorManager::getInstance());
    // Elements reach the error manager through the factory, so deleting the factory further down
    // takes both away from them.
    EXPECT_EQ(CErrorManager::getInstance(), AElement::getErrorManager());
    CElementFactory::deleteInstance();
    EXPECT_EQ(nullptr, AElement::getErrorManager());
    EXPECT_EQ(nullptr, AElement::getElementFactory());
    // The tests that follow need a factory, so a new one is put in place before this one ends.
    CElementFactory::createInstance();
    EXPECT_EQ(CElementFactory::getInstance(), AElement::getElementFactory());
}

TEST_F(Element, PointersWalkInPreOrder) {
    ElementPtr tree = buildTree(2, 2, 1);
    tree->getChild(1)->getChild(1)->clearChildren();  // an empty segment
    CElementPointer pointer;
    pointer.setCombination(tree.get());
    // Each parent comes before its children. S1.1 has been emptied, so no action follows it.
    EXPECT_EQ((std::vector<std::string>{"C", "P0", "S0.0", "a", "S0.1", "a", "P1", "S1.0", "a", "S1.1"}),
              walk(pointer));
    // At the end of the walk a pointer that is not cyclic has become invalid, down to its
    // combination number.
    EXPECT_EQ(-1, pointer.getCombinationNumber());

    ElementPtr empty = buildTree(0, 0, 0);
    pointer.setCombination(empty.get());
    EXPECT_EQ(std::vector<std::string>{"C"}, walk(pointer));

    // The end of the walk: invalid, or with the cyclic flag back on the last pattern.
    CElementPointer cyclic(tree.get(), true);
    // Having a tree is not enough: the pointer has no element until it is reset or given indices.
    EXPECT_EQ(nullptr, cyclic.getElement());
    cyclic.setIndices(1, 0, 0);
    // S1.0 has a single action, so the next element is S1.1. That is the last one of the tree, and
    // the step after it leads back to P1 instead of to null.
    EXPECT_EQ(std::string("S1.1"), cyclic.next()->getTitle());
    EXPECT_EQ(std::string("P1"), cyclic.next()->getTitle());
    EXPECT_EQ(std::string("P1"), cyclic.reset()->getTitle()) << "reset keeps the pattern number";

    CElementPointer back(tree.get(), true);
    back.reset();
    // Without a pattern number the pointer is at the start, and a cyclic step back from there
    // leads to the last element, S1.1.
    back.setPatternNumber(-1);
    EXPECT_EQ(std::string("S1.1"), back.previous()->getTitle());
    back.setIndices(0, -1, -1);
    // P0 is the first pattern, so a step back stays on it and does not go up to the combination.
    EXPECT_EQ(std::string("P0"), back.previous()->getTitle());
    back.setIndices(1, -1, -1);
    // What comes before P1 in the walk is the last action of P0, which lies in its segment 1.
    EXPECT_EQ(AElement::ACTION, back.previous()->getType());
    EXPECT_EQ(1, back.getSegmentNumber());

    // The tree of this pointer is the one without patterns. Nothing is found, yet the numbers are
    // kept as given.
    EXPECT_EQ(nullptr, pointer.setIndices(1, 0, -1));
    EXPECT_EQ(1, pointer.getPatternNumber());
    EXPECT_EQ(0, pointer.getSegmentNumber());
}

// A pointer keeps the element it found; every change of the tree, in any tree, makes it look again.
TEST_F(Element, APointersElementFollowsEveryChangeOfTheTree) {
    ElementPtr tree = buildTree(2, 3, 2);
    CElementPointer pointer(tree.get(), false);
    pointer.setIndices(0, 1, -1);
    AElement* pattern = tree->getChild(0);
    // Asks the pointer again on each call, so a change of the tree has to show without a new
    // setIndices.
    const auto title = [&] {
        AElement* e = pointer.getElement();
        return e != nullptr ? e->getTitle() : std::string("none");
    };
    EXPECT_EQ("S0.1", title());
    pattern->reverseChildren(false);
    EXPECT_EQ("S0.1", title()) << "the middle of three stays";
    // After the reversal child 0 is S0.2. Without it the order is S0.1, S0.0, so index 1 means
    // S0.0. Put back at 1, S0.2 is itself the one found.
    ElementPtr removed(pattern->getChild(0));
    ASSERT_TRUE(pattern->removeChild(removed.get()));
    EXPECT_EQ("S0.0", title());
    ASSERT_TRUE(pattern->insertChild(removed.get(), 1));
    EXPECT_EQ("S0.2", title());
    pattern->clearChildren();
    EXPECT_EQ("none", title());
    // The same numbers in another tree, and another pointer's copy, find their own element.
    ElementPtr other = buildTree(2, 3, 2);
    pointer.setCombination(other.get());
    EXPECT_EQ(other->getChild(0)->getChild(1), pointer.getElement());
    CElementPointer copy(pointer);
    // P0 of this tree was emptied above, so the copy finds nothing. The pointer it was copied from
    // must keep its own tree and element.
    copy.setCombination(tree.get());
    EXPECT_EQ(nullptr, copy.getElement());
    EXPECT_EQ(other->getChild(0)->getChild(1), pointer.getElement());
    // An element destroyed under the pointer is never handed out.
    pointer.setIndices(1, 2, 1);
    // Raw on purpose: the segment holds the only count, so the removal destroys the action. One
    // action is left then, and index 1 must give null and not the old address.
    AElement* action = pointer.getElement();
    ASSERT_NE(nullptr, action);
    other->getChild(1)->getChild(2)->removeChild(action);
    EXPECT_EQ(nullptr, pointer.getElement());
    // A copy keeps what was found, an action and its segment asked in turn
    // both stay found, and both follow a change made after the copy.
    pointer.setIndices(0, 1, 0);
    AElement* segment = other->getChild(0)->getChild(1);
    // Holds the action so that it outlives its removal and its address cannot be given to another
    // element in the meantime.
    ElementPtr first(pointer.getElement());
    EXPECT_EQ(segment, pointer.getElementAt(0, 1, -1));
    EXPECT_EQ(first.get(), pointer.getElement());
    CElementPointer kept(pointer);
    EXPECT_EQ(first.get(), kept.getElement());
    EXPECT_EQ(segment, kept.getElementAt(0, 1, -1));
    ASSERT_TRUE(segment->removeChild(first.get()));
    // The action removed had index 0, so the one after it has moved up and is now found under the
    // same numbers.
    EXPECT_EQ(segment->getChild(0), kept.getElement());
    ElementPtr before(other->getChild(0)->getChild(0));
    ASSERT_TRUE(other->getChild(0)->removeChild(before.get()));
    // With S0.0 gone, index 1 means S0.2. Both the kept segment and the kept action have to move
    // on to it.
    EXPECT_EQ(other->getChild(0)->getChild(1), kept.getElementAt(0, 1, -1));
    EXPECT_EQ(other->getChild(0)->getChild(1)->getChild(0), kept.getElement());
    // An action's segment, kept as found, follows a change of the tree as well; no segment above none.
    EXPECT_EQ(other->getChild(0)->getChild(1), kept.getSegment());
    EXPECT_EQ(other->getChild(0), kept.getPattern());
    // This is S0.2, the last segment under index 1. Its removal leaves S0.1 alone at index 0, so
    // the numbers 0, 1, 0 lead nowhere.
    ElementPtr last(other->getChild(0)->getChild(1));
    ASSERT_TRUE(other->getChild(0)->removeChild(last.get()));
    ASSERT_EQ(1, other->getChild(0)->getChildCount());
    EXPECT_EQ(nullptr, kept.getSegment());
    EXPECT_EQ(nullptr, kept.getElement());
    kept.setIndices(0, 0, -1);
    // For a pointer that is on a segment, getSegment gives that segment itself.
    EXPECT_EQ(other->getChild(0)->getChild(0), kept.getSegment());
    kept.setIndices(0, -1, -1);
    EXPECT_EQ(nullptr, kept.getSegment());
}

TEST_F(Element, PointersCompareWithinOneTree) {
    ElementPtr tree = buildTree(2, 2, 1);
    ElementPtr other = buildTree(2, 2, 1);
    auto at = [](AElement* root, int32_t p, int32_t s, int32_t a) {
        CElementPointer pointer(root, false);
        pointer.setIndices(p, s, a);
        return pointer;
    };
    // The order is that of the walk: a segment comes before its own actions, those before the next
    // segment, and that one before the next pattern.
    EXPECT_TRUE(at(tree.get(), 0, 0, -1) < at(tree.get(), 0, 0, 0));
    EXPECT_TRUE(at(tree.get(), 0, 0, 0) < at(tree.get(), 0, 1, -1));
    EXPECT_TRUE(at(tree.get(), 0, 1, -1) < at(tree.get(), 1, -1, -1));
    // contains looks downwards only: a pattern contains an action below it, but not the other way
    // round.
    EXPECT_TRUE(at(tree.get(), 0, -1, -1).contains(at(tree.get(), 0, 1, 0)));
    EXPECT_FALSE(at(tree.get(), 0, 1, 0).contains(at(tree.get(), 0, -1, -1)));
    // It has a tree but was given no position, so there is no element to compare.
    CElementPointer nothing(tree.get(), false);
    // Across two trees, or with a pointer that has no element, each comparison is false. Code must
    // therefore not take a false a < b to mean a >= b.
    for (const CElementPointer& b : {at(other.get(), 0, 0, 0), nothing}) {
        const CElementPointer a = at(tree.get(), 0, 0, 0);
        EXPECT_FALSE(a == b);
        EXPECT_FALSE(a < b);
        EXPECT_FALSE(a > b);
        EXPECT_FALSE(a <= b);
        EXPECT_FALSE(a >= b);
    }
    CElementPointer placed;
    // The indices are worked out from the element itself, here 1 and 0, so the parent is pattern
    // P1.
    placed.setElement(tree.get(), tree->getChild(1)->getChild(0));
    EXPECT_EQ(tree->getChild(1)->getChild(0), placed.getElement());
    EXPECT_EQ(tree->getChild(1), placed.getParent());
}

}  // namespace usp_tests
