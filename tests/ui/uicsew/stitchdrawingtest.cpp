// Stitches drawn through named views on the headless screen, against reviewed pictures: the
// current pattern and a segment highlighted, an out-of-range line in a normal and in a balance
// view, an icon pattern shown only while it is current, two needles; and the sewing screen's
// "SingleView" following the needle through three pointer announcements.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "msbi/csewcombinationstitches.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "support/uibus.h"
#include "support/uikit.h"
#include "uicsew/cuicsewstitchsnapshotcombination.h"
#include "uicsew/cuicsewstitchsnapshotpattern.h"
#include "uicsew/cuicsewstitchview.h"
#include "uif/cuifpanel.h"
#include "uif/cuifstreamedbitmapprovider.h"
#include "uif/cuifvisuallook.h"
#include "uif/cuifwidget.h"

namespace uicsew_drawing_tests {

using UICSew::CUICSewStitchView;

namespace {

// The macro and the literal join at compile time into one path. matchesReference() looks there for
// the pictures by the short names the tests pass.
const std::string kReferences = TQX_SOURCE_DIR "/tests/ui/uicsew/ref";

// One stitch as a step from the previous needle position, not as an absolute place, in thousandths
// of a millimetre. inRange defaults to true, so the tables below spell it out only for a stitch
// that leaves the range.
struct Step {
    int32_t x;
    int32_t y;
    bool inRange = true;
};
struct Segment {
    uint16_t key;
    std::vector<Step> steps;
};
// The type is not passed to addPattern() as such: combinationOf() puts it into parameter 59, and
// the icon table is keyed by the same number.
struct Pattern {
    uint16_t key;
    int32_t type;
    std::vector<Segment> segments;
};

// Turns the plain tables into the stitch data that the snapshot combination is updated from, in
// table order: pattern, then its segments, then their steps. The caller gets a counted pointer and
// has nothing to delete.
MMU::CRcPtr<MSBI::CSewCombinationStitches> combinationOf(const std::vector<Pattern>& patterns) {
    MMU::CRcPtr<MSBI::CSewCombinationStitches> stitches(new MSBI::CSewCombinationStitches());
    for (const Pattern& p : patterns) {
        // A fresh set for each pattern, so one pattern's type cannot carry over into the next. It
        // lives for one turn of the loop only.
        PARI::CRwParamSet parameters;
        parameters.addParameterObject(new PARI::CParameter(59, new PARI::CVariant(p.type)));
        MSBI::CSewPatternStitches* pattern = stitches->addPattern(p.key, 1, &parameters);
        for (const Segment& s : p.segments) {
            MSBI::CSewSegmentStitches* segment = pattern->addSegment(s.key);
            for (const Step& st : s.steps) segment->addStitch(st.x, st.y, 0, 0, false, st.inRange);
        }
    }
    return stitches;
}

// A zigzag 4 mm wide of n stitches, 1 mm apart along.
Segment zigzag(uint16_t key, int32_t n) {
    // The first step moves half the width aside, so the needle then swings between -2000 and 2000.
    // With n = 6 the x positions are 2000, -2000, 2000 and so on: seven steps covering 6 mm along,
    // since the first does not advance.
    Segment s{key, {{2000, 0}}};
    for (int32_t i = 0; i < n; ++i) s.steps.push_back({i % 2 == 0 ? -4000 : 4000, 1000});
    return s;
}

// Sends a parameter change the way the rest of the program would hear it, so the tests reach the
// views through messages and not through setters. Callers pass a variant made with new and do not
// delete it. The id has to fit 16 bits.
void announce(int32_t id, PARI::CVariant* value) {
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
        MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), value)));
}

// A yellow square with a dark diagonal, the icon of pattern type 35.
UIF::IUIFBitmapProvider* typeIcon() {
    // Encoded on the first call and kept for the rest of the run. Because the vector is static,
    // the pointer handed to initFromStream() stays valid however long a provider lives.
    static const std::vector<uint8_t> stream = [] {
        std::vector<uint8_t> bytes{'p', 'n', 'g'};  // the stream names its format first
        const std::vector<uint8_t> png = testsupport::encodePng(16, 16, [](int32_t x, int32_t y) {
            return x == y ? std::array<uint8_t, 4>{40, 40, 40, 255} : std::array<uint8_t, 4>{240, 200, 40, 255};
        });
        bytes.insert(bytes.end(), png.begin(), png.end());
        return bytes;
    }();
    auto* provider = new UIF::CUIFStreamedBitmapProvider();
    // A stream that is not accepted fails the running test, but the provider is still returned and
    // the test goes on.
    EXPECT_TRUE(provider->initFromStream(stream.data(), stream.size()));
    return provider;
}

}  // namespace

// Gives each test a new snapshot combination and no named views left from the one before.
// Everything that touches widgets, views or the snapshot goes through onUi(), so the test body
// itself never uses them directly.
class StitchDrawing : public testsupport::UiBusFixture {
protected:
    void SetUp() override {
        UiBusFixture::SetUp();
        onUi([this] {
            // Screens built by earlier tests leave their icons in the process-wide table.
            UICSew::CUICSewStitchSnapshot::patternTypeIcons().clear();
            combination_ = new UICSew::CUICSewStitchSnapshotCombination(nullptr);
            ASSERT_TRUE(combination_->create());
        });
    }
    // The views go first because the tests have given them this combination with setSnapshot().
    // The base fixture is taken down last, as onUi() is still needed until then.
    void TearDown() override {
        onUi([this] {
            CUICSewStitchView::releaseAll();
            // The combination was made with new but is given up through release(), not delete. The
            // cast names the base class whose release() is meant.
            static_cast<UIF::CUIFValueModel*>(combination_)->release();
        });
        UiBusFixture::TearDown();
    }
    // A panel that shows the combination through the view of its name.
    UIF::CUIFPanel* panel(testsupport::UiKit& kit, const char* name, int16_t x, int16_t y, int16_t w, int16_t h,
                          uint32_t fill) {
        // The panel's model is the combination, and its style name is what leads to the view: it
        // must equal the name given to CUICSewStitchView::get(). The caller destroys the panel
        // before its kit goes.
        auto* p = new UIF::CUIFPanel(x, y, w, h, combination_, 0, 0);
        p->setStyleName(name);
        UIF::CUIFVisualAspect* aspect = p->visualAspect(0);
        aspect->fillColor().setPacked(fill);
        aspect->frameColor().setPacked(0x405468);
        kit.manager().add(p, true);
        return p;
    }

    UICSew::CUICSewStitchSnapshotCombination* combination_ = nullptr;
};

// Two pictures are compared with the same four panels: first with pattern 0 current, then with the
// icon pattern current and the needle positions announced. The views are set up in one onUi() call
// and shown in the next.
TEST_F(StitchDrawing, ViewsHighlightMarkOutOfRangeLinesShowIconsWhileCurrentAndDrawEveryNeedle) {
    // Pattern 0: a zigzag segment, then a straight segment whose second stitch leaves the range;
    // pattern 1: an icon pattern of type 35.
    const auto stitches = combinationOf(
        {{0, 2, {zigzag(0, 6), {1, {{0, 2000}, {3000, 2000, false}}}}}, {1, 35, {{0, {{0, 1000}, {0, 1000}}}}}});
    onUi([&] {
        // The key 35 has to match the type given to pattern 1 above, otherwise that pattern has no
        // icon to show.
        UICSew::CUICSewStitchSnapshot::patternTypeIcons().addIcon(35, typeIcon());
        combination_->update(stitches, true);
        combination_->setValue(0);
        struct Configured {
            const char* name;
            int32_t highlightMode;
            int32_t highlightSegment;
            bool balance;
        };
        // Each entry differs from the others in one respect, so a wrong picture points to its
        // cause. Mode 1 highlights the current pattern, mode 3 a segment, here number 1, the
        // straight one; -1 stands for no segment chosen. The out-of-range line occurs in all four,
        // but only one is a balance view.
        for (const Configured& c : {Configured{"DrawPattern", 1, -1, false}, Configured{"DrawSegment", 3, 1, false},
                                    Configured{"DrawBalance", 0, -1, true}, Configured{"DrawIcons", 0, -1, false}}) {
            CUICSewStitchView* v = CUICSewStitchView::get(c.name);
            v->mode = 0;
            v->highlightMode = c.highlightMode;
            v->highlightSegment = c.highlightSegment;
            v->balance = c.balance;
            v->iconMode = 2;
            v->stitchColor.setPacked(0xF0F0F0);
            v->highlightColor.setPacked(0x1414FF);
            v->highlightWidth = 3;
            v->setSnapshot(combination_);
        }
    });
    onUi([&] {
        testsupport::UiKit kit(400, 200);
        // Nothing else in this test flushes the invalidated area, so the pictures compared after
        // settle() depend on this hook.
        kit.queue().idleHook = [] {
            UIF::CUIFWidget::flushInvalidArea();
            return false;
        };
        std::vector<UIF::CUIFPanel*> panels;
        // The panels start at 4, 103, 202 and 301. Each is 94 pixels wide with 5 between them, so
        // the last ends at 394 and fits the 400 pixel screen.
        int16_t x = 4;
        for (const char* name : {"DrawPattern", "DrawSegment", "DrawBalance", "DrawIcons"}) {
            panels.push_back(panel(kit, name, x, 10, 94, 180, 0x203040));
            x = static_cast<int16_t>(x + 99);
        }
        kit.settle();
        EXPECT_TRUE(testsupport::matchesReference(kReferences, "sew-views", kit.screen(), {0, 0, 399, 199}));

        // The icon pattern current, and two needles 4 mm apart.
        combination_->setValue(1);
        announce(330, new PARI::CVariant(std::vector<double>{-3.0, -1.0, 1.0, 3.0}));
        // Redraws all four panels explicitly, so the second picture does not depend on which of
        // them the new value and the announcement would have invalidated.
        for (UIF::CUIFPanel* p : panels) p->invalidate(false);
        kit.settle();
        EXPECT_TRUE(testsupport::matchesReference(kReferences, "sew-views-needles", kit.screen(), {0, 0, 399, 199}));
        // The kit is local to this block, so the panels are destroyed and the queue settled while
        // it still exists.
        for (UIF::CUIFPanel* p : panels) peg::PegThing::destroy(p);
        kit.settle();
    });
}

// Compares two ways to a highlighted segment: a panel whose model is the segment item, and one
// showing the whole combination while a segment is announced. The first leaves its choice in the
// view, the second must not.
TEST_F(StitchDrawing, ASegmentItemHighlightsThroughTheViewOfItsNameAndADrawTakesTheSegmentOnlyForItself) {
    const auto stitches = combinationOf({{0, 2, {zigzag(0, 4), zigzag(1, 4)}}});
    UIF::CUIFPresentationModel* item = nullptr;
    onUi([&] {
        combination_->update(stitches, true);
        combination_->setValue(0);
        // Neither view gets a highlightSegment here, so both start without one. The checks after
        // drawing rely on that.
        for (const char* name : {"SegmentList", "Manual"}) {
            CUICSewStitchView* v = CUICSewStitchView::get(name);
            v->highlightMode = 3;
            v->setSnapshot(combination_);
        }
        item = combination_->patterns()[0]->modelForValue(1);
        // The item is used in the next onUi() call, so the test holds it until then. The matching
        // release() comes after the panel showing it has been destroyed.
        item->retain();
    });
    onUi([&] {
        testsupport::UiKit kit(400, 200);
        auto* segmentItem = new UIF::CUIFPanel(10, 10, 90, 90, item, 0, 0);
        segmentItem->setStyleName("SegmentList");
        segmentItem->visualAspect(0)->fillColor().setPacked(0x202830);
        kit.manager().add(segmentItem, true);
        // While the manual segment is on, a view without a segment of its own highlights the
        // current one for this draw only.
        announce(61, new PARI::CVariant(true));
        announce(70, new PARI::CVariant(int32_t{1}));
        UIF::CUIFPanel* manual = panel(kit, "Manual", 110, 10, 90, 90, 0x202830);
        kit.settle();
        // The item's number 1 has been stored in its view. The other view still has -1 although it
        // has just drawn segment 1 highlighted, so the borrowed number was taken back after the
        // draw.
        EXPECT_EQ(1, CUICSewStitchView::find("SegmentList")->highlightSegment);
        EXPECT_EQ(-1, CUICSewStitchView::find("Manual")->highlightSegment);
        // The manual view's second segment is blue: some pixel of it is.
        bool blue = false;
        // Searches exactly the manual panel's 90 by 90 pixels and stops at the first hit. The mask
        // drops the top byte, and only pure blue counts, so a blended pixel does not.
        for (int32_t y = 10; y < 100 && !blue; ++y)
            for (int32_t x = 110; x < 200 && !blue; ++x) blue = (kit.screen().scanLines()[y][x] & 0xFFFFFF) == 0x0000FF;
        EXPECT_TRUE(blue);
        peg::PegThing::destroy(segmentItem);
        peg::PegThing::destroy(manual);
        kit.settle();
        item->release();
    });
}

TEST_F(StitchDrawing, TheSingleViewFollowsTheNeedleThroughThreeAnnouncements) {
    const auto stitches = combinationOf({{0, 2, {zigzag(0, 40)}}});
    onUi([&] {
        combination_->update(stitches, true);
        combination_->setValue(0);
        // As the sewing screen's layout sets it.
        CUICSewStitchView* v = CUICSewStitchView::get("SingleView");
        v->mode = 5;
        v->highlightMode = 3;
        v->frameStyle = 1;
        v->stitchColor.setPacked(0xF0F0F0);
        v->highlightColor.setPacked((50u << 24) | 0x1414FF);
        // 54 pixels for 9 mm are 6 pixels a millimetre: the 4 mm zigzag is 24 pixels wide and its
        // 40 mm length takes 240 pixels.
        v->mapping.setRangePair(54, 9000);
        v->centerOffsetY = 76;
        v->showNeedlePosition = true;
        v->iconMode = 2;
        v->highlightWidth = 3;
        v->patternRepetitions = 10;
        v->setSnapshot(combination_);
        // This is shared by all views and not part of the one set up here, so it is reset to keep
        // an earlier test from affecting the first picture.
        CUICSewStitchView::lastFollowedPattern = 0;
    });
    UIF::CUIFPanel* shown = nullptr;
    // Held outside the lambdas because the kit must last through several onUi() calls. It is still
    // made and reset inside them.
    std::unique_ptr<testsupport::UiKit> kit;
    onUi([&] {
        kit = std::make_unique<testsupport::UiKit>(800, 480);
        kit->queue().idleHook = [] {
            UIF::CUIFWidget::flushInvalidArea();
            return false;
        };
        shown = panel(*kit, "SingleView", 300, 60, 200, 380, 0x202830);
        // The view is found by name and can outlast the panel, so the focus is taken back with
        // nullptr before the panel is destroyed.
        CUICSewStitchView::get("SingleView")->captureFocus(shown);
        kit->settle();
    });
    int32_t n = 0;
    // Only the last of the three announced numbers changes. The stitches must come in this order,
    // because the pictures are numbered 1 to 3 by their turn and not by the stitch.
    for (int32_t stitch : {0, 12, 30}) {
        SCOPED_TRACE(stitch);
        // Sent in an onUi() call of its own, so it has been made before the next one asks for a
        // redraw.
        onUi([&] { announce(575, new PARI::CVariant(std::vector<int32_t>{0, 0, stitch})); });
        onUi([&] {
            shown->invalidate(false);  // the combination tells its widgets of the new stitch
            kit->settle();
            EXPECT_TRUE(testsupport::matchesReference(kReferences, "sew-single-view-" + std::to_string(++n),
                                                      kit->screen(), {0, 0, 799, 479}));
        });
    }
    onUi([&] {
        CUICSewStitchView::get("SingleView")->captureFocus(nullptr);
        peg::PegThing::destroy(shown);
        kit->settle();
        CUICSewStitchView::releaseAll();
        kit.reset();
    });
}

}  // namespace uicsew_drawing_tests
