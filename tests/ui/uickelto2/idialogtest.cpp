#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pari/cvariant.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "support/threadrunner.h"
#include "pictures.h"
#include "shellfixture.h"
#include "support/uibus.h"
#include "support/uikit.h"
#include "support/uiparameters.h"
#include "ui/uicutil/catalogfixture.h"
#include "msbi/cmsgsewloadandinsertcombination.h"
#include "uickelto2/cuiactioncontexthelp.h"
#include "uickelto2/cuisubappsewing.h"
#include "uif/cuifcontexthelpdialog.h"
#include "uicutil/cuifavoritefunction.h"
#include "uicsew/cuicsewmodeltaperingstyles.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifvisuallook.h"
#include "uickelto2/cuiwinsewing.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifnumerictextpresentationmodel.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/iuiftextprovider.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewstitchsnapshotcombination.h"
#include "uif/cuifwidget.h"
#include "uif/iuifbitmapstreamfactory.h"

namespace uickelto2_tests {

namespace {

const std::string kIDialogReferences = TQX_SOURCE_DIR "/tests/ui/uickelto2/ref";

// The change requests of the parameters the i-dialog's taps edit: number and asked value.
struct EditRequests : PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
    explicit EditRequests(std::initializer_list<int32_t> ids = {12, 34, 334}) {
        for (int32_t id : ids) subscribe(id);
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& m) override {
        values.add({m.getParameter()->getId(), m.getParameter()->getValue(PARI::CParameter::TEMP, true)->asFloat()});
    }
    msgitest::Log<std::pair<int32_t, float>> values;
};

}  // namespace

// The i-dialog on the sewing screen, on the kit with the UI's pictures.
class IDialog : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        showPictures();
        ASSERT_TRUE(enter(0, 0));
        onUi([this] { app_->sewingApp()->showMainWindow(0, 0); });
        settle();
        sewing_ = app_->sewingApp()->mainWindow();
        ASSERT_NE(sewing_, nullptr);
    }
    // Faders run to their end (the menu's slide out before a card's slide in) and the invalid
    // area is drawn.
    void settle() {
        threads_.drain();
        kit_.ticks(20);
        UIF::CUIFWidget::flushInvalidArea();
        kit_.settle();
    }
    UIF::CUIFCardDeck* deck(const char* name) { return dynamic_cast<UIF::CUIFCardDeck*>(sewing_->widgetNamed(name)); }
    float shared(UICKelto2::CUIWinSewing::SharedModel which) { return sewing_->sharedModel(which)->value(); }
    // The right-hand panel's card k, as the panel's openers choose it.
    void showRightCard(int32_t k) {
        onUi([&] { deck("rightPanelDeck")->model()->setValue(deck("rightPanelDeck")->model()->minimum() + k); });
        settle();
    }
    void showPage(int32_t page) {
        onUi([&] { sewing_->sharedModel(UICKelto2::CUIWinSewing::kIDialogPageModel)->setValue(page); });
        settle();
    }
    bool shown(const char* name) {
        UIF::CUIFWidget* w = sewing_->widgetNamed(name);
        return w != nullptr && w->isVisible();
    }
    // A parameter as its owner announces it, with its limits and default.
    void announce(int32_t id, PARI::CVariant* value, PARI::CVariant* minimum, PARI::CVariant* maximum,
                  PARI::CVariant* standard) {
        onUi([&] { testsupport::publishParameter(static_cast<uint16_t>(id), value, minimum, maximum, standard); });
    }
    // A tap in the middle of the widget.
    void tap(const char* name) {
        UIF::CUIFWidget* w = sewing_->widgetNamed(name);
        ASSERT_NE(w, nullptr) << name;
        const peg::PegRectangle r = w->realRect();
        kit_.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        settle();
    }

    // The text a widget's numeric text model prints.
    std::string printed(const char* name) {
        UIF::CUIFWidget* w = sewing_->widgetNamed(name);
        auto* text =
            w != nullptr ? dynamic_cast<UIF::CUIFNumericTextPresentationModel*>(w->presentationModel()) : nullptr;
        return text != nullptr ? std::string(text->text()) : std::string("no text");
    }
    // The tapering style page, on style 0's pair of centre line and angle.
    void showTaperingStyles() {
        using V = PARI::CVariant;
        announce(302, new V(0.0f), new V(-1.0f), new V(1.0f), new V(0.0f));
        announce(303, new V(45.0f), new V(0.0f), new V(90.0f), new V(45.0f));
        showRightCard(1);
        showPage(7);
    }
    bool matches(const char* reference) {
        return testsupport::matchesReference(kIDialogReferences, reference, kit_.screen(), {450, 0, 799, 479});
    }
    // The name the main page shows beside its crumb: the text of the name deck's card.
    std::string cellName() {
        UIF::CUIFCardDeck* names = deck("iDialogCellName");
        if (names == nullptr) return "no name deck";
        if (names->currentCard() == nullptr) return "";
        UIF::CUIFVisualAspect* look = names->currentCard()->widget()->findVisualAspect(0);
        UIF::CUIFTextDescriptor* text = look != nullptr ? look->textIfAny() : nullptr;
        return text != nullptr && text->textProvider() != nullptr ? std::string(text->textProvider()->text()) : "";
    }

    // The context help, opened as the help key opens it, and the page a touch asks for in it.
    void openHelp() {
        onUi([&] {
            help_ = new UICKelto2::CUIActionContextHelp(&knobs_);
            help_->retain();
            help_->perform(nullptr);
        });
        settle();
    }
    std::string helpPageAt(int32_t x, int32_t y) {
        kit_.click(x, y);
        settle();
        std::string page;
        onUi([&] { page = UIF::CUIFContextHelpDialog::pageName(); });
        return page;
    }
    void closeHelp() {
        onUi([&] {
            UIF::closeContextHelp();
            help_->release();
            help_ = nullptr;
        });
        settle();
    }

    testsupport::UiKit kit_;
    UICKelto2::CUIWinSewing* sewing_ = nullptr;
    RecordingMap knobs_;
    UICKelto2::CUIActionContextHelp* help_ = nullptr;
};

TEST_F(IDialog, ItOpensOnItsPageAndKeepsThePageWhileHidden) {
    EXPECT_EQ(shared(UICKelto2::CUIWinSewing::kIDialogOpenModel), 0);
    showRightCard(1);
    EXPECT_EQ(shared(UICKelto2::CUIWinSewing::kIDialogOpenModel), 1);
    ASSERT_NE(deck("iDialogPageDeck"), nullptr);
    EXPECT_EQ(deck("iDialogPageDeck")->cards().size(), 10u);
    EXPECT_TRUE(shown("iDialogMainPage"));
    // The skip-stitches button is the favourite function 1 while it shows.
    UICUtil::CUIFavoriteFunction* favorites = UICUtil::CUIFavoriteFunction::instance();
    ASSERT_NE(favorites, nullptr);
    EXPECT_EQ(favorites->registrationCount(), 1u);
    EXPECT_TRUE(testsupport::matchesReference(kIDialogReferences, "idialog-main", kit_.screen(), {450, 0, 799, 479}));

    // Each page is shown for its value, the last one too; closing keeps the page.
    for (const auto& [page, name] : {std::pair<int32_t, const char*>{1, "balancePage"},
                                     {2, "directionPage"},
                                     {3, "lengthPage"},
                                     {4, "slitPage"},
                                     {5, "extendPage"},
                                     {6, "subdividerPage"},
                                     {9, "distortionPage"},
                                     {2, "directionPage"}}) {
        showPage(page);
        EXPECT_TRUE(shown(name)) << name;
    }
    EXPECT_EQ(favorites->registrationCount(), 0u);
    showRightCard(0);
    EXPECT_EQ(shared(UICKelto2::CUIWinSewing::kIDialogOpenModel), 0);
    EXPECT_EQ(shared(UICKelto2::CUIWinSewing::kIDialogPageModel), 2);
    showRightCard(1);
    EXPECT_TRUE(shown("directionPage"));

    // The whole combination's page selects all patterns while it shows; leaving it for another
    // page returns the dialog to its main page.
    showPage(8);
    EXPECT_TRUE(shown("combiEditPage"));
    showPage(1);
    EXPECT_EQ(shared(UICKelto2::CUIWinSewing::kIDialogPageModel), 0);
    EXPECT_TRUE(shown("iDialogMainPage"));

    // The balance page marks itself open while it shows.
    showPage(1);
    EXPECT_EQ(shared(UICKelto2::CUIWinSewing::kIDialogPageFlagModel), 1);
    showPage(0);
    EXPECT_EQ(shared(UICKelto2::CUIWinSewing::kIDialogPageFlagModel), 0);
    EXPECT_TRUE(shown("iDialogMainPage"));
}

TEST_F(IDialog, TheCellsAndDialsAskForTheirParametersAndTheCloseButtonLeadsBackToTheMenu) {
    using V = PARI::CVariant;
    announce(34, new V(false), new V(false), new V(true), new V(false));
    announce(12, new V(0.0f), new V(-1.0f), new V(1.0f), new V(0.0f));
    announce(334, new V(0.0f), new V(0.0f), new V(360.0f), new V(0.0f));
    EditRequests* requests = nullptr;
    onUi([&] { requests = new EditRequests(); });
    showRightCard(1);
    tap("iDialogMirrorButton");
    EXPECT_TRUE(testsupport::matchesReference(kIDialogReferences, "idialog-mirror", kit_.screen(), {450, 0, 799, 479}));
    tap("iDialogBalanceButton");
    EXPECT_TRUE(shown("balancePage"));
    EXPECT_TRUE(
        testsupport::matchesReference(kIDialogReferences, "idialog-balance", kit_.screen(), {450, 0, 799, 479}));
    tap("balancePlusX");
    showPage(0);
    tap("iDialogDirectionButton");
    EXPECT_TRUE(shown("directionPage"));
    tap("directionRight");
    EXPECT_TRUE(
        testsupport::matchesReference(kIDialogReferences, "idialog-direction", kit_.screen(), {450, 0, 799, 479}));
    const std::vector<std::pair<int32_t, float>> asked = requests->values.values();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], (std::pair<int32_t, float>{34, 1.0f}));
    EXPECT_EQ(asked[1].first, 12);
    EXPECT_NEAR(asked[1].second, 0.01f, 1e-6f);
    EXPECT_EQ(asked[2], (std::pair<int32_t, float>{334, 270.0f}));

    // The close button of a page returns the right-hand panel to the menu.
    UIF::CUIFWidget* page = sewing_->widgetNamed("directionPage");
    kit_.click(page->realRect().left + 276 + 37, page->realRect().top + 35);
    settle();
    EXPECT_EQ(deck("rightPanelDeck")->model()->value(), deck("rightPanelDeck")->model()->minimum());
    EXPECT_EQ(shared(UICKelto2::CUIWinSewing::kIDialogOpenModel), 0);
    onUi([&] { delete requests; });
}

// A cell's name lies along the cell's foot under its centred icon: a touch on the name is the
// cell's touch, and asked with the help open, the name gives the cell's own page.
TEST_F(IDialog, ATouchOnACellsNameIsTheCellsTouch) {
    using V = PARI::CVariant;
    announce(12, new V(0.0f), new V(-1.0f), new V(1.0f), new V(0.0f));
    showRightCard(1);
    UIF::CUIFWidget* balance = sewing_->widgetNamed("iDialogBalanceButton");
    ASSERT_NE(balance, nullptr);
    const peg::PegRectangle r = balance->realRect();
    const int32_t x = (r.left + r.right) / 2, y = r.bottom - 8;  // on the name's line
    kit_.click(x, y);
    settle();
    EXPECT_TRUE(shown("balancePage"));
    showPage(0);
    EXPECT_EQ(cellName(), "Balance");
    openHelp();
    EXPECT_EQ(helpPageAt(x, y), "w0227");
    closeHelp();
}

// The main page names itself until a cell is touched, then the cell last touched, also after the
// page it opened; a disabled cell's touch leaves the name, and the dialog opens again with its own.
TEST_F(IDialog, TheMainPageNamesItselfThenTheCellLastTouchedUntilItOpensAgain) {
    using V = PARI::CVariant;
    announce(34, new V(false), new V(false), new V(true), new V(false));
    announce(12, new V(0.0f), new V(-1.0f), new V(1.0f), new V(0.0f));
    announce(334, new V(0.0f), new V(0.0f), new V(360.0f), new V(0.0f));
    showRightCard(1);
    EXPECT_EQ(cellName(), "i-dialog");
    struct Cell {
        const char* widget;
        const char* name;
    };
    for (const Cell& c : {Cell{"iDialogMirrorButton", "Left-right"}, Cell{"iDialogBalanceButton", "Balance"},
                          Cell{"iDialogDirectionButton", "Direction"}}) {
        tap(c.widget);
        showPage(0);
        EXPECT_EQ(cellName(), c.name) << c.widget;
    }
    kit_.click(450 + 18 + 227 + 35, 71 + 149 + 35);  // the subdividers, disabled in pattern mode
    settle();
    EXPECT_EQ(cellName(), "Direction");
    showRightCard(0);
    showRightCard(1);
    EXPECT_EQ(cellName(), "i-dialog");
}

// The tapering style's list and picture follow the shared style model: a tap on style 3 asks for
// its pair of values, lights item 3 and shows its picture.
TEST_F(IDialog, TheTaperingStylesListAndPictureFollowTheStyleModel) {
    showTaperingStyles();
    ASSERT_TRUE(shown("taperingStylePage"));
    UIF::CUIFWidget* list = sewing_->widgetNamed("taperingStyleList");
    ASSERT_NE(list, nullptr);
    // A touch on a style's name under its icon is the style's touch, the custom one's too.
    for (int32_t style : {1, 4, 0, 2}) {
        kit_.click(list->realRect().left + 35, list->realRect().top + 70 * style + 60);
        settle();
        EXPECT_EQ(sewing_->taperingStylesModel()->value(), style) << style;
    }
    const peg::PegPoint third{static_cast<int16_t>(list->realRect().left + 35),
                              static_cast<int16_t>(list->realRect().top + 210 + 35)};
    kit_.click(third.x, third.y);
    settle();
    EXPECT_EQ(sewing_->taperingStylesModel()->value(), 3);
    UIF::CUIFWidget* item = nullptr;
    for (peg::PegThing* c = list->firstChild(); c != nullptr; c = c->nextSibling())
        if (c->realRect().contains(third)) item = dynamic_cast<UIF::CUIFWidget*>(c);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isActive());
    auto* pictures = dynamic_cast<UIF::CUIFCardDeck*>(sewing_->widgetNamed("taperingStyleDeck"));
    ASSERT_NE(pictures, nullptr);
    UIF::CUIFWidget* card = pictures->cards()[3]->widget();
    EXPECT_EQ(card->parent(), pictures);
    EXPECT_EQ(card->visualAspect(0)->bitmap()->provider(), UIF::getStreamedBitmap("ICONTAPERINGSTYLE4"));
}

// Each style's key and picture draw the centre line on the side its position names: -1 on the
// left, 1 on the right; the picture of position 0 is even.
TEST_F(IDialog, TheTaperingStylesDrawTheirCentreLineOnItsSide) {
    showTaperingStyles();
    ASSERT_TRUE(shown("taperingStylePage"));
    UIF::CUIFWidget* list = sewing_->widgetNamed("taperingStyleList");
    UIF::CUIFWidget* deck = sewing_->widgetNamed("taperingStyleDeck");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(deck, nullptr);
    // Dark pixels in the left minus those in the right half of a rectangle of the screen.
    const auto leaning = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
        const int32_t middle = (left + right) / 2;
        int32_t sum = 0;
        for (int32_t y = top; y <= bottom; ++y)
            for (int32_t x = left; x <= right; ++x) {
                const uint32_t p = kit_.screen().scanLines()[y][x];
                if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 100)
                    sum += x < middle ? 1 : x > middle ? -1 : 0;
            }
        return sum;
    };
    const peg::PegRectangle keys = list->realRect();
    const peg::PegRectangle card = deck->realRect();
    for (const auto& [style, side] : {std::pair{0, 0}, {1, -1}, {2, 1}, {3, -1}}) {
        kit_.click(keys.left + 35, keys.top + 70 * style + 35);
        settle();
        ASSERT_EQ(sewing_->taperingStylesModel()->value(), style);
        const int32_t key =
            leaning(keys.left + 10, keys.top + 70 * style + 4, keys.left + 60, keys.top + 70 * style + 38);
        const int32_t picture = leaning(card.left + 20, card.top + 80, card.right - 20, card.top + 280);
        if (side == 0) {
            EXPECT_LT(std::abs(picture), 20) << style;
        } else {
            EXPECT_GT(key * -side, 20) << style << " key leans " << key;
            EXPECT_GT(picture * -side, 100) << style << " picture leans " << picture;
        }
    }
}

// The buttonhole's texts print its cutting space and the slit two millimetres shorter.
TEST_F(IDialog, TheButtonholeTextsPrintTheCuttingSpaceAndTheSlit) {
    using V = PARI::CVariant;
    announce(167, new V(12.0f), new V(4.0f), new V(40.0f), new V(12.0f));
    EXPECT_EQ(printed("buttonholeSlitText"), "10.0 mm");
    EXPECT_EQ(printed("buttonholeLengthText"), "12.0 mm");
    EXPECT_EQ(printed("buttonholeLengthValue"), "10.0");
}

// The buttonhole's place deck shows its plain drawing when the page shows and its bar, which
// binds the knobs, once 5 ticks have passed.
TEST_F(IDialog, TheButtonholePlaceDeckStepsToItsBarOnce) {
    using V = PARI::CVariant;
    announce(167, new V(12.0f), new V(4.0f), new V(40.0f), new V(12.0f));
    showRightCard(1);
    onUi([&] { sewing_->sharedModel(UICKelto2::CUIWinSewing::kIDialogPageModel)->setValue(3); });
    threads_.drain();
    kit_.ticks(3);
    UIF::CUIFCardDeck* place = deck("buttonholePlaceDeck");
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->model()->value(), place->model()->minimum());
    settle();
    EXPECT_EQ(place->model()->value(), place->model()->minimum() + 1);
    settle();
    EXPECT_EQ(place->model()->value(), place->model()->minimum() + 1);
}

// The extension page prints the elongation in per cent and the density on its 0.05 grid; "+ 100%"
// adds one to the factor and, past the maximum, starts again from the minimum (a value button's
// whole steps keep to their grid).
TEST_F(IDialog, TheExtensionPagePrintsItsValuesAndAddsAHundredPercent) {
    using V = PARI::CVariant;
    announce(520, new V(1.5f), new V(1.0f), new V(3.0f), new V(1.0f));
    announce(521, new V(0.42f), new V(0.1f), new V(1.0f), new V(0.4f));
    EditRequests* requests = nullptr;
    onUi([&] { requests = new EditRequests({520}); });
    showRightCard(1);
    showPage(5);
    ASSERT_TRUE(shown("extendPage"));
    EXPECT_EQ(printed("elongationText"), "150 %");
    EXPECT_EQ(printed("densityText"), "0.40 mm");
    announce(520, new V(2.0f), new V(1.0f), new V(3.0f), new V(1.0f));
    settle();
    EXPECT_EQ(printed("elongationText"), "200 %");
    tap("extendPlus100");
    announce(520, new V(3.0f), new V(1.0f), new V(3.0f), new V(1.0f));
    settle();
    tap("extendPlus100");
    const std::vector<std::pair<int32_t, float>> asked = requests->values.values();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NEAR(asked[0].second, 3.0f, 1e-6f);
    EXPECT_NEAR(asked[1].second, 1.0f, 1e-6f);
    onUi([&] { delete requests; });
}

// The custom tapering style's steps add to the current values.
TEST_F(IDialog, TheCustomTaperingStyleStepsItsValues) {
    using V = PARI::CVariant;
    announce(302, new V(0.0f), new V(-1.0f), new V(1.0f), new V(0.0f));
    announce(303, new V(45.0f), new V(0.0f), new V(90.0f), new V(45.0f));
    EditRequests* requests = nullptr;
    onUi([&] { requests = new EditRequests({302, 303}); });
    showRightCard(1);
    showPage(7);
    onUi([&] { sewing_->taperingStylesModel()->setValue(4); });
    settle();
    ASSERT_TRUE(shown("taperingAnglePlus"));
    tap("taperingAnglePlus");
    tap("taperingPositionMinus");
    const std::vector<std::pair<int32_t, float>> asked = requests->values.values();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], (std::pair<int32_t, float>{303, 50.0f}));
    EXPECT_EQ(asked[1].first, 302);
    EXPECT_NEAR(asked[1].second, -0.1f, 1e-6f);
    onUi([&] { delete requests; });
}

// The whole combination's direction dial opens from its grid, and when the selection of all
// patterns drops the dialog returns to its main page at once.
TEST_F(IDialog, TheWholeCombinationPageLeavesWhenTheSelectionDrops) {
    using V = PARI::CVariant;
    announce(338, new V(0.0f), new V(0.0f), new V(360.0f), new V(0.0f));
    announce(325, new V(0.0f), new V(0.0f), new V(1.0f), new V(0.0f));
    showRightCard(1);
    showPage(8);
    ASSERT_TRUE(shown("combiEditPage"));
    UIF::CUIFValueModel* all = sewing_->control()->stitchSnapshotCombination()->allPatternsSelectedModel();
    EXPECT_EQ(all->value(), 1);
    tap("combiDirectionButton");
    EXPECT_TRUE(shown("combiDirectionPage"));
    onUi([&] { all->setValue(0); });
    settle();
    EXPECT_EQ(shared(UICKelto2::CUIWinSewing::kIDialogPageModel), 0);
    EXPECT_TRUE(shown("iDialogMainPage"));
}

// With length control and tapering, the main page shows the tapering length beside its line
// and the cutting space above its scissors, each value clear of its picture.
TEST_F(IDialog, TheTaperingMainPageShowsTheLengthsBesideTheirPictures) {
    using V = PARI::CVariant;
    announce(82, new V(1.0f), new V(0.0f), new V(7.0f), new V(0.0f));
    announce(301, new V(1.0f), new V(0.0f), new V(1.0f), new V(0.0f));
    announce(304, new V(12.5f), new V(0.0f), new V(40.0f), new V(10.0f));
    announce(128, new V(0.0f), new V(0.0f), new V(3.0f), new V(1.0f));
    showRightCard(1);
    EXPECT_TRUE(matches("idialog-main-tapering"));
}

// A darning stitch whose length control offers no counter: the darning-length cell is drawn
// disabled with its ruler whole in the middle of the face, and it and the bar's other buttons,
// disabled with grey icons on their normal faces, refuse a touch. Once the pattern offers the
// length measurement, the top button toggles it.
TEST_F(IDialog, TheDisabledDarningLengthShowsItsRulerAndTheDisabledBarButtonsRefuseATouch) {
    using V = PARI::CVariant;
    announce(82, new V(0.0f), new V(0.0f), new V(7.0f), new V(0.0f));
    announce(395, new V(10.0f), new V(4.0f), new V(100.0f), new V(10.0f));
    EditRequests* requests = nullptr;
    onUi([&] { requests = new EditRequests({314, 122, 61, 123}); });
    showRightCard(1);
    EXPECT_TRUE(matches("idialog-main-darning"));
    // The bar's cells from the top, in the middle of each.
    for (int32_t y : {115, 185, 255, 325}) {
        kit_.click(520, y);
        settle();
        EXPECT_EQ(shared(UICKelto2::CUIWinSewing::kIDialogPageModel), 0) << y;
    }
    EXPECT_TRUE(requests->values.values().empty());
    EXPECT_TRUE(shown("iDialogMainPage"));

    announce(122, new V(false), new V(false), new V(true), new V(false));
    settle();
    kit_.click(520, 115);
    settle();
    EXPECT_EQ(requests->values.values(), (std::vector<std::pair<int32_t, float>>{{122, 1.0f}}));
    onUi([&] { delete requests; });
}

// Asked while the help is open, each cell of the disabled length bar gives the page of its live
// counterpart, not the general one.
TEST_F(IDialog, TheDisabledBarsCellsEachGiveTheirOwnHelpPage) {
    showRightCard(1);
    ASSERT_EQ(deck("lengthModeDeck")->model()->value(), 0);  // the disabled bar
    openHelp();
    std::vector<std::string> pages;
    for (int32_t y : {115, 185, 255, 325}) pages.push_back(helpPageAt(520, y));
    EXPECT_EQ(pages, (std::vector<std::string>{"w4593", "w0286", "w0232", "w4784"}));
    closeHelp();
}

// The edit pages not covered above, each as reviewed.
TEST_F(IDialog, TheEditPagesLookAsReviewed) {
    using V = PARI::CVariant;
    announce(167, new V(12.0f), new V(4.0f), new V(40.0f), new V(12.0f));
    announce(128, new V(1.5f), new V(0.5f), new V(3.0f), new V(1.0f));
    announce(520, new V(1.5f), new V(0.5f), new V(3.0f), new V(1.0f));
    announce(521, new V(0.42f), new V(0.1f), new V(1.0f), new V(0.4f));
    announce(302, new V(-1.0f), new V(-1.0f), new V(1.0f), new V(0.0f));
    announce(303, new V(60.0f), new V(0.0f), new V(90.0f), new V(45.0f));
    announce(338, new V(90.0f), new V(0.0f), new V(360.0f), new V(0.0f));
    announce(325, new V(0.0f), new V(0.0f), new V(1.0f), new V(0.0f));
    announce(617, new V(0.1f), new V(-1.0f), new V(1.0f), new V(0.0f));
    announce(618, new V(-1.0f), new V(-1.0f), new V(1.0f), new V(0.0f));
    showRightCard(1);
    for (const auto& [page, reference] : {std::pair<int32_t, const char*>{3, "idialog-length"},
                                          {4, "idialog-slit"},
                                          {5, "idialog-extend"},
                                          {6, "idialog-subdivider"},
                                          {7, "idialog-tapering-style"},
                                          {9, "idialog-distortion"},
                                          {8, "idialog-combination"}}) {
        showPage(page);
        EXPECT_TRUE(matches(reference)) << reference;
    }
    tap("combiDirectionButton");
    EXPECT_TRUE(matches("idialog-combination-direction"));
}

// Dragging on the extension page's touch bar asks for the elongation at the pointer: up the bar
// the factor grows, and past the bar's end it stays at the maximum.
TEST_F(IDialog, DraggingTheElongationsTouchBarAsksForTheFactorAtThePointer) {
    using V = PARI::CVariant;
    announce(520, new V(1.0f), new V(1.0f), new V(3.0f), new V(1.0f));
    EditRequests* requests = nullptr;
    onUi([&] { requests = new EditRequests({520}); });
    showRightCard(1);
    showPage(5);
    ASSERT_TRUE(shown("extendPage"));
    // The touch bar: 99 x 169 at 21, 39 in the slider, which lies at 11, 0 in the content frame.
    UIF::CUIFWidget* page = sewing_->widgetNamed("extendPage");
    const int32_t x = page->realRect().left + 24 + 11 + 21 + 50;
    const int32_t top = page->realRect().top + 70 + 39;
    const int32_t bottom = top + 168;
    kit_.drag(x, bottom, x, (top + bottom) / 2, 4);
    settle();
    const std::vector<std::pair<int32_t, float>> half = requests->values.values();
    ASSERT_FALSE(half.empty());
    EXPECT_NEAR(half.back().second, 2.0f, 0.05f);
    for (size_t i = 1; i < half.size(); ++i) EXPECT_GE(half[i].second, half[i - 1].second);
    kit_.drag(x, (top + bottom) / 2, x, top - 60, 4);
    settle();
    const std::vector<std::pair<int32_t, float>> asked = requests->values.values();
    EXPECT_FLOAT_EQ(asked.back().second, 3.0f);
    onUi([&] { delete requests; });
}

// The subdivider page on a combination: each button has the control add the utility entry of its
// pattern type to the combination, and the page stays open for the next.
class IDialogWithUtilities : public IDialog {
protected:
    void SetUp() override {
        SDDI::IDeviceMGR::setInstance(devices_);
        using uicutil_tests::catalogtest::longParam;
        devices_->add("Utility")
            ->medium->entry("Securing", {longParam(59, 31)})
            .entry("ChainEnd", {longParam(59, 32)})
            .entry("Marker", {longParam(59, 35)});
        IDialog::SetUp();
        onUi([&] { app_->start(); });
        settle();
    }
    void TearDown() override {
        IDialog::TearDown();
        SDDI::IDeviceMGR::deleteInstance();
    }
    uicutil_tests::catalogtest::FakeManager* devices_ = new uicutil_tests::catalogtest::FakeManager();
};

TEST_F(IDialogWithUtilities, EachSubdividerAddsTheUtilityEntryOfItsTypeAndThePageStays) {
    using V = PARI::CVariant;
    announce(81, new V(true), new V(false), new V(true), new V(false));
    testsupport::UiBusRecorder inserts({MSBI::CMsgSewLoadAndInsertCombination::TYPE});
    showRightCard(1);
    showPage(6);
    ASSERT_TRUE(shown("subdividerPage"));
    uicutil_tests::catalogtest::FakeDevice* utility = devices_->find("Utility");
    ASSERT_NE(utility, nullptr);
    // The buttons lie at 123, 36 / 124 / 214 in the content frame at 19, 80.
    UIF::CUIFWidget* page = sewing_->widgetNamed("subdividerPage");
    const auto subdivider = [&](int32_t y) {
        kit_.click(page->realRect().left + 19 + 123 + 35, page->realRect().top + 80 + y + 35);
        settle();
    };
    for (const auto& [y, entry] :
         {std::pair<int32_t, const char*>{36, "Marker"}, {124, "ChainEnd"}, {214, "Securing"}}) {
        const size_t before = inserts.count(MSBI::CMsgSewLoadAndInsertCombination::TYPE);
        subdivider(y);
        EXPECT_EQ(utility->requests.back(), std::string("read ") + entry);
        EXPECT_EQ(inserts.count(MSBI::CMsgSewLoadAndInsertCombination::TYPE), before + 1) << entry;
        EXPECT_TRUE(shown("subdividerPage")) << entry;
        // No sewing controller answers here: the control waits for the changed combination until
        // its timeout before it takes the next pattern.
        threads_.advance(UICSew::CUICSewControl::kCombinationTimeoutMs);
        settle();
    }
}

// A pattern of two variants: the variant cell shows the number of the variant chosen, from the
// first announcement on and after each change.
TEST_F(IDialog, TheVariantCellShowsTheChosenVariantFromTheStart) {
    using V = PARI::CVariant;
    showRightCard(1);
    announce(562, new V(0), new V(0), new V(1), new V(0));
    settle();
    EXPECT_TRUE(matches("idialog-variant-1"));
    announce(562, new V(1), new V(0), new V(1), new V(0));
    settle();
    EXPECT_TRUE(matches("idialog-variant-2"));
}

}  // namespace uickelto2_tests
