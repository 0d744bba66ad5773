// The modify screen of the sewing window: its card deck over a loaded combination, drawn on the
// kit with the UI's pictures, and what its buttons do to the combination's parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "mmu/crcptr.h"
#include "msbi/cmsgsewstitchsnapshot.h"
#include "msbi/csewcombinationstitches.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "msbi/imsgbus.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "pictures.h"
#include "programfonts.h"
#include "sewscreenfixture.h"
#include "shownnames.h"
#include "support/uikit.h"
#include "uickelto2/cuisubappsewing.h"
#include "uickelto2/cuiwinsewing.h"
#include "uickelto2/uikelto2sewtables.h"
#include "uici/cuiparamadapter.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewstitchsnapshotcombination.h"
#include "uicsew/cuicsewstitchview.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifclickable.h"
#include "uif/cuiflist.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvaluebutton.h"
#include "uif/cuifvisuallook.h"
#include "uif/cuifwidget.h"
#include "uif/iuiftextprovider.h"

namespace uickelto2_tests {

namespace {

using Stitches = MMU::CRcPtr<MSBI::CSewCombinationStitches>;

// Three patterns as a person combines them: a straight line, a zigzag and a blind hem (straight
// stitches with a bite to the left), one segment each.
Stitches threePatterns() {
    Stitches stitches(new MSBI::CSewCombinationStitches());
    const std::vector<std::vector<std::pair<int32_t, int32_t>>> patterns = {
        std::vector<std::pair<int32_t, int32_t>>(6, {0, 1000}),
        {{1500, 500}, {-3000, 500}, {3000, 500}, {-3000, 500}, {3000, 500}, {-1500, 500}},
        {{0, 800}, {0, 800}, {-3000, 400}, {3000, 400}, {0, 800}, {0, 800}, {-3000, 400}, {3000, 400}}};
    for (size_t i = 0; i < patterns.size(); ++i) {
        PARI::CRwParamSet parameters;
        parameters.addParameterObject(new PARI::CParameter(59, new PARI::CVariant(1)));
        MSBI::CSewPatternStitches* pattern = stitches->addPattern(static_cast<uint16_t>(i), 1, &parameters);
        MSBI::CSewSegmentStitches* segment = pattern->addSegment(0);
        for (auto [x, y] : patterns[i]) segment->addStitch(x, y, 0, 0, false, true);
    }
    return stitches;
}

void announce(int32_t id, PARI::CVariant* value, PARI::CVariant* min = nullptr, PARI::CVariant* max = nullptr) {
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
        MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), value, min, max)));
}

// The change requests the screen sends for the watched ids, as "id=value" with two decimals.
class Requests : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    Requests() {
        setSynchronous(true);
        for (int32_t id : {34, 81, 215, 216}) subscribe(id);
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& m) override {
        const MMU::CRcPtrConst<PARI::CParameter> p = m.getParameter();
        char line[40];
        std::snprintf(line, sizeof line, "%d=%.2f", p->getId(), p->getValue(PARI::CParameter::TEMP, true)->asFloat());
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

}  // namespace

// The looks of the stitch alteration area and its edit dialog serve the modify screen alone: the
// tree applies each to exactly as many widgets as its row says.
TEST(ModifyTree, TheModifyScreensOwnLooksServeExactlyTheWidgetsTheirRowsState) {
    std::map<int32_t, int32_t> applied;
    for (uint16_t i = 0; i < UICKelto2::kSewNodeCount; ++i)
        if (UICKelto2::kSewNodes[i].look >= 0) ++applied[UICKelto2::kSewNodes[i].look];
    int32_t own = 0;
    for (uint16_t look = 0; look < UICKelto2::kSewLookCount; ++look) {
        const UICKelto2::TableLookRow& row = UICKelto2::kSewLookRows[look];
        int32_t number = 0;
        if (std::sscanf(row.name, "applySewingAspect%d", &number) != 1 || number < 334 || number > 360) continue;
        ++own;
        EXPECT_EQ(applied[look], row.servesCount) << row.name;
    }
    EXPECT_EQ(own, 27);
}

class ModifyScreen : public SewScreen {
protected:
    void TearDown() override {
        onUi([this] { requests_.reset(); });
        SewScreen::TearDown();
    }
    float deckValue(const char* name) {
        float v = -1;
        onUi([&] { v = deck(name)->model()->value(); });
        return v;
    }
    void select(const char* name, float value) {
        onUi([&] { deck(name)->model()->setValue(value); });
        kit_.ticks(12);  // a slide out first, where one is registered
        flush();
    }
    // Sewing shown with three patterns in the given mode, then the modify screen opened.
    bool openModify(bool combination) {
        if (!showSewing()) return false;
        onUi([&] {
            announce(81, new PARI::CVariant(combination));
            announce(555, new PARI::CVariant(0), new PARI::CVariant(0), new PARI::CVariant(1));
            announce(69, new PARI::CVariant(1));  // the zigzag is the current pattern
            // The sizes the readouts show and the scales whose state they take.
            for (int32_t flag : {33, 34, 37, 120, 325, 385, 583, 584})
                announce(flag, new PARI::CVariant(false), new PARI::CVariant(false), new PARI::CVariant(true));
            for (auto [id, low, high] :
                 {std::tuple{22, 1, 9}, {213, 0, 9}, {382, -20000, 20000}, {383, -20000, 20000}, {562, 0, 1}})
                announce(id, new PARI::CVariant(low == 1 ? 1 : 0), new PARI::CVariant(low), new PARI::CVariant(high));
            for (auto [id, low, high] :
                 {std::tuple{12, -1.0f, 1.0f}, {13, -1.0f, 1.0f}, {334, 0.0f, 359.5f}, {338, 0.0f, 359.5f}})
                announce(id, new PARI::CVariant(0.0f), new PARI::CVariant(low), new PARI::CVariant(high));
            // The scales are fractions of their range (0 to 1).
            for (int32_t scale : {215, 216, 3, 4})
                announce(scale, new PARI::CVariant(0.5f), new PARI::CVariant(0.0f), new PARI::CVariant(1.0f));
            for (auto [id, size] : {std::pair{553, 6.0f}, {554, 6.0f}, {327, 13.0f}, {552, 22.5f}})
                announce(id, new PARI::CVariant(size), new PARI::CVariant(0.0f), new PARI::CVariant(1000.0f));
        });
        const Stitches stitches = threePatterns();
        bus_->getMsgBus()->sendMsg(new MSBI::CMsgSewStitchSnapShot(*stitches, true));
        threads_.drain();
        flush();
        if (window() == nullptr || deck("mainViewDeck") == nullptr) return false;
        select("mainViewDeck", 11);
        return true;
    }
    // The widget's click, as a touch on it ends.
    void click(UIF::CUIFWidget* widget) {
        ASSERT_NE(widget, nullptr);
        onUi([&] { dynamic_cast<UIF::CUIFClickable*>(widget)->click(0); });
        flush();
    }

    // Notes the change requests from here on; made and let go on the UI thread.
    void watch() {
        onUi([this] { requests_.emplace(); });
    }
    // A touch at the point, then the slides of the cards it opens.
    void touch(int32_t x, int32_t y) {
        kit_.click(x, y);
        kit_.ticks(12);
        flush();
    }

    // The text the deck's current card shows; empty for a card without one.
    std::string shownText(const char* name) {
        std::string shown = "no deck";
        onUi([&] {
            UIF::CUIFCardDeck* d = deck(name);
            if (d == nullptr) return;
            shown.clear();
            if (d->currentCard() == nullptr) return;
            UIF::CUIFVisualAspect* look = d->currentCard()->widget()->findVisualAspect(0);
            UIF::CUIFTextDescriptor* text = look != nullptr ? look->textIfAny() : nullptr;
            if (text != nullptr && text->textProvider() != nullptr) shown = text->textProvider()->text();
        });
        return shown;
    }

    std::optional<Requests> requests_;
};

TEST_F(ModifyScreen, InCombinationModeTheOverviewShowsStripStitchAreaAndPreview) {
    ASSERT_TRUE(openModify(true));
    EXPECT_EQ(deckValue("mainViewDeck"), 11);
    EXPECT_EQ(deckValue("modifyDeck"), 0);
    UIF::CUIFCardDeck* modify = deck("modifyDeck");
    ASSERT_NE(modify, nullptr);
    EXPECT_EQ(modify->cards().size(), 7u);
    EXPECT_TRUE(window()->widgetNamed("modifyOverviewCard")->isVisible());
    // Opening sets the stitch area's zoom, whatever it was before.
    float zoom = 0;
    onUi([&] { zoom = UICSew::CUICSewStitchView::zoomModelOf("ModifyView")->value(); });
    EXPECT_FLOAT_EQ(zoom, 0.8f);
    EXPECT_TRUE(matches("sew-modify-overview"));
}

TEST_F(ModifyScreen, InSinglePatternModeTheScreenClosesAtOnce) {
    ASSERT_TRUE(openModify(false));
    EXPECT_EQ(deckValue("mainViewDeck"), 0);
}

TEST_F(ModifyScreen, TheFunctionsButtonSlidesTheFunctionGridInAndItsMirrorTogglesThePatternsMirror) {
    ASSERT_TRUE(openModify(true));
    watch();
    touch(678, 148);  // the functions button beside the stitch area
    EXPECT_EQ(deckValue("modifyDeck"), 1);
    EXPECT_EQ(deckValue("modifyFunctionDeck"), 0);
    EXPECT_TRUE(matches("sew-modify-functions"));
    touch(660, 185);  // the left-right mirror, first in the grid
    EXPECT_EQ(requests_->lines, std::vector<std::string>{"34=1.00"});
    touch(763, 35);  // the close button back to the overview
    EXPECT_EQ(deckValue("modifyDeck"), 0);
}

TEST_F(ModifyScreen, TheFunctionGridNamesTheTileTouchedLastUntilItSlidesInAgain) {
    ASSERT_TRUE(openModify(true));
    touch(678, 148);
    EXPECT_EQ(shownText("modifyToolName"), "");
    struct Tile {
        int32_t x, y;
        const char* name;
    };
    for (const Tile& t :
         {Tile{660, 185, "Left-right"}, Tile{730, 185, "Top-bottom"}, Tile{730, 115, "Move several patterns"}}) {
        touch(t.x, t.y);
        EXPECT_EQ(shownText("modifyToolName"), t.name) << t.x << "," << t.y;
    }
    EXPECT_TRUE(matches("sew-modify-functions-named"));
    touch(763, 35);  // closed, then slid in again
    touch(678, 148);
    EXPECT_EQ(shownText("modifyToolName"), "");
}

// The strip says "Empty" while the combination holds no pattern, and a screen says it once: the
// modify screen's preview and the width and length cards beside the strip do not repeat it.
TEST_F(ModifyScreen, TheCombinationsStripSaysEmptyOnlyWhileItHoldsNoPattern) {
    ASSERT_TRUE(openModify(true));
    EXPECT_EQ(shownText("combiEmptyStrip"), "");
    Stitches none(new MSBI::CSewCombinationStitches());
    bus_->getMsgBus()->sendMsg(new MSBI::CMsgSewStitchSnapShot(*none, true));
    threads_.drain();
    flush();
    EXPECT_EQ(shownText("combiEmptyStrip"), "Empty");
    const auto saidEmpty = [&] {
        std::vector<std::string> texts;
        onUi([&] { collectShownTexts(window()->rootWidget(), texts); });
        return std::count(texts.begin(), texts.end(), "Empty");
    };
    EXPECT_EQ(saidEmpty(), 1) << "the modify screen";
    select("mainViewDeck", 0);
    for (int32_t card : {2, 3, 4, 5}) {
        select("rightPanelDeck", static_cast<float>(card));
        EXPECT_EQ(saidEmpty(), 1) << "the combination screen with the right panel's card " << card;
    }
    select("mainViewDeck", 11);
    const Stitches three = threePatterns();
    bus_->getMsgBus()->sendMsg(new MSBI::CMsgSewStitchSnapShot(*three, true));
    threads_.drain();
    flush();
    EXPECT_EQ(shownText("combiEmptyStrip"), "");
}

// The preview column of an empty combination says how a pattern comes in, in its help page's
// words, and names that page in help; the first pattern's drawing takes the words' place.
TEST_F(ModifyScreen, TheEmptyCombinationsPreviewSaysHowAPatternComesInFromItsHelpPage) {
    ASSERT_TRUE(openModify(true));
    const auto shown = [&] {
        std::vector<std::string> texts;
        onUi([&] { collectShownTexts(window()->rootWidget(), texts); });
        return texts;
    };
    const std::string words = "Pick a pattern in the sewing screen's menu to add it.";
    ASSERT_TRUE(helpPageSays("modify_preview", words));
    const auto says = [](const std::vector<std::string>& texts, const std::string& text) {
        return std::count(texts.begin(), texts.end(), text);
    };
    EXPECT_EQ(says(shown(), words), 0) << "a combination of three patterns";
    Stitches none(new MSBI::CSewCombinationStitches());
    bus_->getMsgBus()->sendMsg(new MSBI::CMsgSewStitchSnapShot(*none, true));
    threads_.drain();
    flush();
    EXPECT_EQ(says(shown(), words), 1);
    std::string id;
    onUi([&] { id = helpIdUnder(kit_.manager().thingAt(peg::PegPoint{73, 240})); });
    EXPECT_EQ(id, "modify_preview");
    onUi([&] { id = helpIdUnder(kit_.manager().thingAt(peg::PegPoint{73, 60})); });
    EXPECT_EQ(id, "modify_preview") << "above the words";
    const Stitches three = threePatterns();
    bus_->getMsgBus()->sendMsg(new MSBI::CMsgSewStitchSnapShot(*three, true));
    threads_.drain();
    flush();
    EXPECT_EQ(says(shown(), words), 0);
}

// The width card's slider marks the width and its default only while the width has a value (an
// empty combination has none): the handle goes with the value and comes back at the new one,
// leaving nothing where it stood.
TEST_F(ModifyScreen, TheWidthCardsSliderMarksTheWidthOnlyWhileItHasAValue) {
    ASSERT_TRUE(openModify(true));
    select("mainViewDeck", 0);
    select("rightPanelDeck", 2);
    settle();
    // The columns of the slider's handle row (the bar's, 216 to 275) that the dark handle touches.
    const auto handleColumns = [&] {
        std::vector<int32_t> columns;
        for (int32_t x = 480; x < 770; ++x)
            for (int32_t y = 216; y < 276; ++y) {
                const peg::PegColour c = kit_.screen().scanLines()[y][x];
                if (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 200) {
                    columns.push_back(x);
                    break;
                }
            }
        return columns;
    };
    struct Step {
        std::optional<float> scale;
        int32_t left, right;  // where the handle's columns lie; none without a value
    };
    for (const Step& step :
         {Step{0.5f, 593, 652}, Step{std::nullopt, 0, -1}, Step{1.0f, 698, 757}, Step{0.2f, 530, 589}}) {
        onUi([&] {
            announce(215, step.scale ? new PARI::CVariant(*step.scale) : nullptr, new PARI::CVariant(0.0f),
                     new PARI::CVariant(1.0f));
        });
        threads_.drain();
        flush();
        const std::vector<int32_t> columns = handleColumns();
        const std::string at = step.scale ? std::to_string(*step.scale) : "no value";
        if (step.left > step.right) {
            EXPECT_TRUE(columns.empty()) << at << ": a mark from " << columns.front();
            continue;
        }
        ASSERT_FALSE(columns.empty()) << at;
        EXPECT_GE(columns.front(), step.left) << at;
        EXPECT_LE(columns.back(), step.right) << at;
    }
}

// The sewing screen's width and length cards of an empty combination say, where their minus,
// dial and plus stand with a value, how a pattern comes in, in the dial's help page's words, and
// draw their slider's scale and their first crumb, which has no pattern to show, in grey, their
// disabled faces; with patterns the words are gone, the minus takes the touch there and the scale
// and the crumb are in their colours again.
TEST_F(ModifyScreen, TheWidthAndLengthCardsOfAnEmptyCombinationSayHowAPatternComesIn) {
    ASSERT_TRUE(openModify(true));
    select("mainViewDeck", 0);
    const std::string words =
        "While the combination is empty there is no width or length to change. Close the card, then pick a pattern "
        "in the menu to add one.";
    ASSERT_TRUE(helpPageSays("w4744", words));
    const auto shown = [&] {
        std::vector<std::string> texts;
        onUi([&] { collectShownTexts(window()->rootWidget(), texts); });
        return std::count(texts.begin(), texts.end(), words);
    };
    // An empty combination's scales have no value; a pattern's have one.
    const auto snapshot = [&](const Stitches& stitches, int32_t parameter, PARI::CVariant* scale) {
        bus_->getMsgBus()->sendMsg(new MSBI::CMsgSewStitchSnapShot(*stitches, true));
        onUi([&] { announce(parameter, scale, new PARI::CVariant(0.0f), new PARI::CVariant(1.0f)); });
        threads_.drain();
        flush();
    };
    // The pixels of a rectangle of the screen in a colour darker than the dialog's bluish white
    // under the faces' corners: a disabled face, drawn in greys, has none.
    const auto coloured = [&](const peg::PegRectangle& r) {
        int32_t n = 0;
        for (int32_t y = r.top; y <= r.bottom; ++y)
            for (int32_t x = r.left; x <= r.right; ++x) {
                const peg::PegColour c = kit_.screen().scanLines()[y][x];
                const auto [low, high] = std::minmax({(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF});
                n += high - low > 2 && low < 200;
            }
        return n;
    };
    const peg::PegRectangle crumb{470, 14, 525, 56};  // left of the size crumb over its right end
    struct Card {
        int32_t index, parameter;
        const char* narrower;     // what the minus asks for from 0.5
        peg::PegRectangle scale;  // the slider's scale, clear of its handle's row
    };
    for (const Card card :
         {Card{2, 215, "215=0.49", {480, 156, 769, 230}}, Card{3, 216, "216=0.49", {555, 155, 611, 454}}}) {
        const std::string at = "card " + std::to_string(card.index);
        select("rightPanelDeck", card.index);
        settle();
        snapshot(Stitches(new MSBI::CSewCombinationStitches()), card.parameter, nullptr);
        EXPECT_EQ(shown(), 1) << at;
        std::string id;
        onUi([&] { id = helpIdUnder(kit_.manager().thingAt(peg::PegPoint{518, 115})); });
        EXPECT_EQ(id, "w4744") << at << ": the words where the minus stands with a value";
        EXPECT_EQ(coloured(card.scale), 0) << at << ": the scale in its colours without a value";
        EXPECT_EQ(coloured(crumb), 0) << at << ": the first crumb in its colours without a pattern";
        snapshot(threePatterns(), card.parameter, new PARI::CVariant(0.5f));
        EXPECT_EQ(shown(), 0) << at;
        EXPECT_GT(coloured(card.scale), 0) << at << ": the scale still grey with patterns";
        EXPECT_GT(coloured(crumb), 0) << at << ": the first crumb still grey with patterns";
        watch();
        touch(518, 115);  // the minus
        EXPECT_EQ(requests_->lines, std::vector<std::string>{card.narrower}) << at;
    }
}

// The screens drawn in the program's fonts, whose small type the keys' names take.
class ModifyScreenInProgramFonts : public ModifyScreen {
private:
    ProgramFonts fonts_;
};

// The combination's mode key names itself once, in its help page's heading, above the machine
// its left half shows, and nothing of the name stands below that picture (the name is not split
// around it); the modify area's name stands beside it on the same top line.
TEST_F(ModifyScreenInProgramFonts, TheCombinationsModeKeyNamesItselfOnceAboveItsPicture) {
    ASSERT_TRUE(openModify(true));
    select("mainViewDeck", 0);
    const std::string name = helpHeading("w5026");
    ASSERT_EQ(name, "Back to single mode");
    std::vector<std::string> texts;
    onUi([&] { collectShownTexts(window()->widgetNamed("combiModeSwitch"), texts); });
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{name, "Modify"}));
    // The key's dark rows, each half's: the name's lines, then the picture, the tallest run.
    const auto darkRows = [&](int32_t left, int32_t right) {
        std::vector<int32_t> rows;
        for (int32_t y = 407; y < 473; ++y)
            for (int32_t x = left; x <= right; ++x) {
                const peg::PegColour c = kit_.screen().scanLines()[y][x];
                if (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 300) {
                    rows.push_back(y);
                    break;
                }
            }
        return rows;
    };
    struct Run {
        int32_t top, bottom;
    };
    const auto runs = [](const std::vector<int32_t>& rows) {
        std::vector<Run> out;
        for (int32_t y : rows)
            if (!out.empty() && y == out.back().bottom + 1)
                out.back().bottom = y;
            else
                out.push_back({y, y});
        return out;
    };
    const std::vector<Run> mode = runs(darkRows(210, 271));
    ASSERT_EQ(mode.size(), 3u) << "the name's two lines and the picture";
    EXPECT_GT(mode[2].bottom - mode[2].top, 20) << "the picture comes last, below the name";
    EXPECT_LT(mode[1].bottom, mode[2].top - 1) << "the name's lower line meets the picture";
    const std::vector<Run> modify = runs(darkRows(272, 334));
    ASSERT_FALSE(modify.empty());
    EXPECT_LE(std::abs(modify[0].top - mode[0].top), 1) << "the two names' top lines";
}

TEST_F(ModifyScreen, TheBalanceCardSlidesItsRightPanelInWithTheBalanceEditors) {
    ASSERT_TRUE(openModify(true));
    select("modifyDeck", 2);
    EXPECT_TRUE(window()->widgetNamed("modifyRightPanel")->isVisible());
    EXPECT_TRUE(matches("sew-modify-balance"));
}

TEST_F(ModifyScreen, OnTheWidthCardPlusRaisesTheWidthByAHundredth) {
    ASSERT_TRUE(openModify(true));
    watch();
    touch(302, 36);  // the pattern width readout opens the width card
    EXPECT_EQ(deckValue("modifyDeck"), 3);
    EXPECT_TRUE(matches("sew-modify-width"));
    touch(734, 115);  // plus, right of the dial
    EXPECT_EQ(requests_->lines, std::vector<std::string>{"215=0.51"});
}

// The stitch length readout writes its value beside its picture on the dark plate under the
// readout, and a press on the value opens the length card.
TEST_F(ModifyScreenInProgramFonts, TheStitchLengthReadoutShowsItsValueOnItsPlateAndAPressOnItOpensTheLengthCard) {
    ASSERT_TRUE(openModify(true));
    onUi([&] { announce(555, new PARI::CVariant(1), new PARI::CVariant(0), new PARI::CVariant(1)); });
    flush();
    EXPECT_TRUE(matches("sew-modify-stitch-length"));
    touch(196, 118);  // on the value
    EXPECT_EQ(deckValue("modifyDeck"), 4);
}

// The combination's readouts that write a white value beside their picture stand on a dark plate:
// the stitch length with its white name, and each width while its scale is locked (the lock and
// the value without the width's face). A plate shows only with its readout: none under the
// pattern length's card, and none once the readouts go (their parameters withdrawn, as in an
// empty combination).
TEST_F(ModifyScreenInProgramFonts, TheCombinationsReadoutsShowTheirWhiteValuesOnAPlateThatGoesWithThem) {
    ASSERT_TRUE(openModify(true));
    select("mainViewDeck", 0);
    const peg::PegRectangle length{60, 70, 179, 189}, width{185, 2, 300, 80};
    onUi([&] { announce(555, new PARI::CVariant(1), new PARI::CVariant(0), new PARI::CVariant(1)); });
    flush();
    EXPECT_TRUE(testsupport::matchesReference(kSewReferences, "sew-combination-stitch-length", kit_.screen(), length));
    // The width scale locked: no room to turn it.
    onUi([&] {
        UICI::CUIParamAdapter::setScaleXMaximum(0.0f);
        announce(215, new PARI::CVariant(0.0f), new PARI::CVariant(0.0f), new PARI::CVariant(0.0f));
    });
    for (const auto& [all, reference] :
         {std::pair{0, "sew-combination-pattern-width-locked"}, std::pair{1, "sew-combination-width-locked"}}) {
        select("combiWidthDeck", static_cast<float>(all));
        EXPECT_TRUE(testsupport::matchesReference(kSewReferences, reference, kit_.screen(), width));
    }
    onUi([&] { UICI::CUIParamAdapter::setScaleXMaximum(std::nullopt); });
    select("combiWidthDeck", 0);
    // Each plate under the combination's readouts shows exactly while the readout over it does:
    // the width's plate with its button, the stitch length's deck of plates with the stitch
    // length's card. Each row: the readout shown, its plate shown.
    const auto plates = [&] {
        std::vector<std::pair<bool, bool>> rows;
        onUi([&] {
            // The card's last child, drawn first, is the plate.
            UIF::CUIFWidget* card = deck("combiWidthDeck")->currentCard()->widget();
            auto* button = dynamic_cast<UIF::CUIFWidget*>(card->firstChild());
            auto* plate = dynamic_cast<UIF::CUIFWidget*>(button->nextSibling());
            rows.emplace_back(button->isVisible(), plate->isVisible());
            UIF::CUIFCardDeck* lengths = deck("combiPatternLengthDeck");
            rows.emplace_back(lengths->isVisible() && lengths->model()->value() == 1,
                              deck("combiLengthPlateDeck")->isVisible());
        });
        return rows;
    };
    using Rows = std::vector<std::pair<bool, bool>>;
    for (const auto& [type, shown] :
         {std::pair{0, Rows{{true, true}, {false, false}}}, std::pair{1, Rows{{true, true}, {true, true}}}}) {
        const int32_t lengthType = type;
        onUi([&] { announce(555, new PARI::CVariant(lengthType), new PARI::CVariant(0), new PARI::CVariant(1)); });
        flush();
        EXPECT_EQ(plates(), shown) << type;
    }
    onUi([&] {
        for (int32_t id : {215, 555}) announce(id, nullptr);
    });
    flush();
    EXPECT_EQ(plates(), (Rows{{false, false}, {false, false}}));
}

TEST_F(ModifyScreen, TheModeSwitchsLeftHalfAsksForSinglePatternModeAndLeavesTheScreen) {
    ASSERT_TRUE(openModify(true));
    watch();
    touch(240, 440);
    EXPECT_EQ(requests_->lines, std::vector<std::string>{"81=0.00"});
    EXPECT_EQ(deckValue("mainViewDeck"), 0);
}

}  // namespace uickelto2_tests
