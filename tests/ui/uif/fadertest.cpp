/*
 * Drives CUIFFader through slides of test widgets and of bare positions, checking the path it
 * builds, where things stand after each tick and when the applied action fires. The order of calls
 * matters: perform() builds the path, kit.settle() delivers the start message that puts the widget
 * on the first point, and each kit.ticks(1) then moves on by one step. A duration of 500 gives ten
 * steps, so one step stands for 50. The later tests cover how a slide ends early, the slide state
 * that PegRowCache reports, and the value model that waits for an exit fader.
 */
#include <gtest/gtest.h>

#include <vector>

#include "peg/pegrowcache.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuiffader.h"
#include "uif/cuifvisuallook.h"
#include "uiftestsupport.h"

namespace uif_tests {

using namespace UIF;

// Records how often a slide reported its end and with which source. last starts as null and is
// also null after a slide without a widget, so a null last says something only together with
// count.
class FaderApplied : public IUIFActionCB {
public:
    void perform(peg::PegThing* source) override {
        ++count;
        last = source;
    }
    int count = 0;
    peg::PegThing* last = nullptr;
};

class FaderPositions : public IUIFActionPosCB {
public:
    void perform(peg::PegThing*, const CUIFPosition& p) override { positions.push_back(p); }
    std::vector<CUIFPosition> positions;
};

// Keeps only the x of each point, so it suits horizontal slides; a vertical one would give a row
// of zeros.
std::vector<int32_t> pathX(const CUIFFader& fader) {
    std::vector<int32_t> xs;
    for (const CUIFFader::Point& p : fader.path()) xs.push_back(p.x);
    return xs;
}

class FaderTest : public ::testing::Test {
protected:
    FaderTest() { model->setVisible(true); }
    // A visible red widget of the given width at (100, 50).
    TestWidget* widget(int16_t width = 80) {
        auto* w = new TestWidget(100, 50, width, 40, model.get());
        w->visualAspect(0)->fillColor().setPacked(0xFF0000);
        return kit.show(w);
    }
    UifKit kit;
    Held<CUIFDefaultPresentationModel> model{new CUIFDefaultPresentationModel};
};

TEST_F(FaderTest, SlidingInWithEasingOneComesHomeInSevenTicksAndStopsThreeTicksLater) {
    TestWidget* w = widget();
    Held applied(new FaderApplied);
    Held fader(new CUIFFader(w, 0, -64, 0, 1, 500, applied.get(), 2));
    fader->perform(nullptr);
    // Each step halves what is left, -64 to -32 and so on to -1 and then 0, and the path is still
    // filled up to eleven points, the start and ten steps. That is why the slide goes on running
    // after the widget is home.
    EXPECT_EQ(pathX(*fader.get()), (std::vector<int32_t>{-64, -32, -16, -8, -4, -2, -1, 0, 0, 0, 0}));
    EXPECT_TRUE(fader->isRunning());
    kit.settle();  // the start message moves it to the start of the path
    EXPECT_EQ(w->realRect().left, 36);
    EXPECT_FALSE(w->substituteBitmap());  // not wider than 200: moved live
    // Home at 100 plus the path points after the first: 100 - 32 = 68, 100 - 16 = 84. The last
    // three stay at 100, and even the ninth tick must not apply yet.
    const std::vector<int32_t> lefts{68, 84, 92, 96, 98, 99, 100, 100, 100};
    for (int32_t left : lefts) {
        kit.ticks(1);
        EXPECT_EQ(w->realRect().left, left);
        EXPECT_TRUE(fader->isRunning());
        EXPECT_EQ(applied->count, 0);
    }
    kit.ticks(1);
    EXPECT_FALSE(fader->isRunning());
    EXPECT_EQ(applied->count, 1);
    EXPECT_EQ(applied->last, w);
    EXPECT_EQ(kit.at(100, 50), 0xFF0000u);
    // The pixel just left of home was covered during the slide and must have been repainted.
    EXPECT_NE(kit.at(99, 50), 0xFF0000u);
    // Ticks after the end must not apply a second time.
    kit.ticks(3);
    EXPECT_EQ(applied->count, 1);
}

TEST_F(FaderTest, SlidingOutLinearlyMovesEveryTickAndStaysDisplaced) {
    TestWidget* w = widget();
    Held fader(new CUIFFader(w, 1, 350, 0, 0, 500, nullptr, 2));
    fader->perform(nullptr);
    std::vector<int32_t> expected;
    for (int32_t x = 0; x <= 350; x += 35) expected.push_back(x);
    EXPECT_EQ(pathX(*fader.get()), expected);
    kit.settle();
    EXPECT_EQ(w->realRect().left, 100);
    for (int32_t i = 1; i <= 10; ++i) {
        kit.ticks(1);
        EXPECT_EQ(w->realRect().left, 100 + 35 * i);
    }
    // The tenth tick both reaches the last point and ends the slide, since a linear path has no
    // idle points at its end.
    EXPECT_FALSE(fader->isRunning());
    EXPECT_EQ(w->realRect().left, 450);
}

TEST_F(FaderTest, EasingCurvesMeetTheirEndsAndTheMiddle) {
    // Slide out by 100 over ten steps: every curve starts at 0 and ends at 100; the in-and-out
    // curves pass the middle at the fifth step.
    struct Case {
        int32_t easing;
        int32_t fifth;
    };
    // Values are cut to whole pixels, not rounded: halfway, easing 5 is at 1 - 0.5^3 = 0.875,
    // giving 87, and easing 11 at 1 - 2^-5 = 0.969, giving 96.
    for (const Case& c : {Case{0, 50}, Case{2, 75}, Case{3, 25}, Case{4, 50}, Case{5, 87}, Case{6, 12}, Case{7, 50},
                          Case{8, 93}, Case{9, 6}, Case{10, 50}, Case{11, 96}, Case{12, 3}, Case{13, 50}}) {
        CUIFFader fader(1, 0, 0, 100, 0, c.easing, 500, nullptr, nullptr);
        fader.buildPath();
        const std::vector<int32_t> xs = pathX(fader);
        ASSERT_EQ(xs.size(), c.easing == 11 || c.easing == 13 ? 12u : 11u) << c.easing;  // short: end appended
        EXPECT_EQ(xs.front(), 0) << c.easing;
        EXPECT_EQ(xs.back(), 100) << c.easing;
        EXPECT_EQ(xs[5], c.fifth) << c.easing;
    }
    // At the tenth step this curve has reached 1 - 2^-10 of the way, 999.02 of 1000, cut to 999.
    // The exact end is therefore added as a twelfth point.
    CUIFFader exponential(1, 0, 0, 1000, 0, 11, 500, nullptr, nullptr);
    exponential.buildPath();
    EXPECT_EQ(exponential.path().size(), 12u);
    EXPECT_EQ(exponential.path()[10].x, 999);
    EXPECT_EQ(exponential.path()[11].x, 1000);
    // Unknown easings and directions, and slides shorter than one tick.
    CUIFFader unknown(1, 0, 0, 100, 0, 20, 500, nullptr, nullptr);
    unknown.buildPath();
    EXPECT_EQ(unknown.path().size(), 12u);
    EXPECT_EQ(unknown.path()[10].x, 0);
    // An unknown direction keeps the full number of points, but leaves them all at the origin.
    CUIFFader nowhere(7, 0, 0, 100, 40, 0, 500, nullptr, nullptr);
    nowhere.buildPath();
    EXPECT_EQ(nowhere.path().size(), 11u);
    EXPECT_EQ(nowhere.path().back(), (CUIFFader::Point{0, 0}));
    // A duration of 20 is less than one step, so the path holds just the home position.
    CUIFFader instant(0, 0, 0, 30, 0, 0, 20, nullptr, nullptr);
    instant.buildPath();
    EXPECT_EQ(instant.path(), (std::vector<CUIFFader::Point>{{0, 0}}));
}

TEST_F(FaderTest, PositionActionsGetEachPositionFromTheOrigin) {
    Held positions(new FaderPositions);
    Held applied(new FaderApplied);
    // A duration of 200 gives four steps, so 100 downwards is 25 a step. The action receives that
    // step as dy and the absolute place as y: 45, 70, 95, 120.
    Held fader(new CUIFFader(1, 10, 20, 0, 100, 0, 200, positions.get(), applied.get()));
    fader->perform(nullptr);
    kit.settle();
    kit.ticks(4);
    ASSERT_EQ(positions->positions.size(), 4u);  // the first point moves nothing
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(positions->positions[i].dy, 25);
        EXPECT_EQ(positions->positions[i].x, 10);
        EXPECT_EQ(positions->positions[i].y, 20 + 25 * static_cast<int32_t>(i + 1));
    }
    EXPECT_EQ(applied->count, 1);
    // No widget is involved, so the applied action gets a null source.
    EXPECT_EQ(applied->last, nullptr);
}

TEST_F(FaderTest, RestartingAppliesAtOnceAndAHiddenWidgetStopsTheSlide) {
    TestWidget* w = widget();
    Held applied(new FaderApplied);
    Held fader(new CUIFFader(w, 0, -64, 0, 0, 500, applied.get(), 0));
    fader->perform(nullptr);
    kit.settle();
    kit.ticks(2);
    // Two of ten steps over 64 cover 12.8, cut to 12, so the widget is at 48. The cut applies to
    // the distance covered, not to the remaining offset of -51.2, which would give 49.
    EXPECT_EQ(w->realRect().left, 36 + 2 * 6);
    fader->perform(nullptr);  // stops: home again, applied; then starts from the beginning
    EXPECT_EQ(applied->count, 1);
    EXPECT_EQ(w->realRect().left, 100);
    kit.settle();
    EXPECT_EQ(w->realRect().left, 36);
    kit.manager().remove(w, true);  // hidden: the next step that would move it ends the slide
    kit.ticks(1);
    EXPECT_FALSE(fader->isRunning());
    // Ending because the widget is hidden counts as an end too, so the action is applied again.
    EXPECT_EQ(applied->count, 2);
    delete w;
}

// A widget wider than 200 is slid as a bitmap that stands in for it, and that bitmap must be gone
// once the slide is over.
TEST_F(FaderTest, AWideWidgetSlidingInMovesASnapshot) {
    TestWidget* w = widget(300);
    Held fader(new CUIFFader(w, 0, 0, 64, 1, 500, nullptr, 2));
    fader->perform(nullptr);
    kit.settle();
    ASSERT_NE(w->substituteBitmap(), nullptr);
    // The slide starts 64 below home, 50 + 64 = 114, and the pixel checked next lies in the
    // displaced picture, outside the home rows.
    EXPECT_EQ(w->realRect().top, 114);
    EXPECT_EQ(kit.at(150, 120), 0xFF0000u);
    kit.ticks(11);
    EXPECT_FALSE(fader->isRunning());
    EXPECT_EQ(w->substituteBitmap(), nullptr);
    EXPECT_EQ(kit.at(150, 50), 0xFF0000u);
    // The widget is 40 high and fills rows 50 to 89, so row 90 shows whether the slide left
    // anything behind.
    EXPECT_NE(kit.at(150, 90), 0xFF0000u);
}

TEST_F(FaderTest, TheScreensPictureCopiesHearOfASlideFromItsStartToEachOfItsEnds) {
    // A widget's slide is told from its start message until it ends: run out, stopped, started
    // again and hidden, or its fader gone mid-slide; a fader of positions moves no widget.
    enum class End { kRunsOut, kStopped, kRestartedAndHidden, kFaderGone };
    // slideRuns() is static and shared by the rounds, so each round has to bring it back to false
    // before the next one starts.
    for (const End end : {End::kRunsOut, End::kStopped, End::kRestartedAndHidden, End::kFaderGone}) {
        SCOPED_TRACE(static_cast<int>(end));
        TestWidget* w = widget(300);
        auto* fader = new CUIFFader(w, 0, 0, 64, 1, 500, nullptr, 2);
        // The reference is held by hand instead of by Held, so that the release below can let the
        // fader go in the middle of its slide.
        fader->retain();
        fader->perform(nullptr);
        EXPECT_FALSE(peg::PegRowCache::slideRuns());  // not before its start message
        kit.settle();
        EXPECT_TRUE(peg::PegRowCache::slideRuns());
        kit.ticks(2);
        EXPECT_TRUE(peg::PegRowCache::slideRuns());
        // Set when the round has already taken the widget out of the manager, so that the clean-up
        // doesn't remove it twice.
        bool hidden = false;
        switch (end) {
            case End::kRunsOut:
                kit.ticks(9);
                EXPECT_FALSE(fader->isRunning());
                break;
            case End::kStopped:
                fader->stop();
                break;
            case End::kRestartedAndHidden:
                fader->perform(nullptr);
                kit.settle();
                EXPECT_TRUE(peg::PegRowCache::slideRuns());
                kit.manager().remove(w, true);
                hidden = true;
                kit.ticks(1);
                EXPECT_FALSE(fader->isRunning());
                break;
            case End::kFaderGone:
                break;
        }
        fader->release();
        EXPECT_FALSE(peg::PegRowCache::slideRuns());
        if (!hidden) kit.manager().remove(w, true);
        delete w;
    }
    Held positions(new FaderPositions);
    Held moves(new CUIFFader(1, 10, 20, 0, 100, 0, 200, positions.get(), nullptr));
    moves->perform(nullptr);
    kit.settle();
    EXPECT_FALSE(peg::PegRowCache::slideRuns());
}

// With an exit fader registered, a changed value is held back until the slide has ended; value()
// gives the old one until then.
TEST_F(FaderTest, AFaderModelAppliesItsValueWhenTheExitFaderHasSlidOut) {
    Held inner(new CUIFDefaultValueModel);
    Held faded(new CUIFFader::CModel(inner.get()));
    struct Observer : CUIFModelCB {
        CUIFFader::CModel* model;
        std::vector<float> seen;
        void modelChanged() override { seen.push_back(model->value()); }
    } observer;
    observer.model = faded.get();
    faded->addObserver(&observer);
    faded->setValue(0.5f);  // no exit fader: like the inner model
    EXPECT_EQ(inner->value(), 0.5f);
    EXPECT_EQ(observer.seen, (std::vector<float>{0.5f}));

    TestWidget* w = widget();
    Held fader(new CUIFFader(w, 1, 100, 0, 0, 500, nullptr, 0));
    Held registration(new CUIFFader::CModel::CActionRegisterExitValueFader(faded.get(), fader.get()));
    registration->perform(nullptr);
    EXPECT_EQ(faded->exitFader(), fader.get());
    // Setting the value it already has starts no slide, yet observers still hear of it: the second
    // entry in seen.
    faded->setValue(0.5f);  // unchanged: notifies only
    EXPECT_EQ(observer.seen.size(), 2u);
    EXPECT_FALSE(fader->isRunning());
    faded->setValue(1.0f);
    kit.settle();
    // Nine of the ten steps leave the old value in place; the tenth ends the slide and applies the
    // new one.
    kit.ticks(9);
    EXPECT_EQ(faded->value(), 0.5f);
    kit.ticks(1);
    EXPECT_EQ(faded->value(), 1.0f);
    EXPECT_EQ(observer.seen.back(), 1.0f);

    kit.manager().remove(w, true);  // a hidden exit widget applies when the start message comes
    faded->setValue(0.25f);
    // Even with nothing to slide, the value isn't applied inside setValue() but when the start
    // message is delivered, without a tick.
    EXPECT_EQ(faded->value(), 1.0f);
    kit.settle();
    EXPECT_EQ(faded->value(), 0.25f);
    faded->registerExitFader(nullptr);
    // The observer is a local declared after the model and so destroyed before it; left
    // registered, the model would keep a dangling pointer.
    faded->removeObserver(&observer);
    delete w;
}

// EXPECT_DEATH runs each statement in a child process, so the failed assertion doesn't end the
// test run. The pattern is a regular expression, hence the escaped bracket.
TEST_F(FaderTest, MissingRequiredPartsAreFatal) {
    EXPECT_DEATH(CUIFFader(nullptr, 0, 1, 1, 0, 500, nullptr, 0), "Assertion failed! \\(cuiffader:");
    EXPECT_DEATH(CUIFFader::CModel::CActionRegisterExitValueFader(nullptr, nullptr), "Assertion failed! \\(cuiffader:");
}

}  // namespace uif_tests
