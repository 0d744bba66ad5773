// The context help: its window over a screen, the help key that toggles it, the close key and
// button, and the knobs bound while its page is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "peg/pegpresentationmanager.h"
#include "support/uikit.h"
#include "pictures.h"
#include "programfonts.h"
#include "uici/imiemapaction.h"
#include "uickelto2/cng2fonts.h"
#include "uickelto2/cuiactioncontexthelp.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifcontexthelpdialog.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifpanel.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuifwidget.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuifbitmapstreamfactory.h"
#include "uipictures.h"

namespace uickelto2_tests {

using UICKelto2::CUIActionCloseContextHelp;
using UICKelto2::CUIActionContextHelp;

const std::string kHelpReferences = TQX_SOURCE_DIR "/tests/ui/uickelto2/ref";

class ContextHelp : public ::testing::Test {
protected:
    ContextHelp() {
        // The framework's pending area is drawn when the queue is dry, as on the UI thread.
        kit_.queue().idleHook = [] {
            UIF::CUIFWidget::flushInvalidArea();
            return false;
        };
        UIF::CUIFWidget::flushInvalidArea();
        screen_ = new UIF::CUIFPanel(0, 0, 800, 480, 0, 0);
        screen_->visualAspect(0)->fillColor().setPacked(0x2F6F4F);
        kit_.manager().add(screen_, true);
        help_->retain();
        close_->retain();
    }
    ~ContextHelp() override {
        close_->perform(nullptr);
        kit_.settle();
        help_->release();
        close_->release();
    }
    // A touch on the screen while help is open: the page of what lies there.
    void pressOnScreen(int16_t x, int16_t y) {
        kit_.click(x, y);
        kit_.ticks(20);  // the cards glide
    }
    // Two elements with help pages on the right of the screen, each in a colour of its own.
    void addElements() {
        for (const auto& [y, id, colour] : {std::tuple{100, "w0198", 0xC04040u}, {160, "w0209", 0x4040C0u}}) {
            auto* element = new UIF::CUIFPanel(700, static_cast<int16_t>(y), 100, 50, 0, 0);
            element->setHelpId(id);
            element->visualAspect(0)->fillColor().setPacked(colour);
            screen_->add(element, true);
        }
        kit_.settle();
    }
    // The open help's page panel; none while no help is open.
    static UIF::CUIFHTMLPanel* pagePanel() {
        const std::function<UIF::CUIFHTMLPanel*(peg::PegThing*)> find = [&](peg::PegThing* thing) {
            UIF::CUIFHTMLPanel* html = dynamic_cast<UIF::CUIFHTMLPanel*>(thing);
            for (peg::PegThing* child = thing ? thing->firstChild() : nullptr; child && !html;
                 child = child->nextSibling())
                html = find(child);
            return html;
        };
        return find(UIF::CUIFContextHelpDialog::openDialog());
    }
    // Where the open help's tab shows (the root's child of the tab's size); empty while no help is
    // open.
    static peg::PegRectangle tabShown() {
        const peg::PegRectangle home = CUIActionContextHelp::CWinContextHelp::tabAtHome();
        peg::PegThing* dialog = UIF::CUIFContextHelpDialog::openDialog();
        peg::PegThing* root = dialog ? dialog->firstChild() : nullptr;
        for (peg::PegThing* child = root ? root->firstChild() : nullptr; child; child = child->nextSibling())
            if (child->realRect().width() == home.width() && child->realRect().height() == home.height())
                return child->realRect();
        return {};
    }
    // The page the help's page card shows; empty while none is.
    static std::string shownPage() {
        UIF::CUIFHTMLPanel* html = pagePanel();
        return html && html->hasStatus(peg::kStatusVisible) ? html->page() : std::string();
    }
    std::vector<uint32_t> pixels() {
        std::vector<uint32_t> out;
        for (int32_t y = 0; y < 480; ++y)
            out.insert(out.end(), kit_.screen().scanLines()[y], kit_.screen().scanLines()[y] + 800);
        return out;
    }

    testsupport::UiKit kit_;
    PictureFactory pictures_;
    RecordingMap knobs_;
    UIF::CUIFPanel* screen_;
    CUIActionContextHelp* help_ = new CUIActionContextHelp(&knobs_);
    CUIActionCloseContextHelp* close_ = new CUIActionCloseContextHelp;
};

TEST_F(ContextHelp, TheWindowOverAScreenShowsTheDefaultPage) {
    help_->perform(nullptr);
    kit_.settle();
    ASSERT_NE(UIF::CUIFContextHelpDialog::openDialog(), nullptr);
    EXPECT_TRUE(knobs_.log.empty());  // the page card is not shown yet
    pressOnScreen(400, 240);
    EXPECT_STREQ(UIF::CUIFContextHelpDialog::pageName(), "w4724.htm");
    // The help window covers the screen exactly.
    EXPECT_EQ(UIF::CUIFContextHelpDialog::openDialog()->firstChild()->realRect(), (peg::PegRectangle{0, 0, 799, 479}));
    EXPECT_TRUE(testsupport::matchesReference(kHelpReferences, "context-help", kit_.screen(), {0, 0, 799, 479}));
}

TEST_F(ContextHelp, TheKnobsScrollThePageWhileItIsShownTheFastOneTwiceAsFar) {
    help_->perform(nullptr);
    kit_.settle();
    pressOnScreen(400, 240);
    EXPECT_EQ(knobs_.log, (std::vector<std::string>{"push value 1 sweep 0 step 20", "push value 2 sweep 0 step 40"}));
    ASSERT_EQ(knobs_.models.size(), 2u);
    EXPECT_EQ(knobs_.models[0], knobs_.models[1]);
    EXPECT_NE(knobs_.models[0], nullptr);
    knobs_.log.clear();
    close_->perform(nullptr);
    kit_.settle();
    EXPECT_EQ(knobs_.log, (std::vector<std::string>{"pop 1", "pop 2"}));
}

TEST_F(ContextHelp, TheHelpKeyTogglesAndTheCloseKeyAndButtonClose) {
    help_->perform(nullptr);
    kit_.settle();
    ASSERT_NE(UIF::CUIFContextHelpDialog::openDialog(), nullptr);
    help_->perform(nullptr);
    kit_.settle();
    EXPECT_EQ(UIF::CUIFContextHelpDialog::openDialog(), nullptr);
    EXPECT_EQ(kit_.manager().firstChild(), screen_);

    help_->perform(nullptr);
    kit_.settle();
    close_->perform(nullptr);
    kit_.settle();
    EXPECT_EQ(UIF::CUIFContextHelpDialog::openDialog(), nullptr);
    close_->perform(nullptr);  // none open: nothing happens

    // The close button on the page card.
    help_->perform(nullptr);
    kit_.settle();
    pressOnScreen(400, 240);
    kit_.click(358, 64);  // on the sheet, now on the left half
    kit_.settle();
    EXPECT_EQ(UIF::CUIFContextHelpDialog::openDialog(), nullptr);
    EXPECT_EQ(kit_.manager().firstChild(), screen_);
}

// Each touch on the screen while the help is open shows the page of the element under it: the
// first one on the help panel, every later one on the page card, whose page changes with it.
TEST_F(ContextHelp, EachTouchOnTheScreenShowsThePageOfTheElementUnderIt) {
    addElements();
    help_->perform(nullptr);
    kit_.settle();
    pressOnScreen(760, 176);
    EXPECT_EQ(shownPage(), "w0209.htm");
    const std::vector<uint32_t> first = pixels();
    pressOnScreen(760, 111);
    EXPECT_EQ(shownPage(), "w0198.htm");
    EXPECT_NE(pixels(), first);
    pressOnScreen(760, 300);  // no element there
    EXPECT_EQ(shownPage(), "w4724.htm");
    pressOnScreen(760, 176);
    EXPECT_EQ(shownPage(), "w0209.htm");
}

// While the help is open every element can be asked, also one under the sheet: a tap on the
// sheet's text or beside it asks for what lies beneath, and the sheet moves to the other half.
// The sheet's close button stays its own, and a drag on the text scrolls it without asking.
TEST_F(ContextHelp, ATouchOnTheSheetAsksForTheElementBeneathAndTheSheetMovesAway) {
    for (const auto& [x, id, colour] : {std::tuple{40, "w0198", 0xC04040u}, {700, "w0209", 0x4040C0u}}) {
        auto* element = new UIF::CUIFPanel(static_cast<int16_t>(x), 160, 60, 50, 0, 0);
        element->setHelpId(id);
        element->visualAspect(0)->fillColor().setPacked(colour);
        screen_->add(element, true);
    }
    kit_.settle();
    help_->perform(nullptr);
    kit_.settle();
    const auto sheetLeft = [] {
        UIF::CUIFHTMLPanel* html = pagePanel();
        return html ? html->realRect().left : -1;
    };
    pressOnScreen(730, 185);
    EXPECT_EQ(shownPage(), "w0209.htm");
    EXPECT_LT(sheetLeft(), 400);  // over the element on the left
    pressOnScreen(70, 185);       // the sheet's text over it
    EXPECT_EQ(shownPage(), "w0198.htm");
    EXPECT_GT(sheetLeft(), 400);
    EXPECT_TRUE(
        testsupport::matchesReference(kHelpReferences, "context-help-asked-beneath", kit_.screen(), {0, 0, 799, 479}));
    pressOnScreen(710, 185);  // beside the text, short of the sheet's buttons, over the right element
    EXPECT_EQ(shownPage(), "w0209.htm");
    EXPECT_LT(sheetLeft(), 400);
    pressOnScreen(200, 440);  // below the short sheet: nothing there
    EXPECT_EQ(shownPage(), "w4724.htm");
    EXPECT_GT(sheetLeft(), 400);
    // The sheet's own: a drag on its text, and its close button.
    kit_.drag(500, 150, 500, 100, 5);
    kit_.ticks(20);
    EXPECT_EQ(shownPage(), "w4724.htm");
    EXPECT_GT(sheetLeft(), 400);
    // Its close button closes the help.
    kit_.click(760, 64);
    kit_.settle();
    EXPECT_EQ(UIF::CUIFContextHelpDialog::openDialog(), nullptr);
}

// The help's cards lie over the screen without hiding it: under the open help the screen's pixels
// are those it showed before, but for the frame along the edges, the hint's tab at the bottom and, on
// the page card, the sheet of the page. The sheet stands on the half of the screen away from the
// first touch, so that the element touched and its neighbours stay in sight for the next touches.
TEST_F(ContextHelp, TheScreenShowsThroughButForTheSheetOnTheHalfAwayFromTheTouch) {
    // An element on each half, each with its page and colour of its own.
    for (const auto& [x, id, colour] : {std::tuple{40, "w0198", 0xC04040u}, {700, "w0209", 0x4040C0u}}) {
        auto* element = new UIF::CUIFPanel(static_cast<int16_t>(x), 160, 60, 50, 0, 0);
        element->setHelpId(id);
        element->visualAspect(0)->fillColor().setPacked(colour);
        screen_->add(element, true);
    }
    kit_.settle();
    const std::vector<uint32_t> before = pixels();
    const auto differsOutside = [&](const std::vector<peg::PegRectangle>& own) {
        int32_t count = 0;
        const std::vector<uint32_t> now = pixels();
        for (int16_t y = 3; y < 477; ++y)
            for (int16_t x = 3; x < 797; ++x) {
                const bool inOwn = std::any_of(own.begin(), own.end(), [&](const peg::PegRectangle& r) {
                    return r.contains(peg::PegPoint{x, y});
                });
                if (!inOwn && now[y * 800 + x] != before[y * 800 + x]) ++count;
            }
        return count;
    };
    const peg::PegRectangle tab = CUIActionContextHelp::CWinContextHelp::tabAtHome();
    const peg::PegRectangle right = peg::PegRectangle::sized(404, 4, 392, 450);
    const peg::PegRectangle left = peg::PegRectangle::sized(4, 4, 392, 450);
    struct Case {
        peg::PegPoint first;  // the first touch, on the help panel
        peg::PegRectangle sheet;
        peg::PegPoint next;  // a touch on the element left in sight
        const char* nextPage;
    };
    for (const Case& c :
         {Case{{70, 185}, right, {100, 300}, "w4724.htm"}, Case{{730, 185}, left, {700, 100}, "w4724.htm"},
          Case{{399, 300}, right, {70, 185}, "w0198.htm"}, Case{{400, 300}, left, {730, 185}, "w0209.htm"}}) {
        SCOPED_TRACE(testing::Message() << "first touch at " << c.first.x << ", " << c.first.y);
        help_->perform(nullptr);
        kit_.settle();
        EXPECT_EQ(differsOutside({tab}), 0);
        EXPECT_NE(pixels(), before);  // the frame and the tab
        pressOnScreen(c.first.x, c.first.y);
        EXPECT_FALSE(shownPage().empty());
        EXPECT_EQ(differsOutside({tab, c.sheet}), 0);
        EXPECT_FALSE(c.sheet.contains(c.first));
        // The next touch, on what the sheet left in sight, shows its page; the sheet stays.
        pressOnScreen(c.next.x, c.next.y);
        EXPECT_EQ(shownPage(), c.nextPage);
        EXPECT_EQ(differsOutside({tab, c.sheet}), 0);
        close_->perform(nullptr);
        kit_.settle();
        EXPECT_EQ(pixels(), before);
    }
}

// The sheet is as tall as its page asks: a short page leaves the screen below it in sight, a long
// one takes the half's height and scrolls; each touch sizes it for the page it shows.
TEST_F(ContextHelp, TheSheetIsAsTallAsItsPageAsksUpToTheHalf) {
    using Window = CUIActionContextHelp::CWinContextHelp;
    for (const auto& [y, id] : {std::pair{100, "w0198"}, {300, "sewing"}}) {
        auto* element = new UIF::CUIFPanel(700, static_cast<int16_t>(y), 60, 50, 0, 0);
        element->setHelpId(id);
        screen_->add(element, true);
    }
    kit_.settle();
    help_->perform(nullptr);
    kit_.settle();
    const auto sheetHeight = [] {
        UIF::CUIFHTMLPanel* html = pagePanel();
        return html ? html->parent()->parent()->realRect().height() : -1;
    };
    for (const auto& [y, page, height] : {std::tuple{125, "w0198.htm", Window::kSheetFewest},
                                          {325, "sewing.htm", Window::kSheetHeight},
                                          {125, "w0198.htm", Window::kSheetFewest}}) {
        SCOPED_TRACE(page);
        pressOnScreen(730, static_cast<int16_t>(y));
        EXPECT_EQ(shownPage(), page);
        EXPECT_EQ(sheetHeight(), height);
        // The page stands at the top of its sheet, also after the long one was scrolled.
        UIF::CUIFHTMLPanel* html = pagePanel();
        ASSERT_NE(html, nullptr);
        EXPECT_EQ(html->realRect().top, html->parent()->parent()->realRect().top + Window::kSheetMargin);
        html->scrollModel()->setValue(100);
        kit_.settle();
        if (height == Window::kSheetHeight) {
            EXPECT_EQ(html->realRect().top, html->parent()->parent()->realRect().top + Window::kSheetMargin - 100);
        }
    }
}

// The sheet ends cleanly over what lies beneath: every element lies wholly under it or wholly
// beside it. An edge that would cut one stands on the nearest line that cuts none, in or out; an
// element the sheet cannot clear is the ground it lies on. The sheet stays clear of the point
// touched and of the hint's tab. A short page's sheet is only as tall as it asks, never shorter
// than its buttons need.
TEST(ContextHelpSheet, TheSheetCoversEachElementWholeOrLeavesItWhole) {
    using peg::PegRectangle;
    using Sheet = CUIActionContextHelp::CWinContextHelp;
    // A hint's tab at the bottom, right of the middle; the right half's foot stands above it.
    static constexpr PegRectangle hint{476, 449, 615, 476};
    const PegRectangle left = PegRectangle::of(4, 4, 395, 453), right = PegRectangle::of(404, 4, 795, 448);
    struct Case {
        const char* what;
        peg::PegPoint touched;
        std::vector<PegRectangle> elements;
        PegRectangle sheet;
        PegRectangle tab = hint;
        int16_t height = Sheet::kSheetHeight;
    };
    const Case cases[] = {
        {"nothing beneath: the half", {700, 200}, {}, left},
        {"elements inside the half: the half", {100, 200}, {PegRectangle::of(500, 100, 560, 160)}, right},
        {"a key across the foot: covered down to its bottom",
         {700, 200},
         {PegRectangle::of(75, 405, 144, 474)},
         PegRectangle::of(4, 4, 395, 474)},
        {"a key across the inner side, nearer its near edge: left beside",
         {700, 200},
         {PegRectangle::of(380, 113, 449, 183)},
         PegRectangle::of(4, 4, 379, 453)},
        {"a key across the inner side, nearer its far edge: covered",
         {100, 200},
         {PegRectangle::of(395, 113, 450, 183)},
         PegRectangle::of(395, 4, 795, 448)},
        {"a key that the hint's tab keeps the foot from covering: left below",
         {100, 200},
         {PegRectangle::of(720, 404, 795, 475), PegRectangle::of(485, 396, 554, 455)},
         PegRectangle::of(404, 4, 795, 395)},
        {"a bar across the top: the sheet below it",
         {100, 200},
         {PegRectangle::of(25, 4, 775, 54)},
         PegRectangle::of(404, 55, 795, 448)},
        {"tiles across the middle: the sheet covers the near column",
         {100, 200},
         {PegRectangle::of(28, 100, 268, 160), PegRectangle::of(278, 100, 518, 160),
          PegRectangle::of(528, 100, 768, 160)},
         PegRectangle::of(278, 4, 795, 448)},
        {"the hint's tab hanging from the top: the sheet below it",
         {700, 200},
         {},
         PegRectangle::of(4, 31, 395, 453),
         PegRectangle::of(87, 3, 226, 30)},
        {"a short page: as tall as it asks", {700, 200}, {}, PegRectangle::of(4, 4, 395, 263), hint, 260},
        {"a page shorter than the buttons need: their height",
         {100, 200},
         {},
         PegRectangle::of(404, 4, 795, 4 + Sheet::kSheetFewest - 1),
         hint,
         100},
        {"a short page's foot across a key: down to the key's bottom",
         {700, 200},
         {PegRectangle::of(20, 220, 80, 270)},
         PegRectangle::of(4, 4, 395, 270),
         hint,
         240},
        {"a short page on the bottom's side of a bar across the top: below the bar",
         {100, 200},
         {PegRectangle::of(25, 4, 775, 54)},
         PegRectangle::of(404, 55, 795, 55 + 239),
         hint,
         240},
        {"the touched element is never covered",
         {420, 150},
         {PegRectangle::of(380, 113, 449, 183)},
         PegRectangle::of(4, 4, 379, 453)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PegRectangle sheet = Sheet::sheetFor(c.touched, c.elements, c.tab, c.height);
        EXPECT_EQ(sheet, c.sheet);
        EXPECT_FALSE(sheet.contains(c.touched));
        EXPECT_FALSE(sheet.overlaps(c.tab));
        EXPECT_TRUE(Sheet::kRoom.contains(sheet));
        for (const PegRectangle& e : c.elements) EXPECT_TRUE(!sheet.overlaps(e) || sheet.contains(e));
    }
}

// The hint's tab stands inside the frame along its bottom edge, as near the middle as it can, over
// no key and across no edge of a face; it may lie wholly inside a face that is no key. Where the
// bottom edge has no room, it hangs from the top one; where nothing is clear, it crosses the fewest
// and, of those places, covers the least of them.
TEST(ContextHelpTab, TheTabCoversNoKeyAndCrossesNoFacesEdge) {
    using peg::PegRectangle;
    using Tab = CUIActionContextHelp::CWinContextHelp;
    // A tab of 140 x 28 at its home at the bottom, right of the middle.
    static constexpr PegRectangle hint{476, 449, 615, 476};
    struct Case {
        const char* what;
        std::vector<Tab::Beneath> things;
        PegRectangle tab;
    };
    const auto key = [](int32_t l, int32_t t, int32_t r, int32_t b) {
        return Tab::Beneath{PegRectangle::of(l, t, r, b), true};
    };
    const auto face = [](int32_t l, int32_t t, int32_t r, int32_t b) {
        return Tab::Beneath{PegRectangle::of(l, t, r, b), false};
    };
    const Case cases[] = {
        {"nothing beneath: its own place", {}, hint},
        {"a key under its place: the nearest clear place along the bottom",
         {key(450, 400, 560, 476)},
         PegRectangle::of(561, 449, 700, 476)},
        {"a face whose edge it would cross: beside the face",
         {face(300, 400, 560, 470)},
         PegRectangle::of(561, 449, 700, 476)},
        {"a face wholly around it that is no key: on the face", {face(300, 300, 700, 479)}, hint},
        {"a key wholly around it: beside the key", {key(400, 400, 700, 479)}, PegRectangle::of(260, 449, 399, 476)},
        {"keys along the whole bottom edge: hanging from the top edge",
         {key(3, 440, 796, 476)},
         PegRectangle::of(476, 3, 615, 30)},
        {"keys along both edges: where it crosses the fewest", {key(3, 440, 796, 476), key(3, 3, 796, 40)}, hint},
        {"a text along the bottom edge, two titles at the top a little closer than its width: over the "
         "least of a title",
         {face(3, 420, 796, 470), face(3, 3, 340, 40), face(478, 3, 796, 40)},
         PegRectangle::of(341, 3, 480, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Tab::tabFor(c.things, hint), c.tab);
    }
}

// The screen beneath changes its card while help is open, as a running stitch-out turns to its
// finished view: the tab takes its place again, clear of what the new card shows, and its old place
// shows the new card. Where the new card leaves its place clear, it stays there rather than go back
// home (as over a mark that blinks); over a shown sheet, which keeps its place, it keeps clear of the
// sheet too.
TEST_F(ContextHelp, TheTabTakesItsPlaceAgainWhenTheCardBeneathChanges) {
    using Window = CUIActionContextHelp::CWinContextHelp;
    const peg::PegRectangle home = Window::tabAtHome();
    using Faces = std::vector<peg::PegRectangle>;
    // 0: a text over the tab's home; 1: titles along the bottom but for the home; 2: a mark at the
    // top left, the home clear.
    const Faces text{peg::PegRectangle::of(home.left - 30, home.top - 20, home.right + 30, 470)};
    const Faces titles{peg::PegRectangle::of(10, home.top + 6, home.left - 10, 470),
                       peg::PegRectangle::of(home.right + 10, home.top + 6, 790, 470)};
    const Faces marked{peg::PegRectangle::sized(40, 40, 30, 30)};
    constexpr uint32_t kInk = 0x8040A0;
    auto* deck = new UIF::CUIFCardDeck(0, 0, 800, 480, 0, 0);
    deck->model()->setMaximum(2.0f);
    screen_->add(deck, true);
    for (const Faces& faces : {text, titles, marked}) {
        auto* card = new UIF::CUIFPanel(0, 0, 800, 480, 0, 0);
        card->visualAspect(0)->frameKind() = UIF::CUIFVisualAspect::kFrameNone;
        // An element at the right with a long page, drawing nothing.
        auto* element = new UIF::CUIFPanel(730, 300, 60, 50, 0, 0);
        element->setHelpId("sewing");
        card->add(element, false);
        for (const peg::PegRectangle& r : faces) {
            auto* face = new UIF::CUIFPanel(r.left, r.top, static_cast<int16_t>(r.width()),
                                            static_cast<int16_t>(r.height()), 0, 0);
            face->visualAspect(0)->fillColor().setPacked(kInk);
            card->add(face, false);
        }
        deck->addCard(card);
    }
    kit_.settle();
    const auto show = [&](int32_t card) {
        deck->model()->setValue(static_cast<float>(card));
        kit_.ticks(1);
    };
    const auto clearOf = [](const peg::PegRectangle& tab, const Faces& faces) {
        return std::none_of(faces.begin(), faces.end(), [&](const peg::PegRectangle& f) { return tab.overlaps(f); });
    };
    help_->perform(nullptr);
    kit_.settle();
    const peg::PegRectangle running = tabShown();
    ASSERT_FALSE(running.isEmpty());
    EXPECT_TRUE(clearOf(running, text));

    show(2);
    EXPECT_EQ(tabShown(), running) << "moved though its place stayed clear";
    show(0);
    EXPECT_EQ(tabShown(), running);

    show(1);
    const peg::PegRectangle finished = tabShown();
    EXPECT_TRUE(clearOf(finished, titles)) << "over the new card's titles at " << finished.left << ", " << finished.top;
    EXPECT_EQ(finished, home);
    const peg::PegPoint left{static_cast<int16_t>((running.left + running.right) / 2),
                             static_cast<int16_t>((running.top + running.bottom) / 2)};
    EXPECT_EQ(pixels()[left.y * 800 + left.x] & 0xFFFFFF, kInk) << "the old place still shows the tab";

    // A long page's sheet on the left half, down to the bottom rows, where card 0 leaves the tab a
    // place beside its text on either side.
    pressOnScreen(755, 325);
    ASSERT_EQ(shownPage(), "sewing.htm");
    const peg::PegRectangle sheet = pagePanel()->parent()->parent()->realRect();
    ASSERT_GT(sheet.bottom, home.top);
    show(0);
    EXPECT_EQ(pagePanel()->parent()->parent()->realRect(), sheet);
    const peg::PegRectangle back = tabShown();
    EXPECT_TRUE(clearOf(back, text)) << "over the text at " << back.left << ", " << back.top;
    EXPECT_FALSE(back.overlaps(sheet)) << "over the sheet at " << back.left << ", " << back.top;
}

// Over a screen of keys the sheet cuts none of them, and its buttons and text stay on it, also
// when it moves from one half to the other and changes its size.
TEST_F(ContextHelp, TheSheetOverTheScreenCutsNoKeyAndKeepsItsButtonsOnIt) {
    // Keys along the bottom and across the middle, as on the sewing screen, one of them a button
    // without a face of its own (its face lies in the picture behind it), over a plain ground and
    // under a holder without a face across the middle.
    auto* holder = new UIF::CUIFPanel(360, 300, 100, 120, 0, 0);
    screen_->add(holder, true);
    std::vector<UIF::CUIFWidget*> keys;
    for (const auto& [x, y, w, h] : {std::tuple{75, 405, 70, 70},
                                     {177, 405, 130, 70},
                                     {380, 113, 70, 70},
                                     {720, 404, 80, 76},
                                     {485, 396, 70, 60},
                                     {450, 200, 30, 80}}) {
        auto* key = new UIF::CUIFPanel(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w),
                                       static_cast<int16_t>(h), 0, 0);
        key->visualAspect(0)->fillColor().setPacked(0xC0C0C0);
        screen_->add(key, true);
        keys.push_back(key);
    }
    auto* faceless = new UIF::CUIFActionButton(300, 440, 60, 40, 0, 0);
    screen_->add(faceless, true);
    keys.push_back(faceless);
    kit_.settle();
    help_->perform(nullptr);
    kit_.settle();
    const auto sheet = [] {
        UIF::CUIFHTMLPanel* html = pagePanel();
        return html ? html->parent()->parent()->realRect() : peg::PegRectangle{};
    };
    for (const peg::PegPoint touch : {peg::PegPoint{760, 176}, {100, 300}, {420, 150}, {760, 40}}) {
        SCOPED_TRACE(testing::Message() << "touch at " << touch.x << ", " << touch.y);
        pressOnScreen(touch.x, touch.y);
        const peg::PegRectangle at = sheet();
        ASSERT_FALSE(at.isEmpty());
        EXPECT_FALSE(at.contains(touch));
        // Short of the middle key, as tall as the short page asks; the holder does not count.
        if (touch.x == 760 && touch.y == 176) {
            EXPECT_EQ(at,
                      peg::PegRectangle::of(4, 4, 379, 4 + CUIActionContextHelp::CWinContextHelp::kSheetFewest - 1));
        }
        // What shows of each key inside the help's frame.
        for (const UIF::CUIFWidget* key : keys) {
            const peg::PegRectangle shown = key->realRect().intersect(CUIActionContextHelp::CWinContextHelp::kRoom);
            EXPECT_TRUE(!at.overlaps(shown) || at.contains(shown))
                << "a key cut at " << shown.left << ", " << shown.top;
        }
        // The hint's tab covers no key, and the sheet stays clear of it.
        const peg::PegRectangle tab = tabShown();
        ASSERT_FALSE(tab.isEmpty());
        for (const UIF::CUIFWidget* key : keys) EXPECT_FALSE(tab.overlaps(key->realRect())) << "the tab over a key";
        EXPECT_FALSE(at.overlaps(tab));
        // The text and the buttons shown lie on the sheet.
        UIF::CUIFHTMLPanel* html = pagePanel();
        for (peg::PegThing* part = html->parent()->parent()->firstChild(); part; part = part->nextSibling())
            EXPECT_TRUE(part->realRect().isEmpty() || at.contains(part->realRect()))
                << part->realRect().left << ", " << part->realRect().top << " off the sheet";
    }
    EXPECT_TRUE(testsupport::matchesReference(kHelpReferences, "context-help-sheet-over-keys", kit_.screen(),
                                              {0, 0, 799, 479}));
}

// Every help page, in the program's fonts, fits the least text room a sheet for a long page
// keeps: the page scrolls without a sign that more follows, so a longer one would hide its end.
// The tutorial's page and the feed dog's and bobbin's cards' pages show in panels of their own.
TEST(ContextHelpPages, EachPageFitsTheSheetInTheProgramsFonts) {
    using Window = CUIActionContextHelp::CWinContextHelp;
    testsupport::UiKit kit;
    ProgramFonts programFonts;
    UICKelto2::CNG2Fonts fonts;
    PictureFactory pictures;
    const int32_t room = Window::kSheetShortest - 2 * Window::kSheetMargin;
    const std::vector<std::string> ownPanels{"sewing.htm", "t155.htm", "t156.htm"};
    std::vector<std::string> pages;
    for (const auto& entry : std::filesystem::directory_iterator(TQX_SOURCE_DIR "/data/ui/pages")) {
        const std::string page = entry.path().filename().string();
        if (entry.path().extension() == ".htm" &&
            std::find(ownPanels.begin(), ownPanels.end(), page) == ownPanels.end())
            pages.push_back(page);
    }
    std::sort(pages.begin(), pages.end());
    ASSERT_FALSE(pages.empty());
    for (const std::string& page : pages) {
        const int32_t height = UIF::CUIFHTMLPanel::pageHeight(page.c_str(), Window::kTextWidth);
        EXPECT_GT(height, 0) << page;
        EXPECT_LE(height, room) << page;
    }
}

TEST(ContextHelpDeathTest, AHelpActionWithoutKnobMapIsFatal) {
    EXPECT_DEATH(CUIActionContextHelp(nullptr), "cuiactioncontexthelp");
}

}  // namespace uickelto2_tests
