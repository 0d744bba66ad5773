// The stitch editor: its point list, the selection, the editing actions, the history, the width
// lock and the grid, triple-stitch detection, freehand strokes and the replay.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "msgi/cmsgtimer.h"
#include "peg/pegthing.h"
#include "support/msgboxanswers.h"
#include "support/uibus.h"
#include "support/uikit.h"
#include "uicsew/cuicsewapp.h"
#include "uicsew/cuicsewstitchview.h"
#include "uicsew/cuistitcheditor.h"
#include "uif/cuifpanel.h"
#include "uif/cuifposition.h"
#include "uif/cuifvisuallook.h"

namespace uicsew_tests {

using UICSew::CUIStitchEditor;
using Point = CUIStitchEditor::CEditorPoint;
using XY = std::pair<int32_t, int32_t>;

namespace {

// Adds nothing to CUICSewApp but fixed constructor arguments, so the fixture can make the
// application object that the editor is built on.
class EditorSewApp : public UICSew::CUICSewApp {
public:
    EditorSewApp() : CUICSewApp(nullptr, "EditorSewApp") {}
};

// Copies the coordinates out of the linked list so that a whole path can be compared, and printed
// on failure, in one check. Flags, anchor and current point are left out and need checks of their
// own.
std::vector<XY> pointsOf(const CUIStitchEditor& editor) {
    std::vector<XY> out;
    for (const Point* p = editor.firstPoint(); p != nullptr; p = p->next) out.emplace_back(p->x, p->y);
    return out;
}

// A list of points along y at the given x values, 1 mm apart; the last one current.
void line(CUIStitchEditor& e, const std::vector<int32_t>& xs) {
    // The growing y keeps each point off the one before it. Without it, equal x values such as {0,
    // 0, 0} would give a single point, since adding at the current point adds nothing. Expects an
    // empty list.
    for (size_t i = 0; i < xs.size(); ++i) e.addPoint(xs[i], static_cast<int32_t>(i) * 1000);
}

}  // namespace

// Each test gets its own application and editor, reached through edit() on the UI thread. The
// editor keeps its state from one edit() call to the next within a test, and several tests build
// on that.
class StitchEditor : public testsupport::UiBusFixture {
protected:
    void SetUp() override {
        UiBusFixture::SetUp();
        // Done before the editor exists, since its replay is driven by timer messages.
        MSGI::CMsgTimer::initTimers();
        onUi([this] {
            app_ = new EditorSewApp();
            editor_ = new CUIStitchEditor(app_);
            // Without this hold, destroying a panel that shows the editor could end the editor's
            // life in the middle of a test.
            editor_->retain();  // the widgets showing it hold it too
        });
    }
    void TearDown() override {
        onUi([this] {
            // The editor was built on the application, so it is given up first.
            editor_->release();
            delete app_;
        });
        UiBusFixture::TearDown();
    }
    // Runs on the UI thread with the editor.
    void edit(const std::function<void(CUIStitchEditor&)>& fn) {
        // The editor and the lambda are captured by reference, which relies on onUi() having
        // finished the call when it returns. The tests do the same with their own locals.
        onUi([&] { fn(*editor_); });
    }
    EditorSewApp* app_ = nullptr;
    CUIStitchEditor* editor_ = nullptr;
};

TEST_F(StitchEditor, AddingAtTheCurrentPointAddsNothingAndWithoutOneInsertsAfterTheFirst) {
    edit([](CUIStitchEditor& e) {
        e.addPoint(0, 0);
        e.addPoint(0, 0);
        EXPECT_EQ(pointsOf(e), (std::vector<XY>{{0, 0}}));
        e.addPoint(0, 1000);
        e.addPoint(0, 2000);
        // Points are numbered from 1, so 0 means that there is no current point. The list itself
        // is unchanged.
        e.setValue(0);
        EXPECT_EQ(e.currentPoint(), nullptr);
        EXPECT_EQ(e.value(), 0);
        e.addPoint(500, 500);
        EXPECT_EQ(pointsOf(e), (std::vector<XY>{{0, 0}, {500, 500}, {0, 1000}, {0, 2000}}));
        // The inserted point has become the current one, at place 2. The range of the value then
        // runs from 1 to the number of points.
        EXPECT_EQ(e.value(), 2);
        EXPECT_EQ(e.minimum(), 1);
        EXPECT_EQ(e.maximum(), 4);
    });
}

// Adding leaves the limit to the operation that grows the list (a design being loaded is counted
// whole before it is refused).
TEST_F(StitchEditor, TheTwoThousandAndFirstPointPushesTheFirstOut) {
    edit([](CUIStitchEditor& e) {
        // Every add is accepted, including the one beyond 2000. The y values run from 0 to 200000.
        for (int32_t i = 0; i < 2001; ++i) e.addPoint(0, i * 100);
        EXPECT_EQ(e.count(), 2001);
        e.limitPointCount();
        EXPECT_EQ(e.count(), 2000);
        // The point at y = 0 has gone, so the list now starts at 100. Points are dropped at the
        // front, which leaves the current point at the end untouched.
        EXPECT_EQ(e.firstPoint()->y, 100);
        EXPECT_EQ(e.currentPoint()->y, 200000);
    });
}

TEST_F(StitchEditor, DeletingASelectionKeepsItsEndsInsideTheList) {
    // An anchor of 0 stands for no selection: the action then works on the current point alone.
    struct Case {
        const char* name;
        int32_t anchor, current;    // 1-based
        std::vector<int32_t> left;  // the x values that stay
    };
    // An end of the selection that has neighbours on both sides stays; one that is the first or
    // last point of the list goes. So 2 to 4 removes only point 3, 1 to 3 removes points 1 and 2,
    // and 3 to 5 removes points 4 and 5. With 2 and 3 nothing lies between the ends, and the
    // current point, 3, is removed.
    const Case cases[] = {
        {"three in the middle", 2, 4, {0, 1, 3, 4}}, {"the first three", 1, 3, {2, 3, 4}},
        {"one point", 0, 3, {0, 1, 3, 4}},           {"two points", 2, 3, {0, 1, 3, 4}},
        {"the last three", 3, 5, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        edit([&](CUIStitchEditor& e) {
            // The same editor serves all cases, so each one starts by emptying the list.
            e.perform(CUIStitchEditor::kNew);
            line(e, {0, 1, 2, 3, 4});
            e.setValue(static_cast<float>(c.anchor));
            // The anchor is set at the point current at that moment. Moving the current point
            // afterwards stretches the selection, so the order of these steps matters.
            if (c.anchor > 0) e.markSelection(true);
            e.setValue(static_cast<float>(c.current));
            e.perform(CUIStitchEditor::kDelete);
            std::vector<int32_t> xs;
            for (const Point* p = e.firstPoint(); p != nullptr; p = p->next) xs.push_back(p->x);
            EXPECT_EQ(xs, c.left) << c.name;
            // The points the selection was made of may be gone, so no anchor is left after
            // deleting.
            EXPECT_EQ(e.anchor(), nullptr) << c.name;
        });
    }
}

TEST_F(StitchEditor, RepeatingCopiesTheSelectionByItsStepAndPushesTheRestAlong) {
    edit([](CUIStitchEditor& e) {
        e.addPoint(100, 0);
        // A first point has no predecessor to take a step from, so the copy is placed 1 mm further
        // along with the same x.
        e.perform(CUIStitchEditor::kRepeat);  // a single first point
        EXPECT_EQ(pointsOf(e), (std::vector<XY>{{100, 0}, {100, 1000}}));
        e.addPoint(600, 3000);
        // The step from (100, 1000) to (600, 3000) is 500 across and 2000 along, so the copy lands
        // at (1100, 5000).
        e.perform(CUIStitchEditor::kRepeat);  // by its step from the predecessor
        EXPECT_EQ(pointsOf(e), (std::vector<XY>{{100, 0}, {100, 1000}, {600, 3000}, {1100, 5000}}));
        // Points 2 and 3 copied after 3, shifted by their y span; point 4 follows.
        e.setValue(2);
        e.markSelection(true);
        e.setValue(3);
        // The selection spans 3000 - 1000 = 2000 along. The copies keep their x and move by that:
        // (100, 3000) and (600, 5000). The old point 4 is pushed from 5000 to 7000 to make room.
        e.perform(CUIStitchEditor::kRepeat);
        EXPECT_EQ(pointsOf(e),
                  (std::vector<XY>{{100, 0}, {100, 1000}, {600, 3000}, {100, 3000}, {600, 5000}, {1100, 7000}}));
        // The selection has moved to the copies, points 4 and 5, so repeating again would continue
        // from there.
        EXPECT_EQ(e.numberOf(e.anchor()), 4);
        EXPECT_EQ(e.numberOf(e.currentPoint()), 5);
    });
}

TEST_F(StitchEditor, TogglingTheTripleFlagSparesTheSelectionsFirstPoint) {
    edit([](CUIStitchEditor& e) {
        line(e, {0, 0, 0});
        // With no anchor the selection is the current point alone. It is then also the first point
        // of the selection, which is spared.
        e.perform(CUIStitchEditor::kToggleTriple);  // one point: nothing
        for (const Point* p = e.firstPoint(); p != nullptr; p = p->next) EXPECT_FALSE(p->hasFlags(Point::kTriple));
        EXPECT_FALSE(e.isActionActive(CUIStitchEditor::kToggleTriple));
        e.perform(CUIStitchEditor::kSelectAll);
        e.perform(CUIStitchEditor::kToggleTriple);
        // The flag belongs to the stitch that leads into a point. The stitch into the first
        // selected point starts outside the selection, so that point is left alone.
        EXPECT_FALSE(e.firstPoint()->hasFlags(Point::kTriple));
        EXPECT_TRUE(e.firstPoint()->next->hasFlags(Point::kTriple));
        EXPECT_TRUE(e.currentPoint()->hasFlags(Point::kTriple));
        // The action counts as active although the first selected point has no flag.
        EXPECT_TRUE(e.isActionActive(CUIStitchEditor::kToggleTriple));
    });
}

TEST_F(StitchEditor, AWidthLockStopsAMoveAtItsBand) {
    // The move asked for and the one that happens. A lock of 4 mm gives a band from -2000 to 2000,
    // and the points lie at -1000 and 1500. To the left there is room for 1000, so -1000 passes
    // whole; to the right only 500 is left, so 1000 and 1500 are both cut to 500.
    struct Case {
        int32_t dx, moved;
    };
    for (const Case c :
         {Case{-1000, -1000}, Case{-500, -500}, Case{0, 0}, Case{500, 500}, Case{1000, 500}, Case{1500, 500}}) {
        edit([&](CUIStitchEditor& e) {
            e.perform(CUIStitchEditor::kNew);
            e.widthLockModel()->setValue(4);
            line(e, {-1000, 1500});
            e.perform(CUIStitchEditor::kSelectAll);
            // Both points must shift by the same cut amount, so the shape is kept. Holding each
            // point in the band separately would squeeze the stitch.
            e.movePoints(e.selectedPoints(), c.dx, 0);
            EXPECT_EQ(e.firstPoint()->x, -1000 + c.moved) << c.dx;
            EXPECT_EQ(e.currentPoint()->x, 1500 + c.moved) << c.dx;
        });
    }
    edit([](CUIStitchEditor& e) {
        // The lock of 4 is still set from the last turn of the loop. The limit is half the locked
        // width, measured from the middle.
        EXPECT_EQ(e.xDistanceModel()->maximum(), 2000);
        EXPECT_EQ(e.clampToWidth(-2500), -2000);
        e.widthLockModel()->setValue(0);
        // A lock of 0 means none, and the wide limit applies again.
        EXPECT_EQ(e.xDistanceModel()->maximum(), 1000000);
    });
}

TEST_F(StitchEditor, SnappingRoundsHalvesAwayFromZeroAndOnlyWhileOn) {
    edit([](CUIStitchEditor& e) {
        int32_t x = 1499, y = 1499;
        e.snapToGrid(x, y);
        EXPECT_EQ(x, 1499);  // grid snap is off
        e.perform(CUIStitchEditor::kToggleGridSnap);
        EXPECT_TRUE(e.isActionActive(CUIStitchEditor::kToggleGridSnap));
        // The grid is 1 mm. 1499 goes down to 1000 and 1500 up to 2000; -1500 goes to -2000, away
        // from zero and not towards it. Both axes get the same number because they round alike.
        for (const XY& c : {XY{-1500, -2000}, XY{1499, 1000}, XY{1500, 2000}, XY{-499, 0}, XY{0, 0}}) {
            int32_t sx = c.first, sy = c.first;
            e.snapToGrid(sx, sy);
            EXPECT_EQ(sx, c.second) << c.first;
            EXPECT_EQ(sy, c.second) << c.first;
        }
        // A lock of 3 mm makes the band -1500 to 1500. It wins over the grid, so the x may end
        // between grid lines, while the y along the feed is not held.
        e.widthLockModel()->setValue(3);
        int32_t wide = 2600, along = 2600;
        e.snapToGrid(wide, along);
        EXPECT_EQ(wide, 1500);  // rounded to 3000, then held in the band
        EXPECT_EQ(along, 3000);
    });
}

TEST_F(StitchEditor, TheHistoryKeepsTwentyOneSnapshotsAndUndoAndRedoWalkThem) {
    edit([](CUIStitchEditor& e) {
        // Snapshots are taken only by the explicit call here. Snapshot k holds k points, which
        // lets the checks below tell from a point number which one they are looking at.
        for (int32_t i = 0; i < 22; ++i) {
            e.addPoint(0, i * 1000);
            e.recordHistory();
        }
        // A reference to the live history, so the checks further down see what undo, redo and
        // recording have done to it.
        const CUIStitchEditor::CEditorHistory& h = e.history();
        EXPECT_EQ(h.size(), 21);
        EXPECT_EQ(h.index(), 20);
        EXPECT_EQ(h.at(0).current, 2);  // the oldest, of one point, went
        e.perform(CUIStitchEditor::kUndo);
        // Undo goes from index 20 to 19, the snapshot of 21 points, and brings back its current
        // point as well.
        EXPECT_EQ(e.count(), 21);
        EXPECT_EQ(e.numberOf(e.currentPoint()), 21);
        EXPECT_TRUE(e.canPerform(CUIStitchEditor::kRedo));
        e.perform(CUIStitchEditor::kRedo);
        EXPECT_EQ(e.count(), 22);
        EXPECT_FALSE(e.canPerform(CUIStitchEditor::kRedo));
        // A new snapshot after an undo drops the ones after the index.
        e.perform(CUIStitchEditor::kUndo);
        // The index must be on the last snapshot again after recording. Otherwise redo would lead
        // into a path that no longer follows from this one.
        e.recordHistory();
        EXPECT_FALSE(e.canPerform(CUIStitchEditor::kRedo));
        EXPECT_EQ(h.index(), h.size() - 1);
    });
}

TEST_F(StitchEditor, ForwardBackForwardWithinHalfAMillimetreBecomesOneTripleStitch) {
    struct Case {
        int32_t back;  // how far the back stitch falls short, on each axis
        std::vector<XY> left;
        bool triple;
    };
    // The back stitch is compared with the starting point on each axis separately. At 499 on both
    // it is about 706 away in a straight line and still counts; at 500 it does not. The four
    // points then shrink to two, and the last carries the triple flag in place of the extra
    // stitches.
    for (const Case& c : {Case{400, {{0, 0}, {0, 3000}}, true}, Case{499, {{0, 0}, {0, 3000}}, true},
                          Case{500, {{0, 0}, {0, 3000}, {500, 500}, {0, 3000}}, false}}) {
        edit([&](CUIStitchEditor& e) {
            e.perform(CUIStitchEditor::kNew);
            e.addPoint(0, 0);
            e.addPoint(0, 3000);
            e.addPoint(c.back, c.back);
            e.addPoint(0, 3000);
            e.detectTripleStitches();
            EXPECT_EQ(pointsOf(e), c.left) << c.back;
            // Walks to the end because the flag is expected on the last point in either outcome,
            // whether two or four points are left.
            Point* last = e.firstPoint();
            while (last->next != nullptr) last = last->next;
            EXPECT_EQ(last->hasFlags(Point::kTriple), c.triple) << c.back;
        });
    }
}

TEST_F(StitchEditor, AStraightStrokeKeepsItsEndsAndMidpointsOfAtMostFourMillimetres) {
    edit([](CUIStitchEditor& e) {
        // The stroke is 101 points that waver by 0.04 mm, as a hand would. Both ends have an even
        // index and so lie at x = 0.
        for (int32_t y = 0; y <= 10000; y += 100) e.addStrokePoint((y / 100) % 2 == 0 ? 0 : 40, y);
        // The stroke is simplified within the selection, so all of it is selected first.
        e.perform(CUIStitchEditor::kSelectAll);
        e.simplifyStroke();
        // The wavering is dropped and only the two ends remain. 10 mm is more than 4, so it is
        // halved to 5 and again to 2.5, which gives three midpoints.
        EXPECT_EQ(pointsOf(e), (std::vector<XY>{{0, 0}, {0, 2500}, {0, 5000}, {0, 7500}, {0, 10000}}));
        // The marks used while drawing and simplifying must not stay on the points that are kept.
        for (const Point* p = e.firstPoint(); p != nullptr; p = p->next)
            EXPECT_FALSE(p->hasFlags(Point::kStroke | Point::kKeep));
    });
}

TEST_F(StitchEditor, AStrokeWithACornerKeepsTheCorner) {
    edit([](CUIStitchEditor& e) {
        // Seven points down and then six across, meeting at (0, 3000). Each leg is 3 mm, below the
        // 4 mm limit, so no midpoints are added and only the corner joins the ends.
        for (int32_t y = 0; y <= 3000; y += 500) e.addStrokePoint(0, y);
        for (int32_t x = 500; x <= 3000; x += 500) e.addStrokePoint(x, 3000);
        e.perform(CUIStitchEditor::kSelectAll);
        e.simplifyStroke();
        EXPECT_EQ(pointsOf(e), (std::vector<XY>{{0, 0}, {0, 3000}, {3000, 3000}}));
    });
}

TEST_F(StitchEditor, TheNearestPointIsFoundInSixtyFourBits) {
    edit([](CUIStitchEditor& e) {
        e.addPoint(0, 0);
        e.addPoint(0, 3000);
        // Asked for y = 6000, the second point is 3000 away, squared 9000000. This one is 65600
        // away, squared 4303360000, which in 32 bits would wrap to 8392704 and wrongly look
        // nearer.
        e.addPoint(0, 71600);
        // 3 mm from the second point and 65.6 mm from the last, whose square wraps in 32 bits.
        EXPECT_EQ(e.nearestPoint(0, 3000 + 3000), e.firstPoint()->next);
        EXPECT_EQ(e.nearestPoint(0, 1500), e.firstPoint());  // a tie goes to the earlier point
        // The square is close to 4 times ten to the 18th, which still fits a signed 64-bit number.
        EXPECT_EQ(e.nearestPoint(0, 2000000000), e.currentPoint());
    });
}

TEST_F(StitchEditor, ReplayTakesATickPerStitchAndThreeForATripleStitch) {
    edit([](CUIStitchEditor& e) {
        line(e, {0, 0, 0});
        // The flag on point 2 makes the stitch from 1 to 2 the triple one.
        e.firstPoint()->next->setFlags(Point::kTriple, true);
        // Building the list left point 3 current, yet the first tick shows point 2: the replay
        // starts from the beginning, not from the current point.
        e.perform(CUIStitchEditor::kPlayOrStop);
        EXPECT_TRUE(e.isPlaying());
        EXPECT_TRUE(e.isActionActive(CUIStitchEditor::kPlayOrStop));
        // Actions that change the path wait until the replay has ended, but starting a new one is
        // still allowed.
        EXPECT_FALSE(e.canPerform(CUIStitchEditor::kDelete));
        EXPECT_TRUE(e.canPerform(CUIStitchEditor::kNew));
        std::vector<std::pair<int32_t, int32_t>> seen;  // point number and phase after each tick
        const MSGI::CMsgTimer tick;
        // The ticks are called by hand, so no real time passes. The bound of 10 keeps a replay
        // that fails to end from hanging the test.
        while (e.isPlaying() && seen.size() < 10) {
            e.onMsgTimer(tick);
            seen.emplace_back(static_cast<int32_t>(e.value()), e.playPhase());
        }
        // Point 2 takes three ticks, phases 0 to 2, and point 3 takes one. The fifth tick finds no
        // further point: it leaves the value alone and ends the replay, which is why the loop
        // stops there.
        EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{2, 0}, {2, 1}, {2, 2}, {3, 0}, {3, 0}}));
        e.perform(CUIStitchEditor::kStop);
        EXPECT_FALSE(e.isPlaying());
    });
}

TEST_F(StitchEditor, CanPerformFollowsThePointsTheSelectionAndTheHistory) {
    edit([](CUIStitchEditor& e) {
        using E = CUIStitchEditor;
        // The list is empty, so there is nothing to clear or delete, and no snapshot has been
        // taken yet. Recentring only concerns the view and is offered all the same.
        EXPECT_FALSE(e.canPerform(E::kNew));
        EXPECT_FALSE(e.canPerform(E::kDelete));
        EXPECT_FALSE(e.canPerform(E::kUndo));
        EXPECT_TRUE(e.canPerform(E::kRecentre));
        e.addPoint(0, 0);
        EXPECT_TRUE(e.canPerform(E::kNew));
        // One point is enough to start anew but not to select or flip a range, which needs two.
        EXPECT_FALSE(e.canPerform(E::kSelectAll));
        EXPECT_FALSE(e.canPerform(E::kFlipAlong));
        e.addPoint(1000, 1000);
        e.perform(E::kSelectAll);
        EXPECT_TRUE(e.canPerform(E::kFlipAlong));
        EXPECT_TRUE(e.isActionActive(E::kSelectAll));
        EXPECT_FALSE(e.isActionActive(E::kToggleAnchor));
        EXPECT_FALSE(e.isActionActive(E::kClearSelection));
        // The extent of the selection across and along, turned from 1000 thousandths into 1.0 mm
        // on each axis.
        EXPECT_STREQ(e.sizeText(), "1.0 x 1.0");
        // Everything is selected already, so the toggle takes the selection away.
        e.perform(E::kToggleSelectAll);
        EXPECT_TRUE(e.isActionActive(E::kClearSelection));
        // The test has not recorded anything itself; the actions it performed have left snapshots
        // to go back to.
        EXPECT_TRUE(e.canPerform(E::kUndo));
    });
}

// Going to a point asks for its number in a number entry box that starts at the current one; the
// number entered, kept within the list, names the new current point.
TEST_F(StitchEditor, GoingToAPointTakesTheNumberEnteredWithinTheList) {
    // The first part of an answer is how the box is closed, 0 for confirmed and 1 for declined.
    // The second is the text typed, if there is one.
    struct Case {
        testsupport::AnsweredBoxes::Answer answer;
        int32_t current;
    };
    // The list has five points and point 4 is current. A number outside the list is moved to its
    // nearest end, 0 to 1 and 99 to 5. Declining, or confirming with nothing entered, leaves 4.
    const Case cases[] = {
        {{0, "2"}, 2},          {{0, "0"}, 1}, {{0, "99"}, 5}, {{1, "2"}, 4},  // declined
        {{0, std::nullopt}, 4},                                                // confirmed with nothing entered

    };
    for (const Case& c : cases) {
        // Registered anew for each case, so that the requests counted below belong to this case
        // only. The answer has to be in place before the action asks for it.
        testsupport::AnsweredBoxesRegistration registration;
        registration.boxes->answers = {c.answer};
        edit([&](CUIStitchEditor& e) {
            line(e, {0, 0, 0, 0, 0});
            e.setValue(4);
            e.perform(CUIStitchEditor::kGoToPoint);
            EXPECT_EQ(e.value(), static_cast<float>(c.current)) << c.answer.typed.value_or("(none)");
            // Leaves the list empty for the next case, and after the last one for the check
            // without a current point.
            e.clear();
        });
        ASSERT_EQ(registration.boxes->requests.size(), 1u);
        const testsupport::AnsweredBoxes::Request& asked = registration.boxes->requests.front();
        EXPECT_EQ(asked.type, 6);
        EXPECT_EQ(asked.text, "#");
        EXPECT_EQ(asked.parameter->getId(), 236);
        // The box is offered the current number as its default. The request can be read here
        // because the registration lasts to the end of the loop body.
        EXPECT_EQ(asked.parameter->getValue(PARI::CParameter::DEFAULT, false)->asLong(), 4);
    }
    testsupport::AnsweredBoxesRegistration registration;
    edit([](CUIStitchEditor& e) { e.perform(CUIStitchEditor::kGoToPoint); });  // no current point
    // Without a current point there is no number to start from, so no box is opened.
    EXPECT_TRUE(registration.boxes->requests.empty());
}

TEST_F(StitchEditor, FlippingReversesTheXValuesAndTheStepsAndTheRotationTurnsThemDown) {
    edit([](CUIStitchEditor& e) {
        e.addPoint(0, 0);
        e.addPoint(1000, 1000);
        e.addPoint(-2000, 4000);
        e.perform(CUIStitchEditor::kSelectAll);
        e.perform(CUIStitchEditor::kFlipAlong);
        // The x values 0, 1000, -2000 are read backwards. The steps along, 1000 and 3000, change
        // places too, so y runs 0, 3000, 4000 and the path still starts at 0 and ends at 4000.
        EXPECT_EQ(pointsOf(e), (std::vector<XY>{{-2000, 0}, {1000, 3000}, {0, 4000}}));
        e.perform(CUIStitchEditor::kRotate180);
        // The points are taken backwards and each y is reduced by the old last one: 4000 - 4000 =
        // 0, 3000 - 4000 = -1000, 0 - 4000 = -4000. The path still starts at 0 but now runs the
        // other way.
        EXPECT_EQ(pointsOf(e), (std::vector<XY>{{0, 0}, {1000, -1000}, {-2000, -4000}}));
        e.perform(CUIStitchEditor::kMirrorAcross);
        // Only the signs of the x values change; the order and the y values stay.
        EXPECT_EQ(pointsOf(e), (std::vector<XY>{{0, 0}, {-1000, -1000}, {2000, -4000}}));
    });
}

}  // namespace uicsew_tests

namespace uicsew_tests {

namespace {

// A prepared copy of the points, for the document.
struct Prepared {
    // The triple list may be shorter than the points; those without an entry are not triple. The
    // chain is linked by hand because preparedForSewing() takes plain points and needs no editor,
    // so these tests run without the UI fixture.
    explicit Prepared(const std::vector<XY>& points, const std::vector<bool>& triple = {}) {
        Point* last = nullptr;
        for (size_t i = 0; i < points.size(); ++i) {
            auto* p = new Point(points[i].first, points[i].second,
                                i < triple.size() && triple[i] ? uint32_t{Point::kTriple} : 0u);
            if (last == nullptr)
                source = p;
            else
                last->next = p;
            last = p;
        }
        // Returns a second chain and leaves the source standing, so the destructor has two chains
        // to delete. The struct owns both through plain pointers and must not be copied.
        first = CUIStitchEditor::preparedForSewing(source);
    }
    ~Prepared() {
        Point::deleteChain(source);
        Point::deleteChain(first);
    }
    // Flattens the prepared chain into x, y, centre and the feed-only mark, so that a whole path
    // can be compared at once.
    std::vector<std::tuple<int32_t, int32_t, int32_t, bool>> rows() const {
        std::vector<std::tuple<int32_t, int32_t, int32_t, bool>> out;
        for (const Point* p = first; p != nullptr; p = p->next)
            out.emplace_back(p->x, p->y, p->centre, p->hasFlags(Point::kFeedOnly));
        return out;
    }
    // The segment's actions of the current form.
    std::string actions() const {
        const std::string text = CUIStitchEditor::CUSPReader::document(first, false);
        // Cuts from the first action to the closing tags after the last one. The 7 added below is
        // the length of "<Child>". If either mark is not found the whole document is returned, so
        // that a failing check shows it.
        const size_t from = text.find("<Child><Element TYPE='Action'>");
        const size_t to = text.rfind("</Child></Element></Child>");
        return from == std::string::npos || to == std::string::npos ? text : text.substr(from + 7, to - from - 7);
    }
    Point* source = nullptr;
    Point* first = nullptr;
};

// The block carried by an action that only feeds. The checks compare text exactly, so the spaces
// around it, which differ from place to place, are part of what is expected.
const std::string kSkip =
    "<Property v='ParameterSet'><Content><Element v='Parameter'><ID>127</ID><Def>1</Def></Element></Content>"
    "</Property>";

// Builds the expected text of a parameter with limits. The arguments stand in document order,
// minimum, default, maximum, so the default is in the middle.
std::string range(int id, const char* min, const char* def, const char* max) {
    return "<Element v='Parameter'><ID>" + std::to_string(id) + "</ID><Min>" + min + "</Min><Def>" + def +
           "</Def><Max>" + max + "</Max></Element>";
}
std::string value(int id, const char* def) {
    return "<Element v='Parameter'><ID>" + std::to_string(id) + "</ID><Def>" + def + "</Def></Element>";
}

}  // namespace

// The document is compared character by character, so the order of the parameters, the six
// decimals and the mixture of TYPE and v attributes all count. The parts common to both forms are
// built once, and only the wrapping around them differs.
TEST(StitchEditorDocument, TwoPointsMakeOnePatternOfTwoActionsInBothForms) {
    const Prepared two({{0, 0}, {0, 3000}});
    const std::string pattern =
        range(1, "0.000000", "9999.000000", "9999.000000") + value(6, "1.000000") +
        range(7, "0.000000", "1.000000", "1000.000000") + range(8, "-1.000000", "0.000000", "1.000000") +
        range(12, "-0.500000", "0.000000", "0.500000") + range(13, "-0.500000", "0.000000", "0.500000") +
        range(14, "0.000000", "0.250000", "1.000000") + range(23, "0.000000", "0.000000", "9.000000") +
        value(28, "0.000000") + value(29, "0.000000") + value(34, "0.000000") + value(37, "0.000000") +
        value(56, "0.000000") + range(58, "1.000000", "1.000000", "3.000000") + value(114, "0.000000") +
        value(116, "1.000000") + range(168, "0.000000", "1.000000", "65536.000000") +
        value(169, "Embedded Loomsketch") + value(170, "0000") + range(617, "-1.000000", "0.000000", "1.000000") +
        range(618, "-1.000000", "0.000000", "1.000000") + range(213, "0.000000", "0.000000", "1.000000") +
        range(334, "0.000000", "0.000000", "359.899994") + value(120, "0.000000") + value(217, "20C") +
        range(408, "-0.500000", "0.000000", "0.500000") + range(520, "0.100000", "1.000000", "10.000000") +
        value(218, "20C,40C") + range(382, "-1000000.000000", "0.000000", "1000000.000000") +
        range(383, "-1000000.000000", "0.000000", "1000000.000000") +
        range(404, "-1000000.000000", "0.000000", "1000000.000000") +
        range(405, "-1000000.000000", "0.000000", "1000000.000000") + range(519, "0.000000", "0.500000", "1.000000");
    const std::string combination =
        "<Combination TYPE='Combination'><Title>'Created by embedded Loomsketch'</Title><Property "
        "TYPE='ParameterSet'><Content>" +
        range(168, "0.000000", "1.000000", "65536.000000") + "</Content></Property></Combination>";
    // Actions hold steps in millimetres, so 3000 becomes 3.000000. The closing tags of the segment
    // are left off because the two forms continue differently after them.
    const std::string segment =
        "</Content></Property><Child><Element v='Segment'><Title>'Created by Stitcheditor'</Title><Property "
        "v='ParameterSet'><Content>" +
        value(9, "1.000000") + range(10, "0.000000", "1.000000", "1000.000000") +
        range(11, "-1.000000", "0.000000", "1.000000") +
        "</Content></Property><Child><Element TYPE='Action'><X>0.000000</X><Y>0.000000</Y></Element>"
        "<Element TYPE='Action'><X>0.000000</X><Y>3.000000</Y></Element></Child>";
    const std::string end = "<UserProperties></UserProperties></ElementTreePacker></root>";
    EXPECT_EQ(CUIStitchEditor::CUSPReader::document(two.first, false),
              "<root><ElementTreePacker ID='1' VERSION='3'>" + combination +
                  "<Patterns><Element TYPE='Pattern' VERSION='2'><Title>'Loomsketch Pattern'</Title><Property "
                  "TYPE='ParameterSet'><Content>" +
                  pattern + segment + "</Element></Child></Element></Patterns>" + end);
    // The second argument picks the form. This one has version 2, a list of pattern references and
    // a pattern with an ID, where the other has version 3 and the pattern as an element of a list.
    EXPECT_EQ(CUIStitchEditor::CUSPReader::document(two.first, true),
              "<root><ElementTreePacker ID='1' VERSION='2'>" + combination +
                  "<PatternReference><Element v='PatternReference'><Alias>Pattern</Alias><ObjectId>1 </ObjectId>"
                  "</Element></PatternReference><Pattern ID='1'><Title>'Loomsketch Pattern'</Title><Property "
                  "TYPE='ParameterSet'><Content>" +
                  pattern + segment + "</Element></Child></Pattern>" + end);
    EXPECT_FALSE(CUIStitchEditor::CUSPReader::needsSidewaysFeed(two.first));
}

TEST(StitchEditorDocument, AThirteenMillimetreStitchIsSplitIntoFourWithFeedOnlyMidpoints) {
    const Prepared long13({{0, 0}, {0, 13000}});
    using Row = std::tuple<int32_t, int32_t, int32_t, bool>;
    // 13 mm is halved to 6.5 and again to 3.25. The three points in between are feed-only, so the
    // needle still goes in only at the two ends that were drawn.
    EXPECT_EQ(long13.rows(), (std::vector<Row>{Row{0, 0, 0, false}, Row{0, 3250, 0, true}, Row{0, 6500, 0, true},
                                               Row{0, 9750, 0, true}, Row{0, 13000, 0, false}}));
    const std::string skipped = "<Element TYPE='Action'><X>0.000000</X><Y>3.250000</Y> " + kSkip + " </Element>";
    // The rows hold absolute places but the actions hold steps, so all four parts read 3.25. The
    // last has no skip block because it is the real stitch.
    EXPECT_EQ(long13.actions(), "<Element TYPE='Action'><X>0.000000</X><Y>0.000000</Y></Element>" + skipped + skipped +
                                    skipped + "<Element TYPE='Action'><X>0.000000</X><Y>3.250000</Y></Element>");
}

TEST(StitchEditorDocument, ASidewaysStitchSpreadsItsLateralFeedAndClosesWhereItBegan) {
    const Prepared wide({{0, 0}, {12000, 3000}});
    using Row = std::tuple<int32_t, int32_t, int32_t, bool>;
    // The target at 12 mm is reached by moving the centre 8 mm aside, which leaves 12 - 8 = 4 mm
    // for the needle itself.
    EXPECT_EQ(wide.rows(), (std::vector<Row>{Row{0, 0, 0, false}, Row{12000, 3000, 8000, false}}));
    std::string feed;
    const auto feedOnly = [&](const char* ffx) {
        feed +=
            std::string("<Element TYPE='Action'><X>0</X><Y>0</Y><FFX>") + ffx + "</FFX>  " + kSkip + "   </Element>";
    };
    std::string expected = "<Element TYPE='Action'><X>0.000000</X><Y>0.000000</Y></Element>";
    // The lateral feed adds up to the 8 mm of the centre: six actions of 1.08 are 6.48, one of
    // 0.44 makes 6.92, and the stitch itself feeds the last 1.08.
    for (int i = 0; i < 6; ++i) feedOnly("1.080000");
    feedOnly("0.440000");
    expected += feed + "<Element TYPE='Action'><X>4.000000</X><Y>3.000000</Y><FFX>1.080000</FFX></Element>";
    feed.clear();
    // The same 8 mm are fed back, followed by a closing action that moves the needle by -4. The
    // pattern thus ends where it began and can be repeated.
    for (int i = 0; i < 6; ++i) feedOnly("-1.080000");
    feedOnly("-0.440000");
    expected +=
        feed + "<Element TYPE='Action'><X>-4.000000</X><Y>0.000000</Y><FFX>-1.080000</FFX> " + kSkip + "  </Element>";
    EXPECT_EQ(wide.actions(), expected);
    const std::string text = CUIStitchEditor::CUSPReader::document(wide.first, false);
    // Lateral feed also changes the parameters: number 1 now has a default of 500 instead of 9999,
    // 217 and 120 take other values, and 408 is left out.
    EXPECT_NE(text.find(range(1, "0.000000", "500.000000", "9999.000000")), std::string::npos);
    EXPECT_NE(text.find(value(217, "40C") + value(120, "1.000000") + value(218, "20C,40C")), std::string::npos);
    EXPECT_EQ(text.find("<ID>408</ID>"), std::string::npos);
    EXPECT_TRUE(CUIStitchEditor::CUSPReader::needsSidewaysFeed(wide.first));
}

TEST(StitchEditorDocument, ThePreparationExpandsTriplesAndCloseOnlyWhenTheNeedleEndsAside) {
    // Back where it began after lateral feed: no closing action.
    const Prepared back({{0, 0}, {12000, 3000}, {8000, 6000}});
    const std::string actions = back.actions();
    // A closing action would feed back with negative values, so their absence shows that none was
    // written.
    EXPECT_EQ(actions.find("<FFX>-"), std::string::npos);
    const std::string last = "<Element TYPE='Action'><X>-4.000000</X><Y>3.000000</Y></Element>";
    EXPECT_EQ(actions.rfind(last), actions.size() - last.size()) << actions;
    // prev→p becomes prev→p→prev→p.
    const Prepared triple({{0, 0}, {500, 2000}, {0, 4000}}, {false, true, false});
    using Row = std::tuple<int32_t, int32_t, int32_t, bool>;
    // The triple stitch turns three points into five. All x values lie between 0 and 500, so one
    // centre halfway, at 250, serves every row and no lateral feed is needed.
    EXPECT_EQ(triple.rows(), (std::vector<Row>{Row{0, 0, 250, false}, Row{500, 2000, 250, false}, Row{0, 0, 250, false},
                                               Row{500, 2000, 250, false}, Row{0, 4000, 250, false}}));
}

}  // namespace uicsew_tests

namespace uicsew_tests {

// The touch input on a panel named like a stitch view of 100 pixels per millimetre, centred at
// (400, 240) on the model origin.
class StitchEditorTouch : public StitchEditor {
protected:
    void SetUp() override {
        StitchEditor::SetUp();
        onUi([this] {
            UICSew::CUICSewStitchView* view = UICSew::CUICSewStitchView::get("TouchTestView");
            // One pixel is 10 thousandths of a millimetre. A touch at (407, 300) is thus 70 across
            // and 600 along from the origin.
            view->mapping.setRangePair(100, 1000);
            view->mapping.setScreenCentreX(400);
            view->mapping.setScreenCentreY(240);
            // The panel is not added to any manager, because the tests hand positions to the touch
            // input directly. Its style name is what connects it with the view set up above.
            panel_ = std::make_unique<UIF::CUIFPanel>(0, 0, 800, 480, 0, 0);
            panel_->setStyleName("TouchTestView");
        });
    }
    void TearDown() override {
        onUi([this] {
            // The panel and the views go while the base fixture can still run code on the UI
            // thread.
            panel_.reset();
            UICSew::CUICSewStitchView::releaseAll();
        });
        StitchEditor::TearDown();
    }
    // Stands in for one pointer message. The move since the last message, dx and dy, is not worked
    // out from x and y, so a test that drags has to pass both consistently.
    void pointer(CUIStitchEditor& e, int32_t x, int32_t y, bool pressed, int32_t dx = 0, int32_t dy = 0) {
        UIF::CUIFPosition at;
        at.x = x;
        at.y = y;
        at.dx = dx;
        at.dy = dy;
        at.pressed = pressed;
        e.touchInput()->perform(panel_.get(), at);
    }
    UICSew::CUICSewStitchView* view() { return UICSew::CUICSewStitchView::find("TouchTestView"); }
    std::unique_ptr<UIF::CUIFPanel> panel_;
};

TEST_F(StitchEditorTouch, APressWithinSevenPixelsOfTheCurrentPointTakesItsAxis) {
    struct Case {
        int32_t x;
        XY added;
    };
    // 407 and 393 are 7 pixels from the current point and take its x. 408 and 392 are 8 away and
    // keep their own, 80 and -80. The y is 60 pixels off, so it stays 600.
    for (const Case& c : {Case{407, {0, 600}}, Case{408, {80, 600}}, Case{393, {0, 600}}, Case{392, {-80, 600}}}) {
        edit([&](CUIStitchEditor& e) {
            e.clear();
            e.addPoint(0, 0);
            // Read after the first point was added, so that the check counts only what the press
            // and release have recorded: one snapshot for the new point.
            const int32_t snapshots = e.history().size();
            pointer(e, c.x, 300, true);
            pointer(e, c.x, 300, false);
            EXPECT_EQ(pointsOf(e), (std::vector<XY>{{0, 0}, c.added})) << c.x;
            EXPECT_EQ(e.history().size(), snapshots + 1) << c.x;
            EXPECT_EQ(e.touchInput()->state(), CUIStitchEditor::CTouchInput::kIdle);
        });
    }
}

TEST_F(StitchEditorTouch, AMoveOfFivePixelsIsNoDragAndAFreehandDragDrawsAStroke) {
    edit([&](CUIStitchEditor& e) {
        pointer(e, 400, 240, true);
        // 5 pixels on each axis are still within the limit, so the press goes on waiting. The
        // release then adds the point where the press was, (0, 0), not at (50, 50) where it ended.
        pointer(e, 405, 245, true, 5, 5);
        EXPECT_EQ(e.touchInput()->state(), CUIStitchEditor::CTouchInput::kPressed);
        pointer(e, 405, 245, false);
        EXPECT_EQ(pointsOf(e), (std::vector<XY>{{0, 0}}));
        // A straight stroke down from the point, freehand (mode 1).
        pointer(e, 400, 240, true);
        // The first step of 10 pixels goes beyond the limit and starts the drag. The stroke ends
        // 160 pixels below the origin, at 1600. Being straight and shorter than 4 mm, it is
        // reduced to its end point on release.
        for (int32_t y = 250; y <= 400; y += 10) pointer(e, 400, y, true, 0, 10);
        EXPECT_EQ(e.touchInput()->state(), CUIStitchEditor::CTouchInput::kDragging);
        pointer(e, 400, 400, false);
        EXPECT_EQ(pointsOf(e), (std::vector<XY>{{0, 0}, {0, 1600}}));
    });
}

TEST_F(StitchEditorTouch, MovingTheViewWithAWidthLockGoesOnlyAlongTheFeed) {
    edit([&](CUIStitchEditor& e) {
        e.touchInput()->touchModeModel()->setValue(2.7f);
        // The fraction is cut off, not rounded, otherwise 2.7 would select mode 3.
        EXPECT_EQ(e.touchInput()->touchModeModel()->value(), 2);
        e.widthLockModel()->setValue(4);
        pointer(e, 400, 240, true);
        // This move only starts the drag and does not shift the view. Of the two moves of (20, 30)
        // just the second counts, so the centre goes from 240 to 270 and not to 300.
        pointer(e, 420, 270, true, 20, 30);  // beyond 5 pixels: the drag begins
        pointer(e, 440, 300, true, 20, 30);
        pointer(e, 440, 300, false);
        EXPECT_EQ(view()->mapping.screenCentreX(), 400);
        EXPECT_EQ(view()->mapping.screenCentreY(), 270);
        // Moving the view adds no point to the path.
        EXPECT_EQ(e.firstPoint(), nullptr);
        // Without the lock the same gesture shifts both axes, starting from the centre left by the
        // first one: 400 + 20 across and 270 + 30 along.
        e.widthLockModel()->setValue(0);
        pointer(e, 400, 240, true);
        pointer(e, 420, 270, true, 20, 30);
        pointer(e, 440, 300, true, 20, 30);
        pointer(e, 440, 300, false);
        EXPECT_EQ(view()->mapping.screenCentreX(), 420);
        EXPECT_EQ(view()->mapping.screenCentreY(), 300);
    });
}

TEST_F(StitchEditorTouch, InputIsIgnoredWhileReplaying) {
    edit([&](CUIStitchEditor& e) {
        e.addPoint(0, 0);
        e.addPoint(0, 1000);
        e.perform(CUIStitchEditor::kPlayOrStop);
        pointer(e, 500, 400, true);
        pointer(e, 500, 400, false);
        // Neither the press nor the release gets through: no point is added, and the touch input
        // has not even left its idle state.
        EXPECT_EQ(e.count(), 2);
        EXPECT_EQ(e.touchInput()->state(), CUIStitchEditor::CTouchInput::kIdle);
        e.perform(CUIStitchEditor::kStop);
    });
}

}  // namespace uicsew_tests

namespace uicsew_tests {

// "EditorView" over a small path with an anchor and a triple stitch, 320 pixels per 9 mm.
TEST_F(StitchEditor, TheWorkingViewDrawsTheGridThePathTheSelectionAndTheTripleStitch) {
    onUi([&] {
        UICSew::CUICSewStitchView* v = UICSew::CUICSewStitchView::get("EditorView");
        v->mapping.setRangePair(320, 9000);
        v->highlightMode = 1;
        v->showNeedlePosition = true;
        v->stitchColor.setPacked(0xF0F0F0);
        v->highlightColor.setPacked(0x1414FF);
        v->gridColor = UIF::CUIFColor(255, 255, 255, 220);
        CUIStitchEditor& e = *editor_;
        for (const XY& p : std::vector<XY>{{0, 0}, {2000, 1000}, {-2000, 2500}, {1000, 4000}, {0, 5500}, {3000, 6500}})
            e.addPoint(p.first, p.second);
        // Point 4 counted from 1, at (1000, 4000), so the stitch leading there from point 3 is the
        // triple one.
        e.pointNumber(4)->setFlags(Point::kTriple, true);
        e.setValue(2);
        // The anchor is put on point 2 before point 4 is made current, so the selection shown
        // covers points 2 to 4.
        e.markSelection(true);
        e.setValue(4);
        // 9 mm are 320 pixels at this scale, so both edges of the locked band fit on the 400 pixel
        // panel.
        e.widthLockModel()->setValue(9);
        testsupport::UiKit kit(400, 300);
        kit.queue().idleHook = [] {
            UIF::CUIFWidget::flushInvalidArea();
            return false;
        };
        auto* panel = new UIF::CUIFPanel(0, 0, 400, 300, editor_, 0, 0);
        panel->setStyleName("EditorView");
        panel->visualAspect(0)->fillColor().setPacked(0x203040);
        kit.manager().add(panel, true);
        kit.settle();
        EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/ui/uicsew/ref", "sew-editor-view",
                                                  kit.screen(), {0, 0, 399, 299}));
        peg::PegThing::destroy(panel);
        kit.settle();
        // The editor's fixture does not release views itself, so the test does it after the panel
        // using this one has gone.
        UICSew::CUICSewStitchView::releaseAll();
    });
}

}  // namespace uicsew_tests

namespace uicsew_tests {

TEST_F(StitchEditor, ALoadedCombinationEmptiesTheEditorAndEndsSnapping) {
    edit([](CUIStitchEditor& e) {
        e.addPoint(0, 0);
        e.addPoint(0, 1000);
        e.recordHistory();
        e.perform(CUIStitchEditor::kToggleGridSnap);
        e.widthLockModel()->setValue(4);
        // Resets the history, grid snap and width lock together with the points, so none of the
        // earlier design's settings bear on the next one and undo cannot bring the old path back.
        e.onCombinationLoaded();
        EXPECT_EQ(e.firstPoint(), nullptr);
        EXPECT_EQ(e.history().size(), 0);
        EXPECT_FALSE(e.gridSnap());
        EXPECT_EQ(e.widthLockModel()->value(), 0);
    });
}

}  // namespace uicsew_tests

namespace uicsew_tests {

// Applying hands the path to the bus as a load of a new combination, then resets the stitch
// settings; a single point is no pattern.
TEST_F(StitchEditor, ApplyingSendsTheLoadAndTheResetOnlyWithTwoPoints) {
    testsupport::UiBusRecorder bus({24, 32});
    edit([](CUIStitchEditor& e) {
        e.addPoint(0, 0);
        EXPECT_FALSE(e.canPerform(CUIStitchEditor::kApply));
        // Called directly, past the check of canPerform(), to show that the function itself sends
        // nothing for a single point.
        e.applyToSewing();
    });
    // Waits for the messages under way. Without it an empty recorder would prove nothing, as a
    // message might still be on its way.
    threads_.drain();
    EXPECT_TRUE(bus.seen().empty());
    edit([](CUIStitchEditor& e) {
        // The first point is still in the editor from the call above, so this makes the second.
        e.addPoint(0, 3000);
        e.perform(CUIStitchEditor::kApply);
        EXPECT_EQ(e.count(), 2);  // the editor's own list stays
    });
    threads_.drain();
    std::vector<int32_t> types;
    for (const auto& [type, text] : bus.seen()) types.push_back(type);
    // The order counts as well: the reset must follow the load, so that it acts on the newly
    // loaded combination.
    EXPECT_EQ(types, (std::vector<int32_t>{24, 32}));
}

}  // namespace uicsew_tests

namespace uicsew_tests {

TEST_F(StitchEditorTouch, NeitherGridShowsAtTenPixelsAMillimetreOrLess) {
    edit([&](CUIStitchEditor& e) {
        // The limit lies between 10 and 11 pixels a millimetre, and 10 itself still hides the
        // grids.
        for (const auto& [pixels, visible] : {std::pair{10, false}, std::pair{9, false}, std::pair{11, true}}) {
            view()->mapping.setRangePair(pixels, 1000);
            view()->gridColor = UIF::CUIFColor();  // unset: nothing is drawn either way
            // The functions report whether the scale allows a grid, and they do so even with no
            // colour set. That lets the limit be checked without looking at pixels.
            EXPECT_EQ(e.drawMillimetreGrid(panel_.get(), view()), visible) << pixels;
            EXPECT_EQ(e.drawSnapGrid(panel_.get(), view()), visible) << pixels;
        }
    });
}

}  // namespace uicsew_tests
