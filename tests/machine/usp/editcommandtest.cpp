/*
 * Runs the edit commands by name on a small tree of combination, patterns, segments and actions,
 * and checks the tree, undo and redo, and the errors reported. A test typically selects elements,
 * calls run() with a command name and named arguments, then compares the elements it reaches
 * through at(). The selection and the undo history carry over from one step to the next, so the
 * steps inside a test depend on their order. Reported errors pile up in the order of the calls
 * until errors.take() hands them over and starts afresh. Many expected values follow from x, ffx
 * and y being steps from one action to the next, so a change to one action is often balanced in
 * its successor.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editfixture.h"
#include "usp/cconstantoperation.h"
#include "usp/csegment.h"

namespace usp_tests {

using namespace USP;
using usptest::ElementPtr;

namespace editcommandtest {

using OperandPtr = MMU::CRcPtr<IOperand>;
using Errors = std::vector<std::string>;

// The members are double so that braced values such as {1.0 + i, 0.0, 10.0 + i} compile: with
// float members that would be a narrowing conversion. setPoint() casts to float when it writes to
// an element.
struct Point {
    double x;
    double ffx;
    double y;
};

class Commands : public usptest::EditFixture {
protected:
    // The base set-up has to come first; undo is then switched on because the tests take commands
    // back through the editor.
    void SetUp() override {
        EditFixture::SetUp();
        editor.enableUndo(true);
    }
    Point point(AElement* e) { return {e->getX(), e->getFFX(), e->getY()}; }
    void setPoint(AElement* e, Point p) {
        e->setX(static_cast<float>(p.x));
        e->setFFX(static_cast<float>(p.ffx));
        e->setY(static_cast<float>(p.y));
    }
    // Lists the y of the direct children in child order, so one comparison covers both the order
    // of the actions and their values. The tests compare these exactly, which works for small
    // values such as 2 and -1 that floating point holds without rounding.
    std::vector<double> ys(AElement* owner) {
        std::vector<double> values;
        for (int32_t i = 0; i < owner->getChildCount(); ++i) values.push_back(owner->getChild(i)->getY());
        return values;
    }
    // Selects several elements at once by running the "select element" command itself without a
    // Mode, which replaces the former selection. An empty list succeeds too and leaves nothing
    // selected, which the tests use to see commands refuse an empty selection.
    bool selectElements(std::initializer_list<AElement*> elements) {
        CElementVector vector;
        for (AElement* e : elements) vector.add(e);
        return run("select element", {new CArgument("SelectElementVector", vector)});
    }
};

// The do/while wrapper makes the three checks one statement, so the macro also works as the body
// of an unbraced loop or if. The checks are non-fatal, so one wrong coordinate does not hide the
// others. The element expression is evaluated three times and must have no side effects.
// EXPECT_FLOAT_EQ allows a few units in the last place.
#define EXPECT_POINT(e, px, pffx, py)           \
    do {                                        \
        EXPECT_FLOAT_EQ((e)->getX(), (px));     \
        EXPECT_FLOAT_EQ((e)->getFFX(), (pffx)); \
        EXPECT_FLOAT_EQ((e)->getY(), (py));     \
    } while (0)

TEST_F(Commands, IdAndTitle) {
    ASSERT_TRUE(select(1));
    at(1)->setObjectId(7);
    // The id keeps just its low 16 bits: 70000 - 65536 = 4464. Redo below must arrive at the same
    // shortened value.
    ASSERT_TRUE(run("set element id", {new CArgument("NewId", int32_t{70000})}));
    EXPECT_EQ(at(1)->getObjectId(), 4464);
    ASSERT_TRUE(editor.undo(false));
    EXPECT_EQ(at(1)->getObjectId(), 7);
    ASSERT_TRUE(editor.redo(false));
    EXPECT_EQ(at(1)->getObjectId(), 4464);

    ASSERT_TRUE(select(0, 1));
    // Without a NewTitle argument the command still succeeds and sets a default title. Two title
    // changes are now taken back one at a time: the first undo returns from "seam" to the default,
    // the second to the title the element had at the start.
    ASSERT_TRUE(run("set element title"));
    EXPECT_STREQ(at(0, 1)->getTitle(), "(default element title)");
    ASSERT_TRUE(run("set element title", {new CArgument("NewTitle", "seam")}));
    ASSERT_TRUE(editor.undo(false));
    EXPECT_STREQ(at(0, 1)->getTitle(), "(default element title)");
    ASSERT_TRUE(editor.undo(false));
    EXPECT_STREQ(at(0, 1)->getTitle(), "S0.1");

    // The id command refuses a segment and the title command refuses an action. With two patterns
    // selected both refuse, although each pattern alone would do for the id.
    EXPECT_FALSE(run("set element id", {new CArgument("NewId", int32_t{1})}));
    ASSERT_TRUE(select(0, 1, 2));
    EXPECT_FALSE(run("set element title"));
    ASSERT_TRUE(selectElements({at(0), at(1)}));
    EXPECT_FALSE(run("set element id"));
    EXPECT_FALSE(run("set element title"));
    EXPECT_EQ(errors.take(), (Errors{"4 CECsetElementId::apply()", "4 CECsetElementTitle::apply()",
                                     "4 CECsetElementId::apply()", "4 CECsetElementTitle::apply()"}));
    // The refused run on two patterns must not have changed the first of them before failing.
    EXPECT_EQ(at(0)->getObjectId(), 0);

    // An undo before any apply lacks its recorded value.
    for (const char* name : {"set element id", "set element title"}) {
        // The command comes straight from the factory and gets its scope and error manager by
        // hand, because the editor's undo takes back commands that were run. This reaches undo()
        // on a command whose apply() never ran.
        AEditCommand::CCommandPtr command = factory.createCommand(name);
        CElementVector one;
        one.add(at(0));
        command->setScope(tree, one);
        command->setErrorManager(CErrorManager::getInstance());
        EXPECT_FALSE(command->undo());
    }
    EXPECT_EQ(errors.take(), (Errors{"5 CECsetElementId::undo()", "5 CECsetElementTitle::undo()"}));
}

TEST_F(Commands, References) {
    // A real CSegment is added as S0.2, since this test needs an element that stores references.
    // The offset starts with one operand so that there is something to replace and restore.
    auto* segment = new CSegment(0.0F, 0.0F);
    at(0)->addChild(segment);
    OperandPtr first(new CConstantOperation(1.0));
    OperandPtr second(new CConstantOperation(2.0));
    segment->setRefOffX(first);
    ASSERT_TRUE(select(0, 2));

    ASSERT_TRUE(
        run("add reference", {new CArgument("NewReference", second), new CArgument("ReferenceName", "Offset X")}));
    // Comparing the raw pointers checks that the very same operand object is stored and later
    // given back, not an equal one.
    EXPECT_EQ(segment->getRefOffX().get(), second.get());
    ASSERT_TRUE(editor.undo(false));
    EXPECT_EQ(segment->getRefOffX().get(), first.get());

    // Where there was none, the reference cannot be taken back.
    ASSERT_TRUE(
        run("add reference", {new CArgument("NewReference", second), new CArgument("ReferenceName", "Extent Y")}));
    EXPECT_FALSE(editor.undo(false));
    EXPECT_EQ(segment->getRefExtY().get(), second.get());
    EXPECT_EQ(errors.take(), Errors{"5 pOldReference.isNull()"});

    // This name asks for an operand of property type, and a constant is not one. The next run
    // leaves out the operand altogether. Both runs are refused, and together they leave exactly
    // two entries.
    EXPECT_FALSE(run("add reference",
                     {new CArgument("NewReference", second), new CArgument("ReferenceName", "SEW_STITCH_LENGTH")}));
    EXPECT_FALSE(run("add reference", {new CArgument("ReferenceName", "Offset X")}));
    Errors refused = errors.take();
    ASSERT_EQ(refused.size(), 2U);
    EXPECT_EQ(refused[0], "5 pNewReference->getOperationType() != USP::eProperty");
    EXPECT_EQ(refused[1], "5 CECaddReference::setReference()   C || P0 || (segment)");

    editor.enableUndo(false);
    editor.enableUndo(true);
    // The offset still holds the first operand here: its replacement was undone above, and the
    // refused run without an operand did not clear it. Undo of the removal therefore gives back
    // that first operand.
    ASSERT_TRUE(run("remove reference", {new CArgument("ReferenceName", "Offset X")}));
    EXPECT_TRUE(segment->getRefOffX().isNull());
    ASSERT_TRUE(editor.undo(false));
    EXPECT_EQ(segment->getRefOffX().get(), first.get());

    // Removing a reference that is not set, or one with an unknown name, counts as success. Undo
    // of the first fails, as it has nothing to restore, and the three calls leave one error entry.
    ASSERT_TRUE(run("remove reference", {new CArgument("ReferenceName", "Extent X")}));
    EXPECT_FALSE(editor.undo(false));
    ASSERT_TRUE(run("remove reference", {new CArgument("ReferenceName", "no such name")}));
    EXPECT_EQ(errors.take(), Errors{"5 CECremoveReference::restoreReference()"});

    // A pattern is no target for references, so both commands refuse it even when the arguments
    // are complete.
    ASSERT_TRUE(select(0));
    EXPECT_FALSE(
        run("add reference", {new CArgument("NewReference", second), new CArgument("ReferenceName", "Offset X")}));
    EXPECT_FALSE(run("remove reference"));
    EXPECT_EQ(errors.take(), (Errors{"4 CECaddReference::apply()", "4 CECremoveReference::apply() --> ! canApply()"}));
}

TEST_F(Commands, Properties) {
    ASSERT_TRUE(select(0, 0));
    // Both parameters carry the id 70 but are different objects, so the pointer comparisons below
    // can tell which of the two the element holds.
    auto oldParameter = usptest::makeParameter(70, 1.0F, 0.0F, 5.0F);
    auto newParameter = usptest::makeParameter(70, 2.0F, 0.0F, 5.0F);
    at(0, 0)->setProperty(oldParameter);

    // Adding a property whose id is already present replaces the one held, and undo puts the
    // replaced object back.
    ASSERT_TRUE(run("add property", {new CArgument("SelectedProperty", newParameter)}));
    EXPECT_EQ(at(0, 0)->getProperty(70).get(), newParameter.get());
    ASSERT_TRUE(editor.undo(false));
    EXPECT_EQ(at(0, 0)->getProperty(70).get(), oldParameter.get());

    // The element holds the old parameter while the new one is passed: the property to remove is
    // matched by its id, not by the object. Undo returns the object that was really removed.
    ASSERT_TRUE(run("remove property", {new CArgument("SelectedProperty", newParameter)}));
    EXPECT_FALSE(at(0, 0)->hasProperty(70));
    ASSERT_TRUE(editor.undo(false));
    EXPECT_EQ(at(0, 0)->getProperty(70).get(), oldParameter.get());

    // Removing an id the element lacks succeeds without effect, and its undo must not add the
    // property. The count stays at 1, for the id 70.
    ASSERT_TRUE(
        run("remove property", {new CArgument("SelectedProperty", usptest::makeParameter(71, 1.0F, 0.0F, 5.0F))}));
    ASSERT_TRUE(editor.undo(false));
    EXPECT_FALSE(at(0, 0)->hasProperty(71));
    EXPECT_EQ(at(0, 0)->getPropertyCount(), 1);

    // A missing property argument makes both commands fail silently, whereas a selection of two
    // elements, as tested further down, is reported.
    EXPECT_FALSE(run("add property"));
    EXPECT_FALSE(run("remove property"));
    EXPECT_TRUE(errors.take().empty());
    ASSERT_TRUE(selectElements({at(0), at(1)}));
    EXPECT_FALSE(run("add property", {new CArgument("SelectedProperty", newParameter)}));
    EXPECT_FALSE(run("remove property", {new CArgument("SelectedProperty", newParameter)}));
    EXPECT_EQ(errors.take(), (Errors{"4 CECaddProperty::apply()", "4 CECremoveProperty::apply()"}));
}

TEST_F(Commands, Rotate) {
    AElement* action = at(0, 0, 0);
    setPoint(action, {1.0, 0.0, 0.0});
    ASSERT_TRUE(select(0, 0, 0));
    // A quarter turn takes (1, 0) to (0, 1). The cosine of 90 degrees does not come out as exactly
    // zero, so the coordinates expected to be zero are checked with an absolute tolerance;
    // EXPECT_FLOAT_EQ is relative and would be too strict there.
    ASSERT_TRUE(run("rotate selection", {new CArgument("Angle", 90.0)}));
    EXPECT_NEAR(action->getX(), 0.0, 1e-7);
    EXPECT_FLOAT_EQ(action->getY(), 1.0F);
    ASSERT_TRUE(editor.undo(false));
    EXPECT_FLOAT_EQ(action->getX(), 1.0F);
    EXPECT_NEAR(action->getY(), 0.0, 1e-7);

    setPoint(action, {2.0, 0.5, 0.0});
    // The step (2, 0) turned by 30 degrees becomes (2 * cos 30, 2 * sin 30) = (1.7320508, 1). The
    // ffx of 0.5 takes no part in the rotation.
    ASSERT_TRUE(run("rotate selection", {new CArgument("Angle", 30.0)}));
    EXPECT_POINT(action, 1.7320508F, 0.5F, 1.0F);
    // A step of length zero has no direction, and it must stay zero rather than turn into some
    // undefined value.
    setPoint(action, {0.0, 0.0, 0.0});
    ASSERT_TRUE(run("rotate selection", {new CArgument("Angle", 30.0)}));
    EXPECT_POINT(action, 0.0F, 0.0F, 0.0F);

    ASSERT_TRUE(selectElements({}));
    EXPECT_FALSE(run("rotate selection", {new CArgument("Angle", 30.0)}));
    EXPECT_EQ(errors.take(), Errors{"4 CECrotateSelection::apply()"});
}

TEST_F(Commands, Mirror) {
    AElement* segment = at(0, 0);
    // Keep two, three or five actions with distinct points.
    const struct {
        int32_t count;
        bool vertical;
        std::vector<Point> expected;  // in the new order
    } cases[] = {
        {2, false, {{1, 0, 0}, {-1, 0, 11}}},
        {3, true, {{1, 0, 0}, {-4, 0, 12}, {-1, 0, 11}}},
        {5, true, {{1, 0, 0}, {-6, 0, 14}, {-3, 0, 12}, {-2, 0, 11}, {-1, 0, 11}}},
        {5, false, {{1, 0, 0}, {-6, 0, 14}, {3, 0, 12}, {2, 0, 11}, {-1, 0, 11}}},
    };
    for (const auto& c : cases) {
        // The segment is reused from case to case, so it is cut or filled up to the wanted number
        // and all its points are set again. The cases therefore do not depend on what the
        // mirroring before them left behind.
        while (segment->getChildCount() > c.count)
            segment->removeChild(segment->getChild(segment->getChildCount() - 1));
        while (segment->getChildCount() < c.count) segment->addChild(new usptest::TAction());
        for (int32_t i = 0; i < c.count; ++i) setPoint(segment->getChild(i), {1.0 + i, 0.0, 10.0 + i});
        // The segment is selected rather than its actions; the command works on the actions below
        // it.
        ASSERT_TRUE(select(0, 0));
        ASSERT_TRUE(run("mirror selection", {new CArgument("Vertical", c.vertical)}));
        for (int32_t i = 0; i < c.count; ++i) {
            SCOPED_TRACE(std::to_string(c.count) + " " + std::to_string(i));
            EXPECT_POINT(segment->getChild(i), c.expected[i].x, c.expected[i].ffx, c.expected[i].y);
        }
    }
    // Refused unchanged: one action, or a last element that does not hold all actions.
    ASSERT_TRUE(select(0, 0, 0));
    EXPECT_FALSE(run("mirror selection"));
    ASSERT_TRUE(selectElements({at(0, 0), at(0, 1)}));
    // The y values are noted before the refused run and compared after it, since a refusal must
    // come before any action is moved.
    const std::vector<double> before = ys(at(0, 1));
    EXPECT_FALSE(run("mirror selection"));
    EXPECT_EQ(ys(at(0, 1)), before);
    ASSERT_TRUE(selectElements({}));
    EXPECT_FALSE(run("mirror selection"));
    EXPECT_EQ(errors.take(), (Errors{"6 CECmirrorSelection::apply()", "6 CECmirrorSelection::apply()",
                                     "4 CECmirrorSelection::apply()"}));
}

TEST_F(Commands, TrackSelection) {
    AElement* segment = at(0, 0);
    for (int32_t i = 0; i < 4; ++i) setPoint(segment->getChild(i), {0.0, 0.0, 1.0});

    // The left edge moves from 0 to 0.5, so the selected action gains 0.5 in x and its successor
    // loses 0.5. Later actions thus stay where they were.
    ASSERT_TRUE(select(0, 0, 1));
    ASSERT_TRUE(run("track selection",
                    {new CArgument("OldLeft", 0.0), new CArgument("NewLeft", 0.5), new CArgument("NewRight", 7.0)}));
    EXPECT_FLOAT_EQ(segment->getChild(1)->getX(), 0.5F);
    EXPECT_FLOAT_EQ(segment->getChild(1)->getNpx(), 0.5F);
    EXPECT_FLOAT_EQ(segment->getChild(2)->getX(), -0.5F);
    ASSERT_TRUE(editor.undo(false));
    EXPECT_FLOAT_EQ(segment->getChild(1)->getX(), 0.0F);
    EXPECT_FLOAT_EQ(segment->getChild(2)->getX(), 0.0F);

    // The box grows from height 2 to height 4, which doubles both selected steps from 1 to 2. The
    // next action takes up the growth: 1 - 2 = -1. The sum stays at 4, so the end of the segment
    // does not move.
    ASSERT_TRUE(selectElements({segment->getChild(1), segment->getChild(2)}));
    ASSERT_TRUE(run("track selection",
                    {new CArgument("OldLeft", 0.0), new CArgument("OldTop", 0.0), new CArgument("OldRight", 1.0),
                     new CArgument("OldBottom", 2.0), new CArgument("NewLeft", 0.0), new CArgument("NewTop", 0.0),
                     new CArgument("NewRight", 1.0), new CArgument("NewBottom", 4.0)}));
    EXPECT_EQ(ys(segment), (std::vector<double>{1, 2, 2, -1}));
    ASSERT_TRUE(editor.undo(false));
    EXPECT_EQ(ys(segment), (std::vector<double>{1, 1, 1, 1}));

    // Two segments make two runs, each compensated in its own segment.
    ASSERT_TRUE(selectElements({at(0, 0, 1), at(0, 0, 2), at(0, 1, 1), at(0, 1, 2)}));
    for (int32_t i = 0; i < 4; ++i) setPoint(at(0, 1, i), {0.0, 0.0, 1.0});
    ASSERT_TRUE(run("track selection",
                    {new CArgument("OldLeft", 0.0), new CArgument("OldTop", 0.0), new CArgument("OldRight", 1.0),
                     new CArgument("OldBottom", 2.0), new CArgument("NewLeft", 0.0), new CArgument("NewTop", 0.0),
                     new CArgument("NewRight", 1.0), new CArgument("NewBottom", 4.0)}));
    EXPECT_EQ(ys(at(0, 0)), (std::vector<double>{1, 2, 2, -1}));
    EXPECT_EQ(ys(at(0, 1)), (std::vector<double>{1, 2, 2, -1}));
    EXPECT_TRUE(errors.take().empty());

    // The combination itself, with one action below it, has no owner to compensate in.
    ElementPtr lonely = usptest::buildTree(1, 1, 1);
    editor.setCombination(lonely);
    ASSERT_TRUE(select(-1));
    EXPECT_FALSE(run("track selection", {new CArgument("NewLeft", 0.5)}));
    EXPECT_FALSE(run("track point selection", {new CArgument("NewPositionX", 0.5)}));
    EXPECT_FLOAT_EQ(lonely->getChild(0)->getChild(0)->getChild(0)->getX(), 0.0F);
    // The class names in the reports do not follow the command names: "track selection" reports as
    // CECtrackFeedSelection, and "track point selection" as CECtrackSelection.
    EXPECT_EQ(errors.take(), (Errors{"6 CECtrackFeedSelection::apply()", "6 CECtrackSelection::apply()"}));
}

// In the first case the scale is 2e-9 / 1e-9 = 2, so x goes from 1 to 2 and undo halves it again.
// In the second the scale is -2, which falls under the limit of 1e-9, so undo multiplies -2 by 1e9
// and arrives at -2e9 instead of 1.
TEST_F(Commands, TrackSelectionGuardsItsScales) {
    // An empty old box width divides by 1e-9; undo inverts a scale of at most 1e-9 as 1e9.
    const struct {
        double newRight;
        float applied;
        float undone;
    } cases[] = {{2e-9, 2.0F, 1.0F}, {-2e-9, -2.0F, -2e9F}};
    for (const auto& c : cases) {
        AElement* segment = at(0, 0);
        for (int32_t i = 0; i < 4; ++i) setPoint(segment->getChild(i), {1.0, 0.0, 1.0});
        ASSERT_TRUE(selectElements({segment->getChild(1), segment->getChild(2)}));
        ASSERT_TRUE(run("track selection", {new CArgument("OldLeft", 0.0), new CArgument("OldRight", 0.0),
                                            new CArgument("NewLeft", 0.0), new CArgument("NewRight", c.newRight),
                                            new CArgument("OldTop", 0.0), new CArgument("OldBottom", 1.0),
                                            new CArgument("NewTop", 0.0), new CArgument("NewBottom", 1.0)}));
        EXPECT_FLOAT_EQ(segment->getChild(1)->getX(), c.applied);
        // Scaling the width leaves the action after the run at 1, unlike scaling the height in
        // TrackSelection, where the next action takes up the difference.
        EXPECT_FLOAT_EQ(segment->getChild(3)->getX(), 1.0F);
        ASSERT_TRUE(editor.undo(false));
        EXPECT_FLOAT_EQ(segment->getChild(1)->getX(), c.undone);
    }
}

TEST_F(Commands, TrackPointSelection) {
    AElement* segment = at(0, 0);
    for (int32_t i = 0; i < 4; ++i) setPoint(segment->getChild(i), {1.0, 1.0, 1.0});

    ASSERT_TRUE(select(0, 0, 1));
    // The 0.5 and 0.25 are added to the old x and ffx of 1, whereas NewFeedY is the new y itself.
    // The successor loses the same changes: 1 - 0.5, 1 - 0.25 and 1 - 1.
    ASSERT_TRUE(run("track point selection", {new CArgument("NewPositionX", 0.5), new CArgument("NewFeedX", 0.25),
                                              new CArgument("NewFeedY", 2.0)}));
    EXPECT_POINT(segment->getChild(1), 1.5F, 1.25F, 2.0F);
    EXPECT_POINT(segment->getChild(2), 0.5F, 0.75F, 0.0F);
    ASSERT_TRUE(editor.undo(false));
    EXPECT_POINT(segment->getChild(1), 1.0F, 1.0F, 1.0F);
    EXPECT_POINT(segment->getChild(2), 1.0F, 1.0F, 1.0F);

    ASSERT_TRUE(select(0, 0, 0));
    // On the first action of the segment the y is left at 1 despite NewFeedY, and so is the y of
    // its successor. The change in x is made and balanced as usual.
    ASSERT_TRUE(run("track point selection", {new CArgument("NewPositionX", 0.5), new CArgument("NewFeedY", 2.0)}));
    EXPECT_POINT(segment->getChild(0), 1.5F, 1.0F, 1.0F);
    EXPECT_POINT(segment->getChild(1), 0.5F, 1.0F, 1.0F);

    // With SingleElementMove false the successor is not adjusted, so the actions behind the
    // selected one move along with it.
    ASSERT_TRUE(select(0, 0, 2));
    ASSERT_TRUE(
        run("track point selection", {new CArgument("NewPositionX", 0.5), new CArgument("SingleElementMove", false)}));
    EXPECT_POINT(segment->getChild(3), 1.0F, 1.0F, 1.0F);
    ASSERT_TRUE(run("track point selection"));

    // This command wants a single action; a segment with four of them is refused.
    ASSERT_TRUE(select(0, 0));
    EXPECT_FALSE(run("track point selection"));
    EXPECT_EQ(errors.take(), Errors{"6 CECtrackSelection::apply()"});
}

TEST_F(Commands, SelectIndexedElement) {
    // An index of -1 ends the path at that level, so three of them name the combination and (1,
    // -1, -1) names the second pattern. An index past the end names nothing.
    const struct {
        int32_t p, s, a;
        AElement* expected;
    } cases[] = {
        {-1, -1, -1, at(-1)}, {1, -1, -1, at(1)}, {0, 1, 3, at(0, 1, 3)}, {2, -1, -1, nullptr}, {0, 5, -1, nullptr}};
    for (const auto& c : cases) {
        // A known selection is set before each case, so that a refused index can be seen to leave
        // it untouched.
        ASSERT_TRUE(select(1, 1));
        EXPECT_EQ(select(c.p, c.s, c.a), c.expected != nullptr);
        EXPECT_EQ(editor.getSelection().getAt(0), c.expected != nullptr ? c.expected : at(1, 1));
    }
    // An index out of range is a quiet refusal, and selecting does not enter the undo history even
    // though undo is on.
    EXPECT_TRUE(errors.take().empty());
    EXPECT_FALSE(editor.canUndo());
}

TEST_F(Commands, SelectElement) {
    // Copies the current selection into a plain vector, so both its members and their order can be
    // compared.
    auto selection = [this] {
        std::vector<AElement*> list;
        for (AElement* e : editor.getSelection()) list.push_back(e);
        return list;
    };
    // Without arguments the command clears the selection and still succeeds.
    ASSERT_TRUE(run("select element"));
    EXPECT_TRUE(selection().empty());

    CElementVector actions;
    actions.add(at(0, 0, 0));
    actions.add(at(0, 0, 1));
    // When both a vector and a single element are given, the vector is used and the single
    // element, here the segment, is ignored.
    ASSERT_TRUE(run("select element", {new CArgument("SelectElementVector", actions),
                                       new CArgument("SelectElement", ElementPtr(at(0, 0)))}));
    EXPECT_EQ(selection(), (std::vector<AElement*>{at(0, 0, 0), at(0, 0, 1)}));

    ASSERT_TRUE(run("select element",
                    {new CArgument("Mode", "toggle"), new CArgument("SelectElement", ElementPtr(at(0, 0, 0)))}));
    EXPECT_EQ(selection(), (std::vector<AElement*>{at(0, 0, 1)}));
    ASSERT_TRUE(run("select element",
                    {new CArgument("Mode", "toggle"), new CArgument("SelectElement", ElementPtr(at(0, 0, 3)))}));
    EXPECT_EQ(selection(), (std::vector<AElement*>{at(0, 0, 1), at(0, 0, 3)}));
    // Toggling the same element twice in one run adds it and takes it out again, so the selection
    // ends as it began.
    CElementVector twice;
    twice.add(at(0, 0, 2));
    twice.add(at(0, 0, 2));
    ASSERT_TRUE(run("select element", {new CArgument("Mode", "toggle"), new CArgument("SelectElementVector", twice)}));
    EXPECT_EQ(selection(), (std::vector<AElement*>{at(0, 0, 1), at(0, 0, 3)}));

    // Fill takes the range between the selected action and the given one. It works backwards too:
    // from the fourth action to the second gives the second, third and fourth, listed in tree
    // order.
    ASSERT_TRUE(select(0, 0, 3));
    ASSERT_TRUE(run("select element",
                    {new CArgument("Mode", "fill"), new CArgument("SelectElement", ElementPtr(at(0, 0, 1)))}));
    EXPECT_EQ(selection(), (std::vector<AElement*>{at(0, 0, 1), at(0, 0, 2), at(0, 0, 3)}));

    // Three refusals follow: a fill that would reach into another segment, an unknown mode, and a
    // fill with nothing selected to start from. Each adds the same entry, hence the vector of
    // three equal strings below.
    EXPECT_FALSE(run("select element",
                     {new CArgument("Mode", "fill"), new CArgument("SelectElement", ElementPtr(at(0, 1, 1)))}));
    EXPECT_FALSE(run("select element", {new CArgument("Mode", "Set")}));
    ASSERT_TRUE(run("select element"));
    EXPECT_FALSE(run("select element",
                     {new CArgument("Mode", "fill"), new CArgument("SelectElement", ElementPtr(at(0, 0, 1)))}));
    EXPECT_EQ(errors.take(), (Errors(3, "5 CECselectElement::apply()")));
    editor.setCombination(ElementPtr());
    EXPECT_FALSE(run("select element"));
    EXPECT_EQ(errors.take(), Errors{"4 CECselectElement::apply()"});
}

TEST_F(Commands, AddElement) {
    AElement* segment = at(0, 0);
    ASSERT_TRUE(select(0, 0));
    // Without a Position the new action goes to the end and takes the given coordinates; the ffx,
    // which was not given, is 0.
    ASSERT_TRUE(run("add element", {new CArgument("UsdPositionX", 1.5), new CArgument("UsdFeedY", 2.0)}));
    ASSERT_EQ(segment->getChildCount(), 5);
    EXPECT_POINT(segment->getChild(4), 1.5F, 0.0F, 2.0F);
    ASSERT_TRUE(editor.undo(false));
    EXPECT_EQ(segment->getChildCount(), 4);

    setPoint(segment->getChild(2), {4.0, 0.0, 3.0});
    AElement* old = segment->getChild(2);
    // Inserting before an existing action without coordinates splits its step: (4, 3) becomes two
    // steps of (2, 1.5), so the old action still ends at the same place. The old object moves on
    // to index 3, and undo must restore its full step as well as its index.
    ASSERT_TRUE(run("add element", {new CArgument("Position", int32_t{2})}));
    ASSERT_EQ(segment->getChildCount(), 5);
    EXPECT_POINT(segment->getChild(2), 2.0F, 0.0F, 1.5F);
    EXPECT_EQ(segment->getChild(3), old);
    EXPECT_POINT(old, 2.0F, 0.0F, 1.5F);
    ASSERT_TRUE(editor.undo(false));
    EXPECT_EQ(segment->getChild(2), old);
    EXPECT_POINT(old, 4.0F, 0.0F, 3.0F);
    ASSERT_TRUE(editor.redo(false));
    EXPECT_EQ(segment->getChild(3), old);

    // The new element is of the level just below the selected one, so with the combination
    // selected it is a pattern, and it starts empty.
    ASSERT_TRUE(select(-1));
    ASSERT_TRUE(run("add element"));
    ASSERT_EQ(tree->getChildCount(), 3);
    EXPECT_EQ(tree->getChild(2)->getType(), AElement::PATTERN);
    EXPECT_EQ(tree->getChild(2)->getChildCount(), 0);

    // The refusals are, in turn: an action, below which there is no further level; a segment
    // offered as the child of a segment; and a position beyond the five children. None of them may
    // change the number of children.
    ASSERT_TRUE(select(0, 0, 0));
    EXPECT_FALSE(run("add element"));
    ASSERT_TRUE(select(0, 0));
    EXPECT_FALSE(run("add element", {new CArgument("NewElement", ElementPtr(new usptest::TSegment("x")))}));
    EXPECT_FALSE(run("add element", {new CArgument("Position", int32_t{9})}));
    EXPECT_EQ(segment->getChildCount(), 5);
    EXPECT_EQ(errors.take(), (Errors{"5 pNewElement.isNull()", "5 pNewElement->getType() != ( pParent->getType() + 1 )",
                                     "6 CECaddElement::apply()"}));
}

TEST_F(Commands, RemoveElement) {
    AElement* segment = at(0, 0);
    for (int32_t i = 0; i < 4; ++i) setPoint(segment->getChild(i), {1.0 + i, 0.5, 2.0});
    AElement* removed = segment->getChild(1);
    ASSERT_TRUE(select(0, 0, 1));
    // The successor takes over the step of the removed action: (2, 0.5, 2) + (3, 0.5, 2) = (5, 1,
    // 4). The actions behind it keep their places.
    ASSERT_TRUE(run("remove element"));
    ASSERT_EQ(segment->getChildCount(), 3);
    EXPECT_POINT(segment->getChild(1), 5.0F, 1.0F, 4.0F);
    ASSERT_TRUE(editor.undo(false));
    EXPECT_EQ(segment->getChild(1), removed);
    EXPECT_POINT(segment->getChild(2), 3.0F, 0.5F, 2.0F);

    // The last action has no successor to take over its step, so the action before it stays as it
    // is.
    ASSERT_TRUE(select(0, 0, 3));
    ASSERT_TRUE(run("remove element"));
    EXPECT_POINT(segment->getChild(2), 3.0F, 0.5F, 2.0F);
    // The selection still names the removed action, which no longer has a parent, so a second run
    // fails until something else is selected.
    EXPECT_FALSE(run("remove element"));  // already gone

    ASSERT_TRUE(select(-1));
    EXPECT_FALSE(run("remove element"));
    EXPECT_EQ(errors.take(),
              (Errors{"4 CECremoveElement::apply()  pParent is Null  --> das selektierte Element ist weg, neu "
                      "selektieren und nochmals probieren",
                      "4 CECremoveElement::apply()"}));
}

// Add and remove, and their undos, end with the whole tree's reference check:
// a segment anywhere whose references do not hold makes them fail after the
// change is made.
TEST_F(Commands, AddAndRemoveAnswerTheReferenceCheckOfTheWholeTree) {
    // The segment that fails the check lies in a different pattern from the one edited, which
    // shows that the check covers more than the changed part.
    auto* elsewhere = static_cast<usptest::TSegment*>(at(1, 1));
    AElement* segment = at(0, 0);
    const struct {
        const char* command;
        // The second case builds on the first: the failed removal has still left three actions,
        // and the failed addition brings them back to four.
        int32_t selected;  // the action, -1 for the segment
        int32_t count;     // the segment's actions afterwards
    } cases[] = {{"remove element", 1, 3}, {"add element", -1, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        elsewhere->referencesAnswer = false;
        elsewhere->referencesChecked = 0;
        ASSERT_TRUE(select(0, 0, c.selected));
        EXPECT_FALSE(run(c.command));
        EXPECT_EQ(segment->getChildCount(), c.count);
        EXPECT_EQ(elsewhere->referencesChecked, 1);
    }
    elsewhere->referencesAnswer = true;
    ASSERT_TRUE(select(0, 0, 1));
    EXPECT_TRUE(run("remove element"));
    EXPECT_TRUE(editor.undo(false));
    // The counter was last set to zero in the final case above, whose run made it 1. The removal
    // and its undo each add one more check, which gives 3.
    EXPECT_EQ(elsewhere->referencesChecked, 3);
    EXPECT_EQ(segment->getChildCount(), 4);
}

TEST_F(Commands, TransferElement) {
    ASSERT_TRUE(select(0, 0));
    AElement* moved = at(0, 0);
    // A move passes on the same object, so the pointers can be compared. Position 0 puts it in
    // front of the two segments already there, and undo returns it to its old index.
    ASSERT_TRUE(
        run("transfer element", {new CArgument("Element", ElementPtr(moved)),
                                 new CArgument("NewOwner", ElementPtr(at(1))), new CArgument("Position", int32_t{0})}));
    EXPECT_EQ(at(1, 0), moved);
    EXPECT_EQ(at(0)->getChildCount(), 1);
    ASSERT_TRUE(editor.undo(false));
    EXPECT_EQ(at(0, 0), moved);
    EXPECT_EQ(at(1)->getChildCount(), 2);

    // With Copy set, a new segment with its own four actions is appended, as no Position is given,
    // and the source stays in place. Undo removes the copy again.
    ASSERT_TRUE(run("transfer element", {new CArgument("Element", ElementPtr(moved)), new CArgument("Copy", true),
                                         new CArgument("NewOwner", ElementPtr(at(1)))}));
    ASSERT_EQ(at(1)->getChildCount(), 3);
    EXPECT_NE(at(1, 2), moved);
    EXPECT_EQ(at(1, 2)->getChildCount(), 4);
    EXPECT_EQ(at(0, 0), moved);
    ASSERT_TRUE(editor.undo(false));
    EXPECT_EQ(at(1)->getChildCount(), 2);
    EXPECT_EQ(at(0, 0), moved);

    // A segment cannot own another segment, so the transfer is refused.
    EXPECT_FALSE(run("transfer element",
                     {new CArgument("Element", ElementPtr(moved)), new CArgument("NewOwner", ElementPtr(at(1, 0)))}));
    EXPECT_EQ(errors.take(), Errors{"5 CECtransferElement::apply()"});
}

TEST_F(Commands, ReverseElement) {
    ASSERT_TRUE(select(0, 0));
    ASSERT_TRUE(run("reverse element", {new CArgument("Element", ElementPtr(at(0, 0)))}));
    EXPECT_EQ(ys(at(0, 0)), (std::vector<double>{3, 2, 1, 0}));
    ASSERT_TRUE(editor.undo(false));
    EXPECT_EQ(ys(at(0, 0)), (std::vector<double>{0, 1, 2, 3}));
    // A missing Element argument fails without a report. With a pattern selected the command is
    // refused and reported although the argument names a proper segment: the selection counts as
    // well as the argument.
    EXPECT_FALSE(run("reverse element"));
    EXPECT_TRUE(errors.take().empty());
    ASSERT_TRUE(select(0));
    EXPECT_FALSE(run("reverse element", {new CArgument("Element", ElementPtr(at(0, 0)))}));
    EXPECT_EQ(errors.take(), Errors{"4 CECreverseElement::apply()"});
}

namespace {

// The elements of the tree whose set-up is to be run again, by level and
// position: "C", "P<i>", "S<i>.<j>", "A<i>.<j>.<k>".
void collectNotSetUp(AElement* element, const std::string& path, std::vector<std::string>& names) {
    static const char* const kLetter[] = {"", "C", "P", "S", "A"};
    if (!element->isProcessed()) names.push_back(kLetter[element->getType()] + path);
    for (int32_t i = 0; i < element->getChildCount(); ++i)
        collectNotSetUp(element->getChild(i), path.empty() ? std::to_string(i) : path + "." + std::to_string(i), names);
}

// A test segment that keeps its x-offset and x-extent references.
class ReferencingSegment : public usptest::TSegment {
public:
    using TSegment::TSegment;
    COperandPtr getRefOffX() override { return offsetX; }
    void setRefOffX(const COperandPtr& operand) override { offsetX = operand; }
    COperandPtr getRefExtX() override { return extentX; }
    void setRefExtX(const COperandPtr& operand) override { extentX = operand; }
    COperandPtr offsetX;
    COperandPtr extentX;
};

// Adds up how often set-up has run in the element and everything below it. The counters sit in two
// separate test classes, so both casts are tried; an element of neither class adds nothing itself,
// but its children are still counted.
int32_t setupsOf(AElement* element) {
    int32_t count = 0;
    if (auto* advanced = dynamic_cast<usptest::TAdvanced*>(element)) count += advanced->setups;
    if (auto* action = dynamic_cast<usptest::TAction*>(element)) count += action->setups;
    for (int32_t i = 0; i < element->getChildCount(); ++i) count += setupsOf(element->getChild(i));
    return count;
}

}  // namespace

TEST_F(Commands, AnEditSetsUpAgainTheElementsItChangedAtTheNextSetUp) {
    auto* referencing = new ReferencingSegment("S1.2");
    at(1)->addChild(referencing);
    for (int32_t k = 0; k < 4; ++k) referencing->addChild(new usptest::TAction(2.0F, static_cast<float>(k)));
    // The whole tree is set up first, so that anything listed as not set up afterwards must come
    // from an edit.
    ASSERT_TRUE(tree->setupRecursive(true, true, false));
    const auto notSetUp = [&] {
        std::vector<std::string> names;
        collectNotSetUp(tree.get(), "", names);
        return names;
    };
    ASSERT_TRUE(notSetUp().empty());
    const auto property = usptest::makeParameter(70, 1.0F, 0.0F, 5.0F);
    const OperandPtr offset(new CConstantOperation(1.0));
    // An edit is stored as a function and called later in the loop, so its at() calls look up the
    // tree as the earlier cases have left it.
    struct Case {
        const char* what;
        std::function<bool()> edit;
        std::vector<std::string> changed;
    };
    // The cases run in order on one tree, and each undo case takes back the edit just before it.
    // Removing a property or reference that was not set in this test still marks the segment.
    // Adding an action marks the segment and the new action, while a transfer marks both owners
    // but not the action moved.
    const Case cases[] = {
        {"add property",
         [&] { return select(0, 0) && run("add property", {new CArgument("SelectedProperty", property)}); },
         {"S0.0"}},
        {"undo add property", [&] { return editor.undo(false); }, {"S0.0"}},
        {"remove property",
         [&] { return select(0, 1) && run("remove property", {new CArgument("SelectedProperty", property)}); },
         {"S0.1"}},
        {"add reference",
         [&] {
             return select(1, 2) && run("add reference", {new CArgument("NewReference", offset),
                                                          new CArgument("ReferenceName", "Offset X")});
         },
         {"S1.2"}},
        {"remove reference",
         [&] { return select(1, 2) && run("remove reference", {new CArgument("ReferenceName", "Extent X")}); },
         {"S1.2"}},
        {"add element",
         [&] {
             return select(0, 0) &&
                    run("add element", {new CArgument("UsdPositionX", 1.0), new CArgument("UsdFeedY", 1.0)});
         },
         {"S0.0", "A0.0.4"}},
        {"undo add element", [&] { return editor.undo(false); }, {"S0.0"}},
        {"remove element", [&] { return select(0, 1, 2) && run("remove element"); }, {"S0.1"}},
        {"undo remove element", [&] { return editor.undo(false); }, {"S0.1"}},
        {"transfer element",
         [&] {
             return select(0, 0) && run("transfer element", {new CArgument("Element", ElementPtr(at(0, 0, 3))),
                                                             new CArgument("NewOwner", ElementPtr(at(1, 0)))});
         },
         {"S0.0", "S1.0"}},
        {"reverse element",
         [&] { return select(1, 1) && run("reverse element", {new CArgument("Element", ElementPtr(at(1, 1)))}); },
         {"S1.1"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.edit()) << c.what;
        EXPECT_EQ(notSetUp(), c.changed) << c.what;
        // The counters are never reset, so the difference before and after is taken. With its
        // first argument false, setupRecursive() must run just the marked elements: two set-ups
        // for "add element", one for its undo. A higher number would mean that unchanged elements
        // were set up again.
        const int32_t before = setupsOf(tree.get());
        ASSERT_TRUE(tree->setupRecursive(false, true, false)) << c.what;
        EXPECT_EQ(setupsOf(tree.get()) - before, static_cast<int32_t>(c.changed.size())) << c.what;
        EXPECT_TRUE(notSetUp().empty()) << c.what;
    }
    EXPECT_TRUE(errors.take().empty());
}

TEST_F(Commands, ResetRefusesAnotherLevel) {
    // A pattern is offered where a combination is needed. The reset is refused and the editor
    // keeps the same tree object.
    EXPECT_FALSE(run("reset", {new CArgument("NewCombination", ElementPtr(at(0)))}));
    EXPECT_EQ(editor.getCombination().get(), tree.get());
    EXPECT_EQ(errors.take(), Errors{"5 CECreset::apply()"});
}

}  // namespace editcommandtest

}  // namespace usp_tests
