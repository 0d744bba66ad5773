// The cards of the sewing screen that the edge bar opens, and the tutorial card, on the kit: the
// dialog panel sliding in, the help page with its history buttons, the close overlay and buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "peg/pegconstants.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/pariregistration.h"
#include "pictures.h"
#include "programfonts.h"
#include "shellfixture.h"
#include "shownnames.h"
#include "support/uikit.h"
#include "tcsi/cobservablelong.h"
#include "tcsi/ctracesource.h"
#include "ttai/cmsgttastepperstatechanged.h"
#include "uickelto2/cuisubappsewing.h"
#include "uickelto2/cuiwinsewing.h"
#include "uicsew/cuicsewcontrol.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuiflist.h"
#include "uicutil/cuimodelispunchtoolactive.h"
#include "uicutil/cuivfmactiondelegator.h"

namespace uickelto2_tests {

namespace {

const std::string kCardReferences = TQX_SOURCE_DIR "/tests/ui/uickelto2/ref";

// The change requests of one parameter, as they are sent.
class CardRequests : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    explicit CardRequests(int32_t id) : id_(id) {
        setSynchronous(true);
        subscribeAll(true);
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        if (message.getKey() != id_) return;
        const PARI::CVariant* v = message.getParameter()->getValue(PARI::CParameter::TEMP, true);
        values.push_back(v == nullptr ? -1.0f : v->isString() ? 0.0f : v->asFloat());
        texts.push_back(v != nullptr && v->isString() ? v->asString() : std::string());
    }
    std::vector<float> values;
    std::vector<std::string> texts;

private:
    int32_t id_;
};

// A float parameter published with its range and a value.
void publishCardParameter(uint16_t id, float minimum, float maximum, float standard, float value) {
    publishParameter(id, new PARI::CVariant(value), new PARI::CVariant(minimum), new PARI::CVariant(maximum),
                     new PARI::CVariant(standard));
}

}  // namespace

class EdgeBarCards : public ShellFixture {
protected:
    void SetUp() override {
        // The save requests are sent by their message's class name.
        static const bool registered = [] {
            PARI::registerCreators();
            return true;
        }();
        (void)registered;
        ShellFixture::SetUp();
        showPictures();
        ASSERT_TRUE(enter(0, 0));
        onUi([this] { app_->sewingApp()->showMainWindow(0, 0); });
        settle();
    }
    // Senders and the widgets' messages belong to a thread: the UI's.
    void settle() {
        onUi([this] {
            kit_.settle();
            UIF::CUIFWidget::flushInvalidArea();
            kit_.settle();
        });
    }
    // Kit timer ticks, each drawn.
    void ticks(int32_t count) {
        onUi([&] {
            for (int32_t i = 0; i < count; ++i) {
                kit_.ticks(1);
                UIF::CUIFWidget::flushInvalidArea();
                kit_.settle();
            }
        });
    }
    // The card of the main view deck, once the sewing card's right-hand panel has slid out and the
    // card's dialog panel has slid in (400 ms each).
    void openCard(int32_t card) {
        onUi([&] { deckModel("mainViewDeck")->setValue(static_cast<float>(card)); });
        settle();
        ticks(20);
    }
    void tap(int32_t x, int32_t y) {
        onUi([&] { kit_.click(x, y); });
        settle();
    }
    UIF::CUIFWidget* widget(const char* name) { return app_->sewingApp()->mainWindow()->widgetNamed(name); }
    UIF::CUIFValueModel* deckModel(const char* name) {
        auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widget(name));
        return deck != nullptr ? deck->model() : nullptr;
    }
    bool shown(const char* name) {
        UIF::CUIFWidget* w = widget(name);
        return w != nullptr && w->isVisible() && w->hasStatus(peg::kStatusVisible);
    }
    // Hidden: not visible; enabled as the button says.
    std::string history(const char* back, const char* forward) {
        std::string out;
        for (const char* name : {back, forward}) {
            UIF::CUIFWidget* w = widget(name);
            out += w == nullptr ? "missing " : !w->isVisible() ? "hidden " : w->isEnabled() ? "enabled " : "disabled ";
        }
        return out;
    }

    testsupport::UiKit kit_;
};

// The needle icon draws its model's picture on no face of its own, held or not; the release
// opens the needle card.
TEST_F(EdgeBarCards, TheNeedleIconDrawsNoFaceWhileHeldAndOpensTheNeedleCard) {
    const auto beside = [&] {  // left of the needle's picture, inside the icon
        uint32_t pixel = 0;
        onUi([&] { pixel = kit_.screen().scanLines()[100][8] & 0xFFFFFF; });
        return pixel;
    };
    onUi([&] {
        publishParameter(533, new PARI::CVariant(std::vector<std::string>{"70", "80"}));
        publishParameter(534, new PARI::CVariant("80"));
    });
    settle();
    const uint32_t before = beside();
    onUi([&] { kit_.press(38, 107); });
    settle();
    EXPECT_EQ(beside(), before);
    onUi([&] { kit_.release(38, 107); });
    settle();
    ticks(20);
    UIF::CUIFValueModel* cards = deckModel("mainViewDeck");
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->value() - cards->minimum(), 12.0f);
}

TEST_F(EdgeBarCards, TheHelpCardsSlideInShowTheirPageAndCloseOverTheirIcon) {
    struct Card {
        int32_t card;
        const char* name;
        const char* back;
        const char* forward;
        int32_t overlayY;  // the close overlay's middle
        const char* reference;
    };
    const Card cards[] = {
        {10, "feedDogHelpCardPage", "feedDogHelpCardBack", "feedDogHelpCardForward", 371, "edgebar-feed-dog-help"},
        {13, "bobbinHelpCardPage", "bobbinHelpCardBack", "bobbinHelpCardForward", 439, nullptr},
    };
    for (const Card& c : cards) {
        openCard(c.card);
        EXPECT_TRUE(shown(c.name)) << c.name;
        // One page in the history: neither button shows.
        EXPECT_EQ(history(c.back, c.forward), "hidden hidden ") << c.name;
        if (c.reference != nullptr) {
            EXPECT_TRUE(testsupport::matchesReference(kCardReferences, c.reference, kit_.screen(), {0, 0, 799, 479}));
        }
        tap(40, c.overlayY);
        ticks(10);
        EXPECT_EQ(deckModel("mainViewDeck")->value(), 0.0f) << c.name;
        EXPECT_FALSE(shown(c.name)) << c.name;
    }
}

// While a card is open, its close overlay lies over the card's own icon of the edge bar's copy:
// asked there, the help shows that icon's page (the help id of the deepest widget under the point
// that has one), not the general one. The needle's icon has none.
TEST_F(EdgeBarCards, EachCardsCloseOverlayGivesThePageOfTheIconItLiesOver) {
    const auto helpAt = [&](int16_t x, int16_t y) {
        std::string id;
        onUi([&] { id = helpIdUnder(kit_.manager().thingAt(peg::PegPoint{x, y})); });
        return id;
    };
    const struct {
        int32_t card;
        int16_t x, y;  // the overlay's middle
        const char* page;
    } overlays[] = {{7, 40, 37, "w0230"},   {8, 40, 174, "w0236"}, {9, 40, 239, "w5010"}, {10, 40, 371, "w4934"},
                    {12, 37, 305, "w4911"}, {12, 37, 106, ""},     {13, 40, 439, "w5047"}};
    for (const auto& o : overlays) {
        SCOPED_TRACE(testing::Message() << "card " << o.card << " at " << o.x << ", " << o.y);
        openCard(o.card);
        EXPECT_EQ(helpAt(o.x, o.y), o.page);
    }
}

TEST_F(EdgeBarCards, TheTutorialShowsTheHourglassThenItsPageWhoseHistoryStepsBackAndTheCloseButtonEndsIt) {
    UICSew::CUICSewControl* control = app_->sewingApp()->control();
    onUi([&] { control->tutorialIsActiveModel()->setValue(1); });
    settle();
    EXPECT_EQ(deckModel("tutorialPageDeck")->value(), deckModel("tutorialPageDeck")->minimum());  // the hourglass
    ticks(1);
    EXPECT_TRUE(shown("tutorialHtml"));
    EXPECT_EQ(history("tutorialBack", "tutorialForward"), "hidden hidden ");
    // Following the page's link: back leads to the first page, forward waits for a step back.
    onUi([&] { dynamic_cast<UIF::CUIFHTMLPanel*>(widget("tutorialHtml"))->openPage("sewing2.htm", true); });
    settle();
    EXPECT_EQ(history("tutorialBack", "tutorialForward"), "enabled disabled ");
    tap(750, 355);  // back
    EXPECT_EQ(history("tutorialBack", "tutorialForward"), "disabled enabled ");
    tap(763, 35);  // close
    EXPECT_EQ(control->tutorialIsActiveModel()->value(), 0.0f);
    EXPECT_FALSE(shown("tutorialHtml"));
}

TEST_F(EdgeBarCards, TheThreadTensionCardStepsTheTensionByItsPlusAndMinusAndClosesOverItsIcon) {
    std::optional<CardRequests> tension;
    onUi([&] {
        publishCardParameter(14, 0.0f, 9.0f, 4.0f, 4.0f);
        publishCardParameter(15, -1.0f, 1.0f, 0.0f, 0.0f);
        tension.emplace(14);
    });
    openCard(7);
    EXPECT_TRUE(shown("threadTensionPlus"));
    EXPECT_FALSE(shown("threadTensionDebugBox"));      // the machine is not set to debug
    EXPECT_FALSE(shown("threadTensionOffsetButton"));  // no offset set
    EXPECT_TRUE(
        testsupport::matchesReference(kCardReferences, "edgebar-thread-tension", kit_.screen(), {0, 0, 799, 479}));
    tap(70 + 472, 115);  // plus
    tap(70 + 260, 115);  // minus
    onUi([] {});
    ASSERT_EQ(tension->values.size(), 2u);
    EXPECT_FLOAT_EQ(tension->values[0], 4.025f);
    EXPECT_FLOAT_EQ(tension->values[1], 3.975f);  // the tension was not changed in between
    tap(40, 37);                                  // the close overlay over the tension icon
    ticks(10);
    EXPECT_EQ(deckModel("mainViewDeck")->value(), 0.0f);
    onUi([&] { tension.reset(); });
}

TEST_F(EdgeBarCards, AtTheMinimumPressureMinusIsDisabledAndPlusStepsByAHundredth) {
    std::optional<CardRequests> pressure;
    onUi([&] {
        publishCardParameter(316, 0.0f, 1.0f, 0.5f, 0.0f);
        pressure.emplace(316);
    });
    openCard(9);
    ASSERT_TRUE(shown("footPressureMinus"));
    EXPECT_FALSE(widget("footPressureMinus")->isEnabled());
    // The card's name beside its crumb, and its tab with the pressure symbol that joins it to the
    // edge bar's pressure button.
    EXPECT_TRUE(
        testsupport::matchesReference(kCardReferences, "edgebar-foot-pressure", kit_.screen(), {0, 0, 799, 479}));
    tap(70 + 260, 115);  // minus: nothing below the minimum
    tap(70 + 472, 115);  // plus
    onUi([] {});
    EXPECT_EQ(pressure->values, std::vector<float>{0.01f});
    tap(40, 239);  // the close overlay over the pressure icon
    ticks(10);
    EXPECT_EQ(deckModel("mainViewDeck")->value(), 0.0f);
    onUi([&] { pressure.reset(); });
}

// While an offset is set, the main page's offset button leads to the offset page, whose plus steps
// the offset and whose back button returns to the main page.
TEST_F(EdgeBarCards, TheOffsetButtonShowsWhileAnOffsetIsSetAndOpensTheOffsetPage) {
    std::optional<CardRequests> offset;
    onUi([&] {
        publishCardParameter(14, 0.0f, 9.0f, 4.0f, 4.0f);
        publishCardParameter(15, -1.0f, 1.0f, 0.0f, 0.1f);
        offset.emplace(15);
    });
    openCard(7);
    ASSERT_TRUE(shown("threadTensionOffsetButton"));
    tap(70 + 60, 115);  // the offset button, beside its value
    ticks(10);
    EXPECT_EQ(deckModel("threadTensionPageDeck")->value(), 1.0f);
    ASSERT_TRUE(shown("threadTensionOffsetPlus"));
    tap(70 + 270, 285);  // plus
    onUi([] {});
    EXPECT_EQ(offset->values.size(), 1u);
    if (!offset->values.empty()) {
        EXPECT_FLOAT_EQ(offset->values[0], 0.125f);
    }
    tap(70 + 48, 34);  // back, over the first crumb
    EXPECT_EQ(deckModel("threadTensionPageDeck")->value(), 0.0f);
    EXPECT_FALSE(shown("threadTensionOffsetPlus"));
    onUi([&] { offset.reset(); });
}

// The cards drawn in the program's fonts, whose small type (the edge bar's names, the step
// offsets' names) takes the room the program gives it.
class EdgeBarCardsInProgramFonts : public EdgeBarCards {
private:
    ProgramFonts fonts_;
};

// On a machine set to debug the card shows the calibration page instead of the user pages: the
// chart with the actuator's two curves, the tension editors and the step offsets, whose plus
// stops at the maximum.
TEST_F(EdgeBarCardsInProgramFonts,
       OnAMachineSetToDebugTheCardShowsTheCalibrationPageWhoseStepOffsetsStopAtTheirMaximum) {
    // The machine's tension runs 0..1 (the dial / 10) over the stepper's 0..1600 steps, moved by the
    // step offsets: 0.4 stands at step 642 on this service curve. The chart draws the tension as a
    // line 0.4 of the way across.
    TCSI::CTraceSource source("TTA", TCSI::TL_ERROR);
    TCSI::CObservableLong position("TTA-Pos", source, 642);
    // ... and the same position in the stepper's state, which labels the chart's tension line.
    onUi([] {
        TTAI::CMsgTTAStepperStateChanged::CMsgTTAStepperStateChangedSender steps;
        steps.send(642, 0, 1600, -1);
    });
    std::optional<CardRequests> lower, higher;
    onUi([&] {
        publishCardParameter(14, 0.0f, 9.0f, 4.0f, 4.0f);
        publishParameter(630, new PARI::CVariant(5), new PARI::CVariant(-5), new PARI::CVariant(5),
                         new PARI::CVariant(0));
        publishParameter(629, new PARI::CVariant(-2), new PARI::CVariant(-5), new PARI::CVariant(5),
                         new PARI::CVariant(0));
        publishParameter(632, new PARI::CVariant(0), new PARI::CVariant(-5), new PARI::CVariant(5),
                         new PARI::CVariant(0));
        publishCardParameter(15, -1.0f, 1.0f, 0.0f, 0.1f);
        publishCardParameter(300, 0.0f, 1.0f, 0.4f, 0.4f);
        publishParameter(257, new PARI::CVariant(2), new PARI::CVariant(-10), new PARI::CVariant(10),
                         new PARI::CVariant(0));
        publishParameter(259, new PARI::CVariant("DEBUG"));
        // The tension actuator's factory and service curves, as the machine publishes them from
        // its calibration.
        publishParameter(627, new PARI::CVariant(std::vector<double>{0.0, 380.0, 790.0, 1210.0, 1600.0}));
        publishParameter(628, new PARI::CVariant(std::vector<double>{0.0, 420.0, 830.0, 1180.0, 1560.0}));
        lower.emplace(630);
        higher.emplace(629);
    });
    openCard(7);
    EXPECT_EQ(deckModel("threadTensionModeDeck")->value(), 1.0f);
    EXPECT_TRUE(shown("calibrationChart"));
    EXPECT_TRUE(shown("calibrationDebugBox"));
    EXPECT_TRUE(shown("calibrationPlus"));
    EXPECT_FALSE(shown("threadTensionPlus"));  // the user pages are hidden
    EXPECT_TRUE(testsupport::matchesReference(kCardReferences, "edgebar-calibration", kit_.screen(), {0, 0, 799, 479}));
    // The tension's name and the offsets' unit stand once per value they name, each in the words
    // of the help pages of that value's editors.
    std::vector<std::string> texts;
    onUi([&] { collectShownTexts(&kit_.manager(), texts); });
    const struct {
        const char* text;
        long count;
        std::vector<const char*> pages;
    } names[] = {{"Tension", 1, {"w4744"}}, {"steps", 3, {"w5039", "w5040"}}};
    for (const auto& n : names) {
        EXPECT_EQ(std::count(texts.begin(), texts.end(), n.text), n.count) << n.text;
        for (const char* page : n.pages) EXPECT_TRUE(helpPageSays(page, n.text)) << n.text << " in " << page;
    }
    std::string dialHelp;
    onUi([&] { dialHelp = helpIdUnder(kit_.manager().thingAt(peg::PegPoint{70 + 215 + 176 + 30, 387 + 35})); });
    EXPECT_EQ(dialHelp, "w4744");  // the name is the dial's own
    const int32_t column = 70 + 24, plus = column + 116 + 35, minus = column + 35;
    tap(plus, 70 + 2 + 35);   // 630 at its maximum: nothing
    tap(minus, 70 + 2 + 35);  // 630 down
    tap(plus, 70 + 72 + 35);  // 629 up
    onUi([] {});
    EXPECT_EQ(lower->values, std::vector<float>{4.0f});
    EXPECT_EQ(higher->values, std::vector<float>{-1.0f});
    onUi([&] { publishParameter(259, new PARI::CVariant("Welcome")); });
    settle();
    EXPECT_EQ(deckModel("threadTensionModeDeck")->value(), 0.0f);
    EXPECT_TRUE(shown("threadTensionPlus"));
    onUi([&] {
        lower.reset();
        higher.reset();
        TTAI::CMsgTTAStepperStateChanged::channel().resetForTest();
    });
}

// The saving requests, counted.
class SaveRequests : public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver {
public:
    SaveRequests() { setSynchronous(true); }
    void onMsgPARSaveParameterSettings(const PARI::CMsgPARSaveParameterSettings&) override { ++count; }
    int32_t count = 0;
};

// The needle card lists the available needles and plates with the fitted ones current, by the
// names and pictures the machine's data gives them (and the punch plate); a touched needle or plate
// is requested; the punch plate sets the banners' punch-tool model; the reminder
// page's size is requested and leaving the page asks once for the settings to be stored.
TEST_F(EdgeBarCards, TheNeedleCardSendsTheTouchedNeedlePlateAndSizeAndLeavingTheReminderPageSavesOnce) {
    std::optional<CardRequests> needle, plate, size;
    std::optional<SaveRequests> saved;
    const std::vector<std::string> needles = {"Standard", "Wing"};
    onUi([&] {
        publishParameter(533, new PARI::CVariant(needles));
        publishParameter(534, new PARI::CVariant("Wing"));
        publishParameter(211, new PARI::CVariant(std::vector<std::string>{"Standard", "ZZ50", "ZZ0", "PUNCH"}));
        publishParameter(525, new PARI::CVariant("Standard"));
        publishParameter(212, new PARI::CVariant(std::vector<std::string>{"Universal", "Jeans"}));
        publishParameter(378, new PARI::CVariant("Universal"));
        publishParameter(379, new PARI::CVariant(std::vector<int32_t>{70, 80, 90}));
        publishParameter(380, new PARI::CVariant(80));
        needle.emplace(534);
        plate.emplace(525);
        size.emplace(380);
        saved.emplace();
    });
    openCard(12);
    ASSERT_TRUE(shown("needleGrid"));
    auto* grid = dynamic_cast<UIF::CUIFList*>(widget("needleGrid"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->value(), 1.0f);  // "Wing" is fitted
    // Two needles fit on one page: the sewing screens keep the paging buttons, disabled.
    EXPECT_EQ(history("needleBack", "needleForward"), "disabled disabled ");
    EXPECT_TRUE(testsupport::matchesReference(kCardReferences, "edgebar-needle", kit_.screen(), {0, 0, 799, 479}));
    // The plate tiles, 120 x 100, stand 100 apart from 10 left of their row on (a tile without a
    // plate is empty).
    {
        const peg::PegThing& row = *widget("plateRow");
        std::vector<int32_t> lefts;
        for (const peg::PegThing* c = row.firstChild(); c != nullptr; c = c->nextSibling()) {
            const peg::PegRectangle r = c->realRect();
            lefts.insert(lefts.begin(), r.left - row.realRect().left);
            if (r.isEmpty()) continue;
            EXPECT_EQ(r.width(), 120);
            EXPECT_EQ(r.height(), 100);
        }
        EXPECT_EQ(lefts, (std::vector<int32_t>{-10, 90, 190, 290, 390}));
    }
    // Needle item 0 lies at the grid's left, plate item 1 at 90 in its row.
    const int32_t content = 70 + 14 + 7 + 5;
    tap(content + 40, 65 + 10 + 50);
    tap(content + 9 + 90 + 60, 65 + 279 + 50);
    onUi([] {});
    EXPECT_EQ(needle->texts, std::vector<std::string>{"Standard"});
    EXPECT_EQ(plate->texts, std::vector<std::string>{"ZZ50"});
    // With the punch plate fitted, the banner of plate item 3 shows the confirmation.
    onUi([&] { publishParameter(525, new PARI::CVariant("PUNCH")); });
    settle();
    EXPECT_EQ(UICUtil::getIsPunchToolActiveModel(nullptr)->value(), 1.0f);

    tap(70 + 14 + 608 + 46, 75 + 52);  // the needle reminder
    ticks(30);
    EXPECT_EQ(deckModel("needlePageDeck")->value(), 1.0f);
    ASSERT_TRUE(shown("needleSizeMatrix"));
    EXPECT_TRUE(
        testsupport::matchesReference(kCardReferences, "edgebar-needle-reminder", kit_.screen(), {0, 0, 799, 479}));
    tap(70 + 14 + 10 + 525 + 6 + 35, 65 + 10 + 7 + 128 + 32);  // the third, 90
    onUi([] {});
    EXPECT_EQ(size->values, std::vector<float>{90.0f});
    EXPECT_EQ(saved->count, 0);
    tap(70 + 14 + 642 + 37, 35);  // close
    ticks(30);
    onUi([] {});
    EXPECT_EQ(deckModel("mainViewDeck")->value(), 0.0f);
    EXPECT_FALSE(shown("needleReminderPage"));
    EXPECT_EQ(saved->count, 1);
    onUi([&] {
        needle.reset();
        plate.reset();
        size.reset();
        saved.reset();
    });
}

// The blind-hem foot fitted: the edge bar names it as the foot card's tile writes it, "Blind hem",
// in the program's small type, beside its key.
TEST_F(EdgeBarCardsInProgramFonts, TheEdgeBarAndTheFootCardNameTheFittedFootAlike) {
    onUi([&] {
        publishParameter(368, new PARI::CVariant(std::vector<std::string>{"Zigzag", "BlindHem"}));
        publishParameter(217, new PARI::CVariant("BlindHem"));
        publishParameter(218, new PARI::CVariant(""));
        publishParameter(350, new PARI::CVariant("BlindHem"));
    });
    openCard(8);
    ASSERT_TRUE(shown("footGrid"));
    EXPECT_TRUE(testsupport::matchesReference(kCardReferences, "edgebar-blind-hem", kit_.screen(), {0, 0, 799, 479}));
}

// The presser foot card lists the possible feet; the recommended-foot button asks for the
// recommendation, a touched foot for that foot, and the fitted foot's item only clears the
// recognised flag, as key function 17 does while the card shows; the search page's typed number
// narrows the feet until the page is left.
TEST_F(EdgeBarCards, TheFootGridAsksForTheTouchedOrRecommendedFootAndTheFittedOneClearsTheRecognisedFlag) {
    std::optional<CardRequests> foot, recognised;
    onUi([&] {
        // The machine's feet.
        publishParameter(368, new PARI::CVariant(std::vector<std::string>{"Zigzag", "Darning", "3A", "BlindHem"}));
        publishParameter(217, new PARI::CVariant("BlindHem"));
        publishParameter(218, new PARI::CVariant(""));
        publishParameter(350, new PARI::CVariant("Zigzag"));
        foot.emplace(350);
        recognised.emplace(369);
    });
    openCard(8);
    ASSERT_TRUE(shown("footGrid"));
    auto* grid = dynamic_cast<UIF::CUIFList*>(widget("footGrid"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->value(), 2.0f);  // BlindHem, Darning, Zigzag, 3A: the fitted Zigzag
    EXPECT_TRUE(
        testsupport::matchesReference(kCardReferences, "edgebar-presser-foot", kit_.screen(), {0, 0, 799, 479}));
    // While the card shows, key function 17 clears the recognised flag.
    const UICUtil::CUIVFMActionDelegator::CActionDelegatorStack* keys = nullptr;
    onUi([&] { keys = app_->sewingApp()->actionDelegator()->stack(17); });
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(keys->bindings().size(), 1u);
    onUi([&] { keys->bindings().back()->onFunction(17); });
    const int32_t gridX = 70 + 10 + 36, gridY = 76;
    tap(70 + 10 + 41 + 105, 81 + 52);   // the recommended foot
    tap(gridX + 525 + 57, gridY + 57);  // item 3, 3A
    tap(gridX + 420 + 57, gridY + 57);  // item 2, the fitted Zigzag
    onUi([] {});
    EXPECT_EQ(foot->texts, (std::vector<std::string>{"BlindHem", "3A"}));
    EXPECT_EQ(recognised->values, (std::vector<float>{0.0f, 0.0f}));
    // The search page: a typed "3" leaves 3A alone; back on the grid page every foot is listed again.
    tap(70 + 10 + 565 + 35, 4 + 32);
    ticks(30);
    EXPECT_EQ(deckModel("presserFootPageDeck")->value(), 1.0f);
    EXPECT_TRUE(shown("footSearchGrid"));
    EXPECT_EQ(grid->model()->maximum(), 3.0f);
    tap(70 + 10 + 425 + 140 + 35, 78 + 61 + 30);  // the keypad's "3"
    EXPECT_EQ(grid->model()->maximum(), 0.0f);
    tap(70 + 10 + 565 + 35, 4 + 32);  // the search button again
    EXPECT_EQ(deckModel("presserFootPageDeck")->value(), 0.0f);
    EXPECT_EQ(grid->model()->maximum(), 3.0f);
    tap(40, 141 + 33);  // the close overlay over the foot icon
    ticks(30);
    EXPECT_EQ(deckModel("mainViewDeck")->value(), 0.0f);
    EXPECT_TRUE(keys->bindings().empty());
    onUi([&] {
        foot.reset();
        recognised.reset();
    });
}

}  // namespace uickelto2_tests
