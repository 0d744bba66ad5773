/*
 * Checks the behaviour widgets share: how a model's flags choose the aspect drawn, how hiding
 * collapses a widget, how actions, timers and gestures are passed on, and how redraws are
 * collected and resources freed. Recorders stand in for the application's callbacks and keep what
 * they were given, so a test counts calls and inspects their arguments. The pending area and the
 * press observers belong to the widget class, not to one widget, so they outlast a widget and a
 * test has to leave them as it found them. Calls to settle or ticks mark where queued messages,
 * timers and pending redraws take effect.
 */
#include <gtest/gtest.h>

#include <vector>

#include "peg/pegmessagequeue.h"
#include "support/uikit.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "uif/cuifwidget.h"
#include "uiftestsupport.h"

namespace uif_tests {

using namespace UIF;

// Keeps the bare source pointers in call order, null included, which is how a timer's call shows
// up. They are for comparing: a widget may be gone by the time they are read.
class Recorder : public IUIFActionCB {
public:
    void perform(peg::PegThing* source) override { sources.push_back(source); }
    std::vector<peg::PegThing*> sources;
};

// Copies the positions and drops the source, so the entries stay valid after the message that
// caused them.
class PositionRecorder : public IUIFActionPosCB {
public:
    void perform(peg::PegThing*, const CUIFPosition& p) override { positions.push_back(p); }
    std::vector<CUIFPosition> positions;
};

// As with positions, the gestures are stored by value in the order they arrive.
class GestureRecorder : public IUIFActionGestureCB {
public:
    void perform(peg::PegThing*, const CUIFGesture& g) override { gestures.push_back(g); }
    std::vector<CUIFGesture> gestures;
};

// Each test gets a kit of its own, whose constructor flushes the pending area. That lets tests
// check hasPendingArea without regard to those run before.
class WidgetTest : public ::testing::Test {
protected:
    UifKit kit;
};

TEST_F(WidgetTest, WithoutAModelAWidgetIsNeitherVisibleNorEnabledAndDrawsNothing) {
    auto* widget = new TestWidget(10, 10, 40, 30);
    widget->visualAspect(0)->fillColor().setPacked(0xFF0000);
    EXPECT_FALSE(widget->isVisible());
    EXPECT_FALSE(widget->isEnabled());
    // State 0 although the widget is not enabled: the odd states for a disabled widget come from a
    // model's flags, and there is no model here.
    EXPECT_EQ(widget->visualState(), 0);
    // Taken before the widget is shown, so the check does not depend on the background colour.
    const peg::PegColour before = kit.at(20, 20);
    kit.show(widget);
    EXPECT_EQ(kit.at(20, 20), before);
    EXPECT_EQ(widget->type(), peg::kTypeWidget);
}

TEST_F(WidgetTest, VisualStateFollowsTheModelsFlags) {
    Held model(new CUIFDefaultPresentationModel);
    TestWidget widget(0, 0, 10, 10, model.get());
    struct Case {
        bool enabled, selected, active;
        int32_t state;
    };
    // Selected counts 4, otherwise active counts 2, and disabled adds 1. With both selected and
    // active set, selected wins: the last case gives 4 + 1 = 5, not 7 or 3.
    for (const Case& c : {Case{true, false, false, 0}, Case{false, false, false, 1}, Case{true, false, true, 2},
                          Case{false, false, true, 3}, Case{true, true, false, 4}, Case{false, true, true, 5}}) {
        // One model serves all the cases, so all three flags are set each time and nothing carries
        // over from the case before.
        model->setEnabled(c.enabled);
        model->setSelected(c.selected);
        model->setActive(c.active);
        EXPECT_EQ(widget.visualState(), c.state);
    }
}

TEST_F(WidgetTest, DisabledAspectsAreDerivedFromTheEnabledOnes) {
    Held model(new CUIFDefaultPresentationModel);
    TestWidget widget(0, 0, 10, 10, model.get());
    CUIFVisualAspect* normal = widget.visualAspect(0);
    // These settings are the ones a derived disabled aspect must change: the raised frame, the
    // fill and the shadowed style come out flat, unset and greyed below.
    normal->frameKind() = CUIFVisualAspect::kFrameRaised;
    normal->fillColor().setPacked(0x00FF00);
    normal->bitmap()->setStyle(IUIFBitmapProvider::kStyleShadowed);
    // Asking for the icon creates it, so the derived aspect has one to grey; the IfAny calls
    // further down look without creating.
    normal->icon();
    CUIFVisualAspect* active = widget.visualAspect(2);
    active->fillColor().setPacked(0x0000FF);

    // Aspect 1 does not exist yet, so this call derives it from aspect 0. An odd state takes the
    // even state just below it as its source.
    CUIFVisualAspect* disabled = widget.visualAspect(1);
    EXPECT_EQ(disabled->state(), 1);
    EXPECT_EQ(disabled->frameKind(), CUIFVisualAspect::kFrameFlat);
    EXPECT_FALSE(disabled->fillColor().isSet());
    EXPECT_EQ(disabled->bitmapIfAny()->style(), IUIFBitmapProvider::kStyleGreyed);
    EXPECT_EQ(disabled->iconIfAny()->style(), IUIFBitmapProvider::kStyleGreyed);
    // The derived aspect has a bitmap descriptor of its own; with a shared one, greying it would
    // grey the normal look as well.
    EXPECT_NE(disabled->bitmapIfAny(), normal->bitmapIfAny());
    // A second call returns the aspect derived before, so changes made to it are kept.
    EXPECT_EQ(widget.visualAspect(1), disabled);
    // Only state 1 loses its fill.
    EXPECT_TRUE(widget.visualAspect(3)->fillColor().isSet());
    // No enabled aspect: an empty one.
    CUIFVisualAspect* selectedDisabled = widget.visualAspect(5);
    EXPECT_TRUE(selectedDisabled->drawsNothing());
    // The current aspect of a disabled model is derived when missing.
    model->setEnabled(false);
    // Disabled and active make state 3, whose aspect was derived from the active one above.
    model->setActive(true);
    EXPECT_EQ(widget.currentAspect(), widget.findVisualAspect(3));
    // Selected without a selected aspect: the active one when active, else the normal one.
    model->setEnabled(true);
    // The model is still active from before, so the missing aspect 4 is replaced by aspect 2. The
    // aspect for state 5 exists by now but does not stand in for an enabled widget.
    model->setSelected(true);
    EXPECT_EQ(widget.currentAspect(), active);
    model->setActive(false);
    EXPECT_EQ(widget.currentAspect(), normal);
    // Adding an aspect of a state present replaces it.
    auto* replacement = new CUIFVisualAspect(0);
    // The widget gives up the aspect it held for state 0, so the pointer in normal must not be
    // used from here on.
    widget.addVisualAspect(replacement);
    EXPECT_EQ(widget.findVisualAspect(0), replacement);
}

// While the presentation manager draws, the current aspect is found once; a change the widget hears
// of from its model, an aspect added or the pass's end has it found again.
TEST_F(WidgetTest, TheCurrentAspectHoldsWithinAPassUntilTheWidgetChanges) {
    Held model(new CUIFDefaultPresentationModel);
    auto* widget = kit.show(new TestWidget(0, 0, 10, 10, model.get()));
    // Both aspects are made before the pass begins, so inside it the changes of the model alone
    // decide between them.
    CUIFVisualAspect* normal = widget->visualAspect(0);
    CUIFVisualAspect* selected = widget->visualAspect(4);
    {
        // The pass lasts as long as this object. The inner braces end it before the last check,
        // which needs the aspect looked up outside a pass.
        const peg::PegThing::CoverPass pass;
        EXPECT_EQ(widget->currentAspect(), normal);
        model->setSelected(true);
        EXPECT_EQ(widget->currentAspect(), selected);
        auto* replacement = new CUIFVisualAspect(4);
        // A current aspect remembered from before this call would now be a dangling pointer, which
        // is why adding one has to drop it.
        widget->addVisualAspect(replacement);  // the one it replaces is released
        EXPECT_EQ(widget->currentAspect(), replacement);
        model->setSelected(false);
        EXPECT_EQ(widget->currentAspect(), normal);
    }
    model->setSelected(true);
    EXPECT_EQ(widget->currentAspect(), widget->findVisualAspect(4));
    // Taken off the manager before it is deleted, so the manager is not left with a pointer to a
    // dead child; the model is still held at that point.
    kit.manager().remove(widget, false);
    delete widget;
}

TEST_F(WidgetTest, AModelThatTurnsInvisibleCollapsesTheWidgetAndVisibleAgainRestoresIt) {
    Held model(new CUIFDefaultPresentationModel);
    auto* widget = new TestWidget(20, 30, 40, 50, model.get());
    Held hide(new Recorder);
    Held show(new Recorder);
    widget->addHideAction(hide.get());
    widget->addShowAction(show.get());
    kit.show(widget);
    // Showing the widget the first time runs the show action once; the counts below build on that.
    ASSERT_EQ(show->sources.size(), 1u);

    model->setVisible(false);
    EXPECT_TRUE(widget->isHiddenByModel());
    // Collapsing keeps the top left corner and puts right and bottom one before it. As corners are
    // inclusive, 19 - 20 + 1 gives a width of 0.
    EXPECT_EQ(widget->realRect(), (peg::PegRectangle{20, 30, 19, 29}));
    EXPECT_EQ(hide->sources.size(), 1u);
    EXPECT_TRUE(CUIFWidget::hasPendingArea());
    // The area to redraw is the one the widget had before it collapsed, 40 by 50 pixels from (20,
    // 30). With the empty rectangle its pixels would stay on the screen.
    EXPECT_EQ(CUIFWidget::pendingArea(), (peg::PegRectangle{20, 30, 59, 79}));
    // A hidden widget takes no pointer input.
    EXPECT_NE(kit.manager().thingAt({30, 40}), widget);
    // Draws the pending area, so the next check sees just what turning visible adds.
    kit.settle();

    model->setVisible(true);
    EXPECT_FALSE(widget->isHiddenByModel());
    EXPECT_EQ(widget->realRect(), (peg::PegRectangle{20, 30, 59, 79}));
    EXPECT_EQ(show->sources.size(), 2u);
    EXPECT_EQ(hide->sources.size(), 1u);
    EXPECT_EQ(CUIFWidget::pendingArea(), (peg::PegRectangle{20, 30, 59, 79}));
    kit.settle();
    // Invisible when shown: empty from the start, no show actions.
    model->setVisible(false);
    // Removed and added again while its model is invisible: the widget must come up collapsed, and
    // the show count must stay at 2.
    kit.manager().remove(widget, false);
    kit.manager().add(widget, false);
    EXPECT_TRUE(widget->isHiddenByModel());
    EXPECT_EQ(widget->realRect().width(), 0);
    EXPECT_EQ(show->sources.size(), 2u);
    kit.settle();
}

TEST_F(WidgetTest, AWidgetHiddenByItsModelWithANonEmptyRectangleIsFatal) {
    // The block runs in a child process, so its widget and model never reach this test's kit. The
    // widget is hidden, then given a 10 by 10 rectangle again, a state that hiding rules out;
    // modelChanged is called directly so that the widget meets it.
    EXPECT_DEATH(
        {
            auto* model = new CUIFDefaultPresentationModel;
            auto* widget = new TestWidget(0, 0, 10, 10, model);
            kit.manager().add(widget, false);
            model->setVisible(false);
            widget->resize({0, 0, 9, 9});
            model->setVisible(false);
            widget->modelChanged();
        },
        "Assertion failed! \\(cuifwidget:");
}

TEST_F(WidgetTest, ActionListsKeepOneEntryPerActionButPlainWrappersAreAlwaysAdded) {
    Held model(new CUIFDefaultPresentationModel);
    auto* widget = new TestWidget(0, 0, 100, 100, model.get());
    Held click(new Recorder);
    widget->addAction(click.get());
    widget->addAction(click.get());
    widget->addAction(nullptr);
    widget->performClickActions();
    EXPECT_EQ(click->sources, (std::vector<peg::PegThing*>{widget}));
    // One reference is held by the test and one by the widget. A second entry for the same action
    // would make it 3.
    EXPECT_EQ(click->refCount(), 2);
    // One removal undoes both additions, as there was a single entry, and gives the widget's
    // reference back.
    widget->removeAction(click.get());
    EXPECT_EQ(click->refCount(), 1);

    Held moves(new PositionRecorder);
    widget->addMoveAction(moves.get());
    kit.show(widget);
    peg::PegMessage move;
    move.type = peg::kMsgPointerMove;
    move.point = {12, 13};
    // The two user fields carry the distance moved, which the recorder sees as dx and dy; the
    // point itself arrives as x and y.
    move.user[0] = 3;
    move.user[1] = -2;
    widget->message(move);
    move.data = 1;  // held, without the capture: not a move of this widget
    widget->message(move);
    ASSERT_EQ(moves->positions.size(), 1u);
    EXPECT_EQ(moves->positions[0].x, 12);
    EXPECT_EQ(moves->positions[0].dx, 3);
    EXPECT_EQ(moves->positions[0].dy, -2);
    EXPECT_FALSE(moves->positions[0].pressed);

    Held gestures(new GestureRecorder);
    widget->addGestureAction(gestures.get());
    peg::PegMessage gesture;
    // Beginning a zoom takes the pointer capture and ending it lets go. The recorder gets kind 1
    // for the beginning and kind 3 for the end.
    gesture.type = peg::kMsgZoomBegin;
    gesture.setFloat(1.2f);
    EXPECT_EQ(widget->message(gesture), 0);
    EXPECT_TRUE(widget->hasStatus(peg::kStatusHasCapture));
    gesture.type = peg::kMsgZoomEnd;
    widget->message(gesture);
    EXPECT_FALSE(widget->hasStatus(peg::kStatusHasCapture));
    ASSERT_EQ(gestures->gestures.size(), 2u);
    EXPECT_EQ(gestures->gestures[0].kind, 1);
    EXPECT_EQ(gestures->gestures[1].kind, 3);
    EXPECT_FLOAT_EQ(gestures->gestures[0].value, 1.2f);
    // The widget goes while the model and the recorders are still held, so it can let go of them
    // in its destructor.
    peg::PegThing::destroy(widget);
}

TEST_F(WidgetTest, TimedActionsTickInKitTimerTicks) {
    Held model(new CUIFDefaultPresentationModel);
    TestWidget widget(0, 0, 10, 10, model.get());
    Held action(new Recorder);
    // The delay is given in time and rounded to ticks: 20 becomes 1, and further down 100 becomes
    // 2 and 150 becomes 3, so a tick is 50.
    CUIFWidget::CActionTimed* once = widget.startTimedAction(20, 0, action.get());
    EXPECT_EQ(once->delayTicks(), 1);  // less than one tick is one tick
    // Performing the timed action starts its timer; the wrapped action runs when the delay is
    // over, here after one tick, and gets a null source.
    once->perform(&widget);
    kit.ticks(1);
    EXPECT_EQ(action->sources, (std::vector<peg::PegThing*>{nullptr}));
    kit.ticks(5);
    EXPECT_EQ(action->sources.size(), 1u);  // period 0: once

    CUIFWidget::CActionTimed* repeating = widget.startTimedAction(100, 150, action.get());
    EXPECT_EQ(repeating->delayTicks(), 2);
    EXPECT_EQ(repeating->periodTicks(), 3);
    // Held by the test so that it can be performed later, after the repeating action has started.
    Held stop(widget.createStopTimedAction());
    // The first call comes after the delay of 2 ticks and brings the count to 2. The next 6 ticks
    // hold two periods of 3 and bring it to 4, where it stays once stop is performed.
    repeating->perform(&widget);
    kit.ticks(2);
    EXPECT_EQ(action->sources.size(), 2u);
    kit.ticks(6);
    EXPECT_EQ(action->sources.size(), 4u);
    stop->perform(&widget);
    kit.ticks(6);
    EXPECT_EQ(action->sources.size(), 4u);
}

TEST_F(WidgetTest, ATimedActionWithoutActionIsFatal) {
    // The check is made in the constructor, so a missing action is caught where it is passed and
    // not when the timer fires.
    EXPECT_DEATH(new CUIFWidget::CActionTimed(50, 50, nullptr), "Assertion failed! \\(cuifwidget:");
}

TEST_F(WidgetTest, InvalidationDrawsAtOnceOnlyWithNothingPending) {
    Held model(new CUIFDefaultPresentationModel);
    auto* a = kit.show(new TestWidget(0, 0, 10, 10, model.get()));
    auto* b = kit.show(new TestWidget(100, 100, 10, 10, model.get()));
    a->visualAspect(0)->fillColor().setPacked(0x112233);
    // Nothing is pending, so true draws the new fill during the call and leaves no area behind.
    a->invalidate(true);
    EXPECT_EQ(kit.at(5, 5), 0x112233u);
    EXPECT_FALSE(CUIFWidget::hasPendingArea());
    // With false the area of b waits for a flush; this is what keeps the next call on a from
    // drawing.
    b->invalidate(false);
    a->visualAspect(0)->fillColor().setPacked(0x445566);
    a->invalidate(true);  // an area is pending: only added to it
    EXPECT_EQ(kit.at(5, 5), 0x112233u);
    // The rectangle around 0 to 9 and 100 to 109, in both directions, with inclusive corners.
    EXPECT_EQ(CUIFWidget::pendingArea(), (peg::PegRectangle{0, 0, 109, 109}));
    CUIFWidget::flushInvalidArea();
    EXPECT_EQ(kit.at(5, 5), 0x445566u);
    EXPECT_FALSE(CUIFWidget::hasPendingArea());
    // Right and bottom one before left and top is the same empty form a collapsed widget has, so
    // invalidating such a widget adds nothing.
    CUIFWidget::invalidateArea({5, 5, 4, 4});  // empty: ignored
    EXPECT_FALSE(CUIFWidget::hasPendingArea());
}

// Areas far apart are drawn each by itself, not as the rectangle around them, and presented
// together; areas that overlap or touch join, and more areas than are kept apart join the one
// they grow least.
TEST_F(WidgetTest, PendingAreasFarApartAreDrawnEachByItselfAndPresentedTogether) {
    struct Counting : TestWidget {
        using TestWidget::TestWidget;
        // Counts and draws nothing itself. The fill does not come from here, which is why the
        // pixel checks below still find the aspects' colours.
        void drawContent() override { ++draws; }
        int draws = 0;
    };
    Held model(new CUIFDefaultPresentationModel);
    const auto shown = [&](int16_t x, int16_t y, int16_t w) {
        auto* widget = new Counting(x, y, w, 10, model.get());
        widget->visualAspect(0)->fillColor().setPacked(0x808080);
        return kit.show(widget);
    };
    std::vector<Counting*> corners;
    // The corners start at 0, 60, 120 up to 300 and are 10 wide, so 50 free pixels keep neighbours
    // from touching.
    for (int16_t i = 0; i < 6; ++i) corners.push_back(shown(static_cast<int16_t>(i * 60), 0, 10));
    auto* between = shown(0, 100, 400);
    auto* below = shown(0, 200, 10);
    // Showing the widgets has drawn each of them once and presented them; clearing that here
    // leaves the present count to the flush under test.
    kit.display().clearPresented();
    corners[0]->visualAspect(0)->fillColor().setPacked(0x112233);
    corners[0]->invalidate(false);
    below->visualAspect(0)->fillColor().setPacked(0x445566);
    below->invalidate(false);
    // pendingArea answers the rectangle around all areas, even where they are kept apart; the draw
    // counts after the flush show the difference.
    EXPECT_EQ(CUIFWidget::pendingArea(), (peg::PegRectangle{0, 0, 9, 209}));
    CUIFWidget::flushInvalidArea();
    EXPECT_EQ(corners[0]->draws, 2);
    EXPECT_EQ(below->draws, 2);
    EXPECT_EQ(between->draws, 1);  // lies in the rectangle around them only
    EXPECT_EQ(kit.at(5, 5), 0x112233u);
    EXPECT_EQ(kit.at(5, 205), 0x445566u);
    EXPECT_EQ(kit.display().presentCount(), 1);
    // The same pixels as the pending rectangle above: inclusive corners 9 and 209 there, 10 and
    // 210 here.
    EXPECT_EQ(kit.display().presentedArea(), (display::Area{0, 0, 10, 210}));

    // Overlapping areas join: the widget between is drawn once.
    CUIFWidget::invalidateArea({0, 100, 199, 109});
    // Columns 150 to 199 lie in both areas. Drawn separately, the widget would be counted twice,
    // giving 3 draws below instead of 2.
    CUIFWidget::invalidateArea({150, 100, 399, 109});
    EXPECT_EQ(CUIFWidget::pendingArea(), (peg::PegRectangle{0, 100, 399, 109}));
    CUIFWidget::flushInvalidArea();
    EXPECT_EQ(between->draws, 2);

    // Six corners, four kept apart: each is drawn once all the same, the widget below them not.
    for (Counting* corner : corners) corner->invalidate(false);
    CUIFWidget::flushInvalidArea();
    // The first corner was also drawn by the first flush, so it stands at 3 and the others at 2.
    // Joined corners still cover rows 0 to 9 alone and do not reach the widget at row 100.
    for (Counting* corner : corners) EXPECT_EQ(corner->draws, corner == corners[0] ? 3 : 2);
    EXPECT_EQ(between->draws, 2);
    EXPECT_FALSE(CUIFWidget::hasPendingArea());
}

TEST_F(WidgetTest, PressObserversAndSimulatedClicks) {
    Held model(new CUIFDefaultPresentationModel);
    auto* widget = kit.show(new TestWidget(10, 10, 20, 20, model.get()));
    Held observer(new Recorder);
    CUIFWidget::addPressObserver(observer.get());
    // Adding the observer twice must leave one entry: it is notified once below, and a single
    // removal ends the calls.
    CUIFWidget::addPressObserver(observer.get());
    CUIFWidget::notifyPressObservers(widget);
    EXPECT_EQ(observer->sources, (std::vector<peg::PegThing*>{widget}));
    // The observer list is shared by all widgets, so an observer has to be taken out before the
    // test ends.
    CUIFWidget::removePressObserver(observer.get());
    CUIFWidget::notifyPressObservers(widget);
    EXPECT_EQ(observer->sources.size(), 1u);

    Held press(new PositionRecorder);
    widget->addMoveAction(press.get());
    model->setEnabled(false);
    widget->simulateClick();  // disabled: nothing
    // Nothing may be queued for a disabled widget, not even the pointer up.
    EXPECT_TRUE(kit.queue().isEmpty());
    model->setEnabled(true);
    widget->simulateClick();
    EXPECT_EQ(kit.queue().size(), 1u);  // the pointer up follows through the queue
    // Works off the queued pointer up, so the click is complete before the test ends.
    kit.settle();
}

TEST_F(WidgetTest, FreeingResourcesByLevel) {
    // Registers itself as the stream factory and unregisters in its destructor. Declared first, it
    // goes last, after the providers that load through it.
    MemoryFactory factory;
    TestBitmap pixels(4, 4, 0x00FF00);
    factory.resources["a"] = {"", pegStreamOf(pixels)};
    factory.resources["b"] = factory.resources["a"];
    Held model(new CUIFDefaultPresentationModel);
    Held a(new CUIFLoadableBitmapProvider("a", nullptr));
    Held b(new CUIFLoadableBitmapProvider("b", nullptr));
    auto* parent = new TestWidget(0, 0, 100, 100, model.get());
    auto* child = new TestWidget(10, 10, 20, 20, model.get());
    parent->add(child, false);
    // The parent uses one provider and the child the other, so the checks can tell whose bitmap
    // was freed.
    parent->visualAspect(0)->bitmap()->setProvider(a.get());
    child->visualAspect(0)->icon()->setProvider(b.get());
    kit.show(parent);
    ASSERT_NE(a->decodedBitmap(), nullptr);
    ASSERT_NE(b->decodedBitmap(), nullptr);
    // Level 0 frees what the widget's own aspects use: the parent's bitmap goes and the child's
    // icon stays decoded.
    Held level0(parent->createFreeResourcesAction(0));
    level0->perform(nullptr);
    EXPECT_EQ(a->decodedBitmap(), nullptr);
    EXPECT_NE(b->decodedBitmap(), nullptr);
    // Flushes what is pending, as invalidate(true) draws at once only then. That drawing decodes
    // the parent's bitmap again, so level 1 has both bitmaps to free.
    kit.settle();
    parent->invalidate(true);
    parent->freeResources(1);  // the children first
    EXPECT_EQ(a->decodedBitmap(), nullptr);
    EXPECT_EQ(b->decodedBitmap(), nullptr);
    parent->invalidate(true);
    parent->freeResources(2);
    EXPECT_EQ(a->decodedBitmap(), nullptr);
    // Level 2 goes beyond the widget and its children: it leaves the manager's whole rectangle to
    // be redrawn.
    EXPECT_EQ(CUIFWidget::pendingArea(), kit.manager().realRect());
    kit.settle();
    // Destroyed while both providers, the model and the factory still exist.
    peg::PegThing::destroy(parent);
}

TEST_F(WidgetTest, EmptyWidgetsAndTextsForEveryAspect) {
    Held model(new CUIFDefaultPresentationModel);
    TestWidget widget(0, 0, 10, 10, model.get());
    EXPECT_TRUE(widget.isEmpty());  // no aspect
    CUIFVisualAspect* aspect = widget.visualAspect(0);
    EXPECT_TRUE(widget.isEmpty());
    EXPECT_TRUE(widget.isTransparent());
    // Setting the colour gives the aspect a caption, but a caption with no text to show does not
    // stop the widget from being empty.
    aspect->caption()->color().setPacked(0);
    EXPECT_TRUE(widget.isEmpty());  // the model has neither text nor number
    Held number(new CUIFDefaultValueModel(1.0f));
    // A value model has a number to show, so the same caption now counts as content. The plain
    // model is put back afterwards, so the next change comes from the fill alone.
    widget.setModel(number.get());
    EXPECT_FALSE(widget.isEmpty());
    widget.setModel(model.get());
    aspect->fillColor().setPacked(0x808080);
    EXPECT_FALSE(widget.isEmpty());
    EXPECT_FALSE(widget.isTransparent());
    // Creates a second aspect, so the checks below show that setText reaches both and not just the
    // current one.
    widget.visualAspect(2);
    Held text(new CUIFSimpleTextProvider("label", false));
    widget.setText(text.get());
    EXPECT_EQ(widget.findVisualAspect(0)->textIfAny()->textProvider(), text.get());
    EXPECT_EQ(widget.findVisualAspect(2)->textIfAny()->textProvider(), text.get());
}

TEST_F(WidgetTest, StyleNamesDecideThePlayPauseDecoration) {
    TestWidget widget(0, 0, 10, 10);
    // With no style name set the decoration is shown. Two particular names turn it off, and the
    // last check shows that a later name replaces the earlier one instead of adding to it.
    EXPECT_TRUE(widget.showsPlayPauseDecoration(nullptr));
    widget.setStyleName("_background");
    EXPECT_FALSE(widget.showsPlayPauseDecoration(nullptr));
    widget.setStyleName("_noPlayPauseDecoration");
    EXPECT_FALSE(widget.showsPlayPauseDecoration(nullptr));
    widget.setStyleName("default");
    EXPECT_TRUE(widget.showsPlayPauseDecoration(nullptr));
}

}  // namespace uif_tests
