/*
 * Checks the sewing screen's looks, its node tables and the window built from them. The SewLooks
 * tests apply a look helper to a loose button and read back the aspect of one state, comparing
 * bitmap providers by pointer and placements field by field. The SewTree tests count in the static
 * tables how often a look is used, without building a widget. The SewScreen tests enter the sewing
 * mode first, then find widgets and stitch views by name, and two of them end by comparing the
 * drawn frame under one shared name.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "peg/pegthing.h"
#include "sewinglookhelpers.h"
#include "sewscreenfixture.h"
#include "support/uikit.h"
#include "uickelto2/cuisubappsewing.h"
#include "uickelto2/cuiwinsewing.h"
#include "uickelto2/uikelto2sewlook.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewstitchsnapshotcombination.h"
#include "uicsew/cuicsewstitchview.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifcolor.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifpanel.h"
#include "uif/cuifstreamedbitmapprovider.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuiffontprovider.h"

namespace uickelto2_tests {

namespace {

// The position of a bitmap or icon flattened into plain numbers, so that an expected placement can
// be written as one braced list. The order matters: {1, -5, 0, 18, 0} is horizontal mode 1 shifted
// by -5, vertical mode 0 shifted by 18, and no clip.
struct Placed {
    int32_t horizontal, xOffset, vertical, yOffset, clip;
};

// Reads the descriptor without a null check, so the caller has to be sure that it exists. The last
// field, clip, is filled from the alignment's reserve().
Placed placedOf(UIF::CUIFBitmapDescriptor* d) {
    UIF::CUIFAlignment& a = d->alignment();
    return {a.horizontal(), a.xOffset(), a.vertical(), a.yOffset(), a.reserve()};
}

// Two placements are equal only if the five fields agree. A failed EXPECT_TRUE on the result
// prints no field values, which is why the case loop below adds the bitmap's name to its message.
bool operator==(const Placed& a, const Placed& b) {
    return a.horizontal == b.horizontal && a.xOffset == b.xOffset && a.vertical == b.vertical &&
           a.yOffset == b.yOffset && a.clip == b.clip;
}

// Turns a provider back into its table name by asking for the provider of one name after another
// and comparing pointers. It works because a name yields the same provider on repeated requests.
// The result is never null: a provider that matches no name gives "", so EXPECT_STREQ then fails
// with a readable message.
const char* nameOf(UIF::IUIFBitmapProvider* provider) {
    for (uint16_t i = 0; i < UICKelto2::kSewBitmapCount; ++i)
        if (provider == UIF::getStreamedBitmap(UICKelto2::kSewBitmapNames[i])) return UICKelto2::kSewBitmapNames[i];
    return "";
}

}  // namespace

// Looks and accessors on plain widgets (the kit is needed for nothing but drawing).
class SewLooks : public ::testing::Test {
protected:
    // Makes a button of 210 by 70 that the fixture owns. A test that wants to delete its widget
    // itself must not take it from here, or TearDown would delete it a second time.
    UIF::CUIFActionButton* button() {
        auto* b = new UIF::CUIFActionButton(0, 0, 210, 70, 0, 0);
        made_.push_back(b);
        return b;
    }
    // GoogleTest runs this also when a failed ASSERT has left the test body early, so the buttons
    // are released on that path too.
    void TearDown() override {
        for (peg::PegThing* w : made_) delete w;
    }
    // The owning list of the widgets handed out by button(); the pointers stay valid until
    // TearDown.
    std::vector<peg::PegThing*> made_;
};

TEST_F(SewLooks, TheAccessorsShareOneProviderPerNameAndWhiteIsTransparentUnlessOpaque) {
    // The pointer identity checked here is what nameOf and the later provider comparisons build
    // on.
    UIF::CUIFStreamedBitmapProvider* lock = UICKelto2::sewingBitmap("LOCK");
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(UICKelto2::sewingBitmap("LOCK"), lock);
    // The mask drops the top byte, so only the 24 colour bits have to be white.
    EXPECT_EQ(lock->transparentColor() & 0xFFFFFFu, 0xFFFFFFu);
    for (const char* opaque :
         {"_RASTER", "BUTTONIDIALOGVALUEEDITROTATIONPRESSED", "PANELMAINMENUTUTORIALLIGHTNORMAL"}) {
        const int32_t i = UICKelto2::sewingBitmapIndex(opaque);
        // The index is used on the kSewBitmapOpaque array next, so a negative "not found" result
        // has to end the test first.
        ASSERT_GE(i, 0) << opaque;
        EXPECT_TRUE(UICKelto2::kSewBitmapOpaque[i]) << opaque;
    }
    // The trailing space belongs to the table's name and the lookup is exact: with the space the
    // index is found, without it the result is negative. Trimming names would break this entry.
    EXPECT_GE(UICKelto2::sewingBitmapIndex("ICON_06_013_02NORMAL "), 0);
    EXPECT_LT(UICKelto2::sewingBitmapIndex("ICON_06_013_02NORMAL"), 0);
    EXPECT_EQ(UICKelto2::sewingBitmap(-1), nullptr);  // the empty accessor
    EXPECT_EQ(UICKelto2::sewingBitmap("NOSUCHBITMAP"), nullptr);
}

TEST_F(SewLooks, TheTablesKeepTheProvidersOfATreeThatWentForTheNext) {
    // Allocated directly and not through button(), because the test deletes the widget itself
    // further down.
    auto* b = new UIF::CUIFActionButton(0, 0, 210, 70, 0, 0);
    UICKelto2::applySewingAspect1(b);
    UIF::IUIFBitmapProvider* shown = b->findVisualAspect(0)->bitmap()->provider();
    // Without this check, two null results after the delete would count as the same provider.
    ASSERT_NE(shown, nullptr);
    delete b;  // its aspects release the provider
    // The pointer saved before the delete is only compared here. Finding the same one again by
    // name and by index shows that the provider outlived the widget that displayed it.
    EXPECT_EQ(UIF::CUIFLoadableBitmapProvider::find("ICONMAINMENUNORMAL"), shown);
    EXPECT_EQ(UICKelto2::sewingBitmap(UICKelto2::sewingBitmapIndex("ICONMAINMENUNORMAL")), shown);
}

TEST_F(SewLooks, AStateZeroLookIsDerivedGreyedWithoutFillForTheDisabledState) {
    // States combine by adding: 1 is disabled, 2 is active, and 3 is therefore active and
    // disabled.
    UIF::CUIFActionButton* b = button();
    UICKelto2::applySewingAspect1(b);
    UIF::CUIFVisualAspect* normal = b->findVisualAspect(0);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->frameKind(), 1);
    EXPECT_STREQ(nameOf(normal->bitmap()->provider()), "ICONMAINMENUNORMAL");
    // The parentheses around Placed{...} are needed, since the preprocessor would otherwise take
    // the commas inside the braces as separators of macro arguments.
    EXPECT_TRUE(placedOf(normal->bitmap()) == (Placed{2, 0, 1, 0, 0}));
    EXPECT_TRUE(placedOf(normal->icon()) == (Placed{0, 0, 1, 0, 0}));
    EXPECT_EQ(b->findVisualAspect(1), nullptr);  // made only when asked for
    // visualAspect creates a missing aspect while findVisualAspect only looks, so the null check
    // has to come before this call. The derived aspect keeps the provider of state 0 and changes
    // the style to 2.
    UIF::CUIFVisualAspect* disabled = b->visualAspect(1);
    EXPECT_EQ(disabled->bitmap()->provider(), normal->bitmap()->provider());
    EXPECT_EQ(disabled->bitmap()->style(), 2);  // greyed
    EXPECT_FALSE(disabled->fillColor().isSet());
    // Active and disabled with no active look: a blank aspect.
    UIF::CUIFVisualAspect* activeDisabled = b->visualAspect(3);
    EXPECT_EQ(activeDisabled->frameKind(), 0);
    EXPECT_EQ(activeDisabled->bitmapIfAny(), nullptr);
}

TEST_F(SewLooks, AHelperWithADisabledRowShowsItsOwnDisabledBitmaps) {
    UIF::CUIFActionButton* b = button();
    UICKelto2::applySewingAspect10(b);
    // Found without asking visualAspect for it: the helper's own row has already made state 1.
    // Style 0 below shows that the separate disabled bitmaps are drawn as they are, not greyed
    // like a derived look.
    UIF::CUIFVisualAspect* disabled = b->findVisualAspect(1);
    ASSERT_NE(disabled, nullptr);
    EXPECT_STREQ(nameOf(disabled->bitmap()->provider()), "BUTTONPANELFILEHANDLINGDISABLED");
    EXPECT_STREQ(nameOf(disabled->icon()->provider()), "ICON_11_001_01DISABLED");
    EXPECT_EQ(disabled->bitmap()->style(), 0);
    EXPECT_EQ(disabled->icon()->style(), 0);
    EXPECT_STREQ(nameOf(b->findVisualAspect(2)->bitmap()->provider()), "BUTTONPANELFILEHANDLINGPRESSED");
    // A state that the helper has no row for stays absent.
    EXPECT_EQ(b->findVisualAspect(6), nullptr);
}

TEST_F(SewLooks, PlacementsCaptionsTextsAndTheModelsPictureAreSetAsTheRowsSay) {
    // One expectation: after the helper has run, the icon or the bitmap of the given state must
    // have this placement and provider.
    struct Case {
        void (*helper)(UIF::CUIFWidget*);
        int32_t state;
        bool icon;
        Placed placed;
        const char* bitmap;  // "" the empty accessor
    };
    // For example, the row for applySewingAspect19 with state 2 reads the icon of the active look,
    // expects it at offsets -5 and 18, and expects a null provider because its name is "".
    const Case cases[] = {
        {UICKelto2::applySewingAspect13, 0, true, {0, 8, 1, 0, 0}, "ICONBREADCRUMBPERSONALPROGRAMNORMAL"},
        {UICKelto2::applySewingAspect19, 0, true, {1, -5, 0, 18, 0}, ""},
        {UICKelto2::applySewingAspect19, 2, true, {1, -5, 0, 18, 0}, ""},
        {UICKelto2::applySewingAspect11, 3, false, {1, 0, 1, 0, 1}, "BUTTONPANELFILEHANDLINGDISABLED"},
        {UICKelto2::applySewingPreloadAspect, 0, false, {0, 400, 1, 0, 0}, "PANELIDIALOGNORMAL"},
        {UICKelto2::applySewingAspect50, 6, false, {0, 0, 1, 0, 0}, "BUTTONPANELRESIZEMAXIMIZEPRESSED"},
        {UICKelto2::applySewingAspect35, 2, false, {1, 0, 1, 0, 0}, "BUTTONPANELKEYBOARD1PRESSED"},
        {UICKelto2::applySewingAspect31, 1, false, {1, 0, 1, 0, 0}, "BUTTONPATTERNREGULARDISABLED"},
        {UICKelto2::applySewingAspect58, 0, true, {0, 6, 1, 0, 0}, "ICON_06_005_01NORMAL"},
        {UICKelto2::applySewingAspect58, 1, true, {1, 0, 1, 0, 0}, "ICON_06_005_01DISABLED"},
        {UICKelto2::applySewingAspect62, 1, false, {1, 0, 1, 0, 1}, "BUTTONIDIALOGTOGGLEBARMIDDLEDISABLED"},
        {UICKelto2::applySewingAspect63, 4, true, {1, 0, 1, 0, 0}, "ICON_06_013_02NORMAL "},
        {UICKelto2::applySewingAspect66, 3, true, {1, 0, 1, 0, 0}, "ICON_06_012_01DISABLED"},
        {UICKelto2::applySewingAspect86, 0, true, {1, 100, 1, 0, 0}, "ICON_06_001_01DISABLED"},
    };
    for (const Case& c : cases) {
        // A fresh button per case keeps aspects set by an earlier helper from satisfying a later
        // row.
        UIF::CUIFActionButton* b = button();
        c.helper(b);
        UIF::CUIFVisualAspect* aspect = b->findVisualAspect(c.state);
        ASSERT_NE(aspect, nullptr) << c.bitmap;
        // The IfAny getters report a missing descriptor as null, so the check that follows can
        // tell whether the helper really set one.
        UIF::CUIFBitmapDescriptor* d = c.icon ? aspect->iconIfAny() : aspect->bitmapIfAny();
        ASSERT_NE(d, nullptr) << c.bitmap;
        EXPECT_TRUE(placedOf(d) == c.placed) << c.bitmap;
        if (*c.bitmap == '\0')
            EXPECT_EQ(d->provider(), nullptr);
        else
            EXPECT_STREQ(nameOf(d->provider()), c.bitmap);
    }
    // The preload text has no colour and is never drawn; the paging label's caption is white
    // with transparency 51 in the small font.
    UIF::CUIFActionButton* preload = button();
    UICKelto2::applySewingPreloadAspect(preload);
    UIF::CUIFTextDescriptor* text = preload->findVisualAspect(0)->textIfAny();
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->color().isSet());
    // 38 is the exact length of the literal, so only the beginning of the text is compared and the
    // rest may differ.
    EXPECT_EQ(std::strncmp(text->textProvider()->text(), "Note: PanelIDialogNormal.png wird hier", 38), 0);
    UIF::CUIFActionButton* label = button();
    UICKelto2::applySewingAspect16(label);
    UIF::CUIFTextDescriptor* caption = label->findVisualAspect(0)->captionIfAny();
    ASSERT_NE(caption, nullptr);
    // The look fixes the caption's colour and font but brings no text of its own.
    EXPECT_EQ(caption->textProvider(), nullptr);
    // The top byte carries the transparency: 51 is 0x33, followed by FFFFFF for white.
    EXPECT_EQ(caption->color().packed(), 0x33FFFFFFu);
    EXPECT_EQ(caption->font(), UIF::getFont(1));
    // The "x" of a dialog button: drawn only in its normal look; one provider for its states.
    UIF::CUIFActionButton* toggle = button();
    UICKelto2::applySewingAspect70(toggle);
    UIF::CUIFTextDescriptor* normalX = toggle->findVisualAspect(0)->textIfAny();
    UIF::CUIFTextDescriptor* activeX = toggle->findVisualAspect(2)->textIfAny();
    ASSERT_NE(normalX, nullptr);
    ASSERT_NE(activeX, nullptr);
    EXPECT_TRUE(normalX->color().isSet());
    EXPECT_FALSE(activeX->color().isSet());
    // The active look keeps the text although it has no colour, and takes it from the same
    // provider object instead of a copy.
    EXPECT_EQ(normalX->textProvider(), activeX->textProvider());
    EXPECT_EQ(toggle->findVisualAspect(6)->textIfAny()->textProvider(), normalX->textProvider());
}

// The tree against the looks' rows: no helper is applied to more widgets than it serves.
TEST(SewTree, NoLookServesMoreWidgetsThanItsRowSays) {
    // Counts the nodes per look index. A negative look is skipped, as it cannot index
    // kSewLookRows; operator[] starts a new count at 0.
    std::map<int32_t, int32_t> applied;
    for (uint16_t i = 0; i < UICKelto2::kSewNodeCount; ++i)
        if (UICKelto2::kSewNodes[i].look >= 0) ++applied[UICKelto2::kSewNodes[i].look];
    for (const auto& [look, count] : applied)
        EXPECT_LE(count, UICKelto2::kSewLookRows[look].servesCount) << UICKelto2::kSewLookRows[look].name;
}

// The tree against the looks' rows, exactly: each helper is applied to as many widgets as its row
// says, except the helpers below, whose rows count more widgets than these screens give them (the
// numbers are the widgets the tree applies them to). The tapering styles' keys, named under a
// raised icon, take looks of their own, so the helpers of their centred icons serve none.
TEST(SewTree, EveryLookServesTheWidgetsItsRowStates) {
    // Maps a helper's name to the number of nodes that really use it. A change to the tree that
    // adds or removes uses of one of these looks has to update its number here.
    const std::map<std::string, int32_t> fewer{
        {"applySewingAspect9", 122}, {"applySewingAspect126", 0}, {"applySewingAspect127", 0},
        {"applySewingAspect130", 8}, {"applySewingAspect209", 1}, {"applySewingAspect149", 0},
        {"applySewingAspect150", 0}, {"applySewingAspect151", 0}, {"applySewingAspect152", 0},
        {"applySewingAspect153", 0}, {"applySewingAspect137", 0},
    };
    std::map<int32_t, int32_t> applied;
    for (uint16_t i = 0; i < UICKelto2::kSewNodeCount; ++i)
        if (UICKelto2::kSewNodes[i].look >= 0) ++applied[UICKelto2::kSewNodes[i].look];
    // Walks the rows and not the counted map, so a look that no node uses is checked as well:
    // applied[look] then yields 0.
    for (uint16_t look = 0; look < UICKelto2::kSewLookCount; ++look) {
        const UICKelto2::TableLookRow& row = UICKelto2::kSewLookRows[look];
        const auto listed = fewer.find(row.name);
        if (listed == fewer.end()) {
            EXPECT_EQ(applied[look], row.servesCount) << row.name << " serves " << row.serves;
        } else {
            EXPECT_EQ(applied[look], listed->second) << row.name;
            // Keeps the exceptions honest. With applySewingAspect130 listed as 8, its row must
            // state at least 9; once the tree reaches the row's count, the entry has to leave the
            // list.
            EXPECT_LT(listed->second, row.servesCount) << row.name;
        }
    }
}

TEST_F(SewScreen, TheSewingModeShowsTheFrameBuiltFromTheTables) {
    ASSERT_TRUE(enterSewing());
    UICKelto2::CUIWinSewing* sewing = window();
    ASSERT_NE(sewing, nullptr);
    UIF::CUIFPanel* root = sewing->rootWidget();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->parent(), &kit_.manager());
    EXPECT_NE(root->status() & 0x8000, 0);
    struct Deck {
        const char* name;
        size_t cards;
    };
    for (const Deck& d :
         {Deck{"appDeck", 2}, Deck{"tutorialDeck", 2}, Deck{"mainViewDeck", 14}, Deck{"rightPanelDeck", 6}}) {
        // The cast gives null both for a name that is not found and for a widget of another type,
        // so one check covers both.
        auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(sewing->widgetNamed(d.name));
        ASSERT_NE(deck, nullptr) << d.name;
        EXPECT_EQ(deck->cards().size(), d.cards) << d.name;
        // The model's range has one whole step per card: 14 cards need a maximum that is 13 above
        // the minimum. Adding a card without widening the range fails here.
        EXPECT_EQ(deck->model()->maximum(), deck->model()->minimum() + static_cast<float>(d.cards - 1)) << d.name;
    }
    EXPECT_EQ(sewing->widgetNamed("tutorialDeck")->parent(), sewing->widgetNamed("backgroundPanel"));
    EXPECT_EQ(sewing->widgetNamed("leftPanel")->parent(), sewing->widgetNamed("sewingCard"));
    EXPECT_FALSE(sewing->sharedModel(UICKelto2::CUIWinSewing::kDisabledModel)->isEnabled());
    EXPECT_TRUE(sewing->sharedModel(UICKelto2::CUIWinSewing::kIDialogOpenModel)->isEnabled());
    EXPECT_TRUE(matches("sew-frame"));
}

TEST_F(SewScreen, ASecondBuildAddsNothingAndAReleaseGivesTheTreeUpOnce) {
    ASSERT_TRUE(enterSewing());
    UICKelto2::CUIWinSewing* sewing = window();
    UIF::CUIFPanel* first = sewing->rootWidget();
    ASSERT_NE(first, nullptr);
    // Counts the manager's direct children by following the sibling links, so a second root or a
    // removed one shows up as a difference of one.
    auto children = [&] {
        int32_t n = 0;
        for (peg::PegThing* c = kit_.manager().firstChild(); c != nullptr; c = c->nextSibling()) ++n;
        return n;
    };
    const int32_t before = children();
    // The work is queued for ui_ and drained before any result is read. The lambda captures locals
    // by reference, so they must still exist when it runs.
    threads_.runOn(ui_, [&] { sewing->buildSewingScreen(&kit_.manager()); });
    threads_.drain();
    EXPECT_EQ(sewing->rootWidget(), first);
    EXPECT_EQ(children(), before);
    threads_.runOn(ui_, [&] {
        // The second call must find nothing left to give up; the child count may drop by one in
        // total, to before - 1.
        sewing->releaseWidgets();
        sewing->releaseWidgets();
    });
    threads_.drain();
    EXPECT_EQ(sewing->rootWidget(), nullptr);
    EXPECT_EQ(sewing->widgetNamed("appDeck"), nullptr);
    EXPECT_EQ(children(), before - 1);
    threads_.runOn(ui_, [&] { sewing->buildSewingScreen(&kit_.manager()); });
    threads_.drain();
    // After building by hand, the test flushes and settles before the frame is compared. It is
    // matched under the same name as the first build, so a rebuilt screen has to look like a fresh
    // one.
    flush();
    settle();
    ASSERT_NE(sewing->rootWidget(), nullptr);
    EXPECT_NE(sewing->rootWidget(), first);
    EXPECT_TRUE(matches("sew-frame"));
}

TEST_F(SewScreen, TheBuildConfiguresTheNamedStitchViewsFromTheirTable) {
    ASSERT_TRUE(enterSewing());
    UICKelto2::CUIWinSewing* sewing = window();
    ASSERT_NE(sewing, nullptr);
    // The snapshot is compared by address below: CombiView must refer to the control's own object,
    // not to an equal one.
    UICSew::CUICSewStitchSnapshot* combination = sewing->control()->stitchSnapshotCombination();
    ASSERT_NE(combination, nullptr);
    const uint32_t lightGrey = UIF::CUIFColor(240, 240, 240, 0).packed();
    const uint32_t blue = UIF::CUIFColor(20, 20, 255, 50).packed();

    const UICSew::CUICSewStitchView* combi = UICSew::CUICSewStitchView::find("CombiView");
    ASSERT_NE(combi, nullptr);
    EXPECT_EQ(combi->snapshot, combination);
    EXPECT_EQ(combi->stitchColor.packed(), lightGrey);
    EXPECT_EQ(combi->highlightColor.packed(), blue);
    EXPECT_EQ(combi->mode, 5);
    EXPECT_EQ(combi->highlightMode, 1);
    EXPECT_EQ(combi->frameStyle, 1);
    EXPECT_EQ(combi->iconMode, 2);
    EXPECT_TRUE(combi->showNeedlePosition);
    EXPECT_EQ(combi->highlightWidth, 3);
    EXPECT_EQ(combi->centerOffsetY, 76);
    // Together the two widths set the scale: 54 screen units cover 9000 model units, about 167 for
    // one.
    EXPECT_EQ(combi->mapping.screenWidth(), 54);
    EXPECT_EQ(combi->mapping.modelWidth(), 9000);
    EXPECT_FLOAT_EQ(combi->zoom(), 1.0f);

    // The editor's views draw their own pattern, not the window's combination.
    const UICSew::CUICSewStitchView* editor = UICSew::CUICSewStitchView::find("EditorView");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->snapshot, nullptr);
    EXPECT_EQ(editor->centerOffsetX, 35);
    EXPECT_EQ(editor->gridColor.packed(), UIF::CUIFColor(255, 255, 255, 220).packed());

    const UICSew::CUICSewStitchView* sideways = UICSew::CUICSewStitchView::find("BalanceViewSideWay");
    ASSERT_NE(sideways, nullptr);
    EXPECT_TRUE(sideways->balance);
    EXPECT_EQ(sideways->patternRepetitions, 10);
    // EXPECT_FLOAT_EQ allows a few units in the last place, which suits 0.7, a value that has no
    // exact float form.
    EXPECT_FLOAT_EQ(sideways->zoom(), 0.7f);

    const UICSew::CUICSewStitchView* action = UICSew::CUICSewStitchView::find("CombiHorizontalActionView");
    ASSERT_NE(action, nullptr);
    // This view differs from CombiView in mode (2 against 5) and hides the needle position, so
    // swapped table rows or settings shared by both views would be noticed.
    EXPECT_EQ(action->mode, 2);
    EXPECT_EQ(action->insertionMarkColor.packed(), UIF::CUIFColor(0, 0, 0, 80).packed());
    EXPECT_EQ(action->insertionMarkOffset, 5);
    EXPECT_FALSE(action->showNeedlePosition);
}

// The status plate of sewing backward blinks its icon: each of its two cards draws the icon on the
// plate, so that neither phase is an empty field.
TEST_F(SewScreen, BothCardsOfTheBackwardBlinkDrawAnIconOnThePlate) {
    ASSERT_TRUE(enterSewing());
    auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(window()->widgetNamed("segmentBlinkDeck"));
    ASSERT_NE(deck, nullptr);
    // Fixes the number of cards before the loop, which would pass without checking anything on an
    // empty deck.
    ASSERT_EQ(deck->cards().size(), 2u);
    for (const auto* card : deck->cards()) {
        UIF::CUIFVisualAspect* look = card->widget()->visualAspect(0);
        ASSERT_NE(look, nullptr);
        // A blank aspect has no bitmap, so the presence of icon and bitmap is what tells a drawn
        // card from an empty one. The card's value in the message says which blink phase failed.
        EXPECT_NE(look->iconIfAny(), nullptr) << "card " << card->widget()->value();
        EXPECT_NE(look->bitmapIfAny(), nullptr) << "card " << card->widget()->value();
    }
}

}  // namespace uickelto2_tests
