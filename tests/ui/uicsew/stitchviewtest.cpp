// The named stitch views: one view per name, the mapping each mode prepares, the zoom, the
// needle they follow and the pan when the sewn pattern changes.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "msbi/csewcombinationstitches.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "peg/pegthing.h"
#include "support/uibus.h"
#include "support/uikit.h"
#include "uicsew/cuicsewstitchsnapshotcombination.h"
#include "uicsew/cuicsewstitchview.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifpanel.h"

namespace uicsew_view_tests {

using UICSew::CUICSewStitchView;

namespace {

// A pattern per entry, each of one segment of relative stitches.
MMU::CRcPtr<MSBI::CSewCombinationStitches> combinationOf(
    const std::vector<std::vector<std::pair<int32_t, int32_t>>>& patterns) {
    MMU::CRcPtr<MSBI::CSewCombinationStitches> stitches(new MSBI::CSewCombinationStitches());
    uint16_t key = 0;
    for (const auto& steps : patterns) {
        PARI::CRwParamSet parameters;
        MSBI::CSewPatternStitches* pattern = stitches->addPattern(key++, 1, &parameters);
        MSBI::CSewSegmentStitches* segment = pattern->addSegment(0);
        for (auto [x, y] : steps) segment->addStitch(x, y, 0, 0, false, true);
    }
    return stitches;
}

void pointAt(std::vector<int32_t> pointer) {
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(MMU::CRcPtrConst<PARI::CParameter>(
        new PARI::CParameter(CUICSewStitchView::kSewElementPointerIndex, new PARI::CVariant(pointer))));
}

std::pair<int32_t, int32_t> centre(const CUICSewStitchView* view) {
    return {view->mapping.modelCentreX(), view->mapping.modelCentreY()};
}

std::pair<int32_t, int32_t> onScreen(const CUICSewStitchView* view, int32_t x, int32_t y) {
    view->mapping.mapToScreen(x, y);
    return {x, y};
}

struct Notes : UIF::CUIFModelCB {
    int count = 0;
    void modelChanged() override { ++count; }
};

}  // namespace

class StitchView : public testsupport::UiBusFixture {
protected:
    void SetUp() override {
        UiBusFixture::SetUp();
        onUi([this] {
            combination_ = new UICSew::CUICSewStitchSnapshotCombination(nullptr);
            ASSERT_TRUE(combination_->create());
        });
    }
    void TearDown() override {
        onUi([this] {
            CUICSewStitchView::releaseAll();
            static_cast<UIF::CUIFValueModel*>(combination_)->release();
        });
        UiBusFixture::TearDown();
    }
    void load(const std::vector<std::vector<std::pair<int32_t, int32_t>>>& patterns) {
        const auto stitches = combinationOf(patterns);
        onUi([&] { combination_->update(stitches, true); });
    }
    CUICSewStitchView* view(const char* name) {
        CUICSewStitchView* v = nullptr;
        onUi([&] { v = CUICSewStitchView::get(name); });
        return v;
    }

    UICSew::CUICSewStitchSnapshotCombination* combination_ = nullptr;
};

TEST_F(StitchView, OneViewPerNameMadeOnlyWhenAskedFor) {
    CUICSewStitchView* combi = view("CombiView");
    EXPECT_EQ(combi, view("CombiView"));
    EXPECT_EQ("CombiView", combi->name);
    EXPECT_EQ(nullptr, CUICSewStitchView::find("NeverAsked"));
    EXPECT_EQ(nullptr, CUICSewStitchView::find("NeverAsked"));
    EXPECT_EQ(nullptr, CUICSewStitchView::zoomModelOf("NeverAsked"));
    EXPECT_EQ(nullptr, view(nullptr));
    EXPECT_EQ(nullptr, CUICSewStitchView::find(nullptr));
    EXPECT_EQ(combi, CUICSewStitchView::find("CombiView"));
    EXPECT_EQ(combi->zoomModel(), CUICSewStitchView::zoomModelOf("CombiView"));

    // The defaults the layouts start from.
    EXPECT_EQ(
        std::make_tuple(0, 1, -1, 0, 1, 0, 1, 1),
        std::make_tuple(combi->frameStyle, combi->combinationRepeats, combi->highlightSegment, combi->highlightMode,
                        combi->patternRepetitions, combi->iconMode, combi->lineWidth, combi->highlightWidth));
    EXPECT_EQ(0x323232u, combi->stitchColor.packed());
    EXPECT_EQ(0x0000FFu, combi->highlightColor.packed());
    EXPECT_FALSE(combi->gridColor.isSet());
    EXPECT_FALSE(combi->insertionMarkColor.isSet());
    EXPECT_FLOAT_EQ(1.0f, combi->zoom());
    EXPECT_FLOAT_EQ(0.1f, combi->zoomModel()->minimum());
    EXPECT_FLOAT_EQ(1.0f, combi->zoomModel()->maximum());
}

TEST_F(StitchView, EachModePreparesItsMapping) {
    // From x -2000 to 1999 across; along, from the start at 0 to 1500.
    load({{{-2000, 500}, {3999, 1000}}});
    CUICSewStitchView* v = view("Modes");
    struct Case {
        int32_t mode;
        peg::PegRectangle client;
        std::pair<int32_t, int32_t> origin;  // where model (0, 0) lands
        std::pair<int32_t, int32_t> sides;   // screen and model side
    };
    const Case cases[] = {
        // Centred: the screen centre 76 pixels below the top; the scale stays.
        {4, peg::PegRectangle::of(72, 6, 271, 389), {171, 82}, {54, 9000}},
        // Turned to the height: 101 pixels for the 4000 across, the start at the left edge.
        {3, peg::PegRectangle::of(0, 0, 300, 104), {2, 52}, {101, 4000}},
        // Fitted keeping the aspect: the 1501 along fill the 97 pixels of height.
        {0, peg::PegRectangle::of(0, 0, 300, 100), {150, 50 - 750 * 97 / 1501}, {97, 1501}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        onUi([&] {
            v->mode = c.mode;
            v->centerOffsetY = 76;
            v->mapping.reset();
            v->mapping.setRangePair(54, 9000);
            peg::PegThing widget(c.client, 0, 0);
            v->prepareMapping(&widget, combination_);
        });
        EXPECT_EQ(c.origin, onScreen(v, 0, 0));
        EXPECT_EQ(c.sides, std::make_pair(v->mapping.screenHeight(), v->mapping.modelHeight()));
    }
}

TEST_F(StitchView, TheZoomScalesBeforeTruncationAndNotifiesOncePerChange) {
    CUICSewStitchView* v = view("ModifyView");
    Notes notes;
    onUi([&] {
        v->mapping.setRangePair(54, 9000);
        v->zoomModel()->addObserver(&notes);
        v->zoomModel()->setValue(0.8f);
        v->setZoom(0.8f);
    });
    EXPECT_EQ(1, notes.count);
    EXPECT_FLOAT_EQ(0.8f, v->zoomModel()->value());
    EXPECT_EQ(43, onScreen(v, 9000, 0).first - onScreen(v, 0, 0).first);
    onUi([&] {
        v->setZoom(1.5f);  // not clamped
        v->zoomModel()->removeObserver(&notes);
    });
    EXPECT_EQ(2, notes.count);
    EXPECT_FLOAT_EQ(1.5f, v->zoom());
}

TEST_F(StitchView, ItsModelAndActionsHeldPastTheViewDoNothing) {
    // A screen torn down in a modal run goes after the views: its widgets still hold these.
    CUICSewStitchView* v = view("ModifyView");
    UIF::CUIFValueModel* zoom = nullptr;
    UIF::IUIFActionCB* capture = nullptr;
    UIF::IUIFActionCB* release = nullptr;
    Notes notes;
    onUi([&] {
        zoom = v->zoomModel();
        capture = v->createCaptureFocusAction();
        release = v->createReleaseFocusAction();
        // One made and dropped before the view goes lets the view forget it.
        v->createReleaseFocusAction()->destroyIfUnreferenced();
        zoom->retain();
        capture->retain();
        release->retain();
        zoom->addObserver(&notes);
        zoom->setValue(0.5f);
        CUICSewStitchView::releaseAll();
    });
    EXPECT_EQ(nullptr, CUICSewStitchView::find("ModifyView"));
    onUi([&] {
        peg::PegThing widget(peg::PegRectangle::of(0, 0, 100, 100), 0, 0);
        capture->perform(&widget);
        zoom->setValue(0.3f);
        EXPECT_FLOAT_EQ(1.0f, zoom->value());
        release->perform(&widget);
        zoom->removeObserver(&notes);
        zoom->release();
        capture->release();
        release->release();
    });
    EXPECT_EQ(1, notes.count);
}

TEST_F(StitchView, TheWidgetShownInIsLetGoWhenItGoes) {
    // Widgets that capture on show and never release (the modify screen's view): once one has
    // gone, a zoom set from the next screen must not reach it.
    CUICSewStitchView* v = view("ModifyView");
    std::unique_ptr<testsupport::UiKit> kit;
    onUi([&] {
        kit = std::make_unique<testsupport::UiKit>(400, 300);
        auto* first = new UIF::CUIFPanel(10, 10, 200, 200, 0, 0);
        auto* second = new UIF::CUIFPanel(20, 20, 200, 200, 0, 0);
        first->addShowAction(v->createCaptureFocusAction());
        second->addShowAction(v->createCaptureFocusAction());
        kit->manager().add(first, true);
        EXPECT_EQ(first, v->focusWidget);
        kit->manager().add(second, true);
        EXPECT_EQ(second, v->focusWidget);
        // One that no longer holds the focus leaves it where it is.
        peg::PegThing::destroy(first);
        kit->settle();
        EXPECT_EQ(second, v->focusWidget);
        peg::PegThing::destroy(second);
        kit->settle();
        EXPECT_EQ(nullptr, v->focusWidget);
        v->setZoom(0.8f);
        kit.reset();
    });
    EXPECT_FLOAT_EQ(0.8f, v->zoom());
}

TEST_F(StitchView, FollowingStaysCentredSidewaysWithinTheDeadBand) {
    // Pattern 0: stitch 0 at x 4600, stitch 1 at 4601, stitch 2 at -4601 (y 1000, 2000, 3000).
    load({{{4600, 1000}, {1, 1000}, {-9202, 1000}}});
    CUICSewStitchView* v = view("SingleView");
    struct Case {
        std::vector<int32_t> pointer;
        std::pair<int32_t, int32_t> centre;
    };
    for (const Case& c : {Case{{0, 0, 0}, {0, 1000}}, Case{{0, 0, 1}, {4601, 2000}}, Case{{0, 0, 2}, {-4601, 3000}},
                          Case{{0, 0}, {-4601, 3000}}, Case{{-1, -1, 1}, {4601, 2000}}, Case{{0, 0, 9}, {0, 0}}}) {
        SCOPED_TRACE(::testing::PrintToString(c.pointer));
        onUi([&] { pointAt(c.pointer); });
        onUi([&] { v->followNeedle(combination_); });
        EXPECT_EQ(c.centre, centre(v));
    }
    // Without a captured widget the announcements alone move nothing.
    onUi([&] {
        v->mode = 5;
        pointAt({0, 0, 0});
    });
    EXPECT_EQ((std::pair<int32_t, int32_t>{0, 0}), centre(v));
}

TEST_F(StitchView, AChangedPatternPansInTenStepsFromTheCentreReachedSoFar) {
    // Pattern 0 ends at y 1000; pattern 1 runs to y 11000 and pattern 2 to 21000.
    load({{{0, 1000}}, {{0, 10000}}, {{0, 10000}}});
    CUICSewStitchView* v = view("CombiView");
    std::unique_ptr<testsupport::UiKit> kit;
    UIF::CUIFPanel* panel = nullptr;
    onUi([&] {
        kit = std::make_unique<testsupport::UiKit>(400, 300);
        panel = new UIF::CUIFPanel(10, 10, 200, 200, 0, 0);
        kit->manager().add(panel, true);
        v->mode = 5;
        v->setSnapshot(combination_);
        // The panel holds its capture action, as a layout's widget does.
        UIF::IUIFActionCB* capture = v->createCaptureFocusAction();
        panel->addShowAction(capture);
        capture->perform(panel);
        EXPECT_EQ(panel, v->focusWidget);
        CUICSewStitchView::lastFollowedPattern = 0;
        pointAt({0, 0, 0});
    });
    // The same pattern: at once.
    EXPECT_EQ((std::pair<int32_t, int32_t>{0, 1000}), centre(v));
    EXPECT_FALSE(v->isTransitionRunning());

    onUi([&] { pointAt({1, 0, 0}); });
    EXPECT_TRUE(v->isTransitionRunning());
    EXPECT_EQ(1, CUICSewStitchView::lastFollowedPattern);
    onUi([&] { kit->ticks(4); });
    const std::pair<int32_t, int32_t> reached = centre(v);
    EXPECT_GT(reached.second, 1000);
    EXPECT_LT(reached.second, 11000);
    // Further announcements of the same pattern leave the pan alone.
    onUi([&] { pointAt({1, 0, -1}); });
    EXPECT_EQ(reached, centre(v));

    // A new pattern starts a new pan where the last one stands.
    onUi([&] { pointAt({2, 0, 0}); });
    EXPECT_EQ(reached, centre(v));
    EXPECT_TRUE(v->isTransitionRunning());
    onUi([&] { kit->ticks(9); });
    EXPECT_TRUE(v->isTransitionRunning());
    EXPECT_NE((std::pair<int32_t, int32_t>{0, 21000}), centre(v));
    onUi([&] { kit->ticks(1); });
    EXPECT_EQ((std::pair<int32_t, int32_t>{0, 21000}), centre(v));
    EXPECT_FALSE(v->isTransitionRunning());

    onUi([&] {
        UIF::IUIFActionCB* release = v->createReleaseFocusAction();
        release->retain();
        release->perform(panel);
        release->release();
        EXPECT_EQ(nullptr, v->focusWidget);
        peg::PegThing::destroy(panel);
        kit->settle();
        CUICSewStitchView::releaseAll();
        kit.reset();
    });
}

}  // namespace uicsew_view_tests
