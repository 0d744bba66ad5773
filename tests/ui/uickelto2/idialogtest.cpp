#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "pari/cvariant.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "support/threadrunner.h"
#include "pictures.h"
#include "shellfixture.h"
#include "support/uikit.h"
#include "uickelto2/cuisubappsewing.h"
#include "uicutil/cuifavoritefunction.h"
#include "uicsew/cuicsewmodeltaperingstyles.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifstreamedbitmapprovider.h"
#include "uif/cuifvisualaspect.h"
#include "uickelto2/cuiwinsewing.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifnumerictextpresentationmodel.h"
#include "uif/cuifwidget.h"
#include "uif/iuifbitmapstreamfactory.h"

namespace uickelto2_tests {

namespace {

const std::string kIDialogReferences = TQX_SOURCE_DIR "/tests/ui/uickelto2/ref";

// The change requests of the parameters the i-dialog's taps edit: number and asked value.
struct EditRequests : PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
    EditRequests() {
        for (int32_t id : {12, 34, 334}) subscribe(id);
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
        archives_ = UIF::getBitmapStreamFactory();
        UIF::setBitmapStreamFactory(nullptr);
        pictures_.emplace();
        ASSERT_TRUE(enter(0, 0));
        onUi([this] { app_->sewingApp()->showMainWindow(0, 0); });
        settle();
        sewing_ = app_->sewingApp()->mainWindow();
        ASSERT_NE(sewing_, nullptr);
    }
    void TearDown() override {
        pictures_.reset();
        UIF::setBitmapStreamFactory(archives_);
        ShellFixture::TearDown();
    }
    // Faders run to their end and the invalid area is drawn.
    void settle() {
        threads_.drain();
        kit_.ticks(14);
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
        onUi([&] {
            auto* p = new PARI::CParameter(id, value);
            p->setMinValue(minimum);
            p->setMaxValue(maximum);
            p->setDefaultValue(standard);
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(MMU::CRcPtrConst<PARI::CParameter>(p));
        });
    }
    // A tap in the middle of the widget.
    void tap(const char* name) {
        UIF::CUIFWidget* w = sewing_->widgetNamed(name);
        ASSERT_NE(w, nullptr) << name;
        const peg::PegRectangle r = w->realRect();
        kit_.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        settle();
    }

    testsupport::UiKit kit_;
    UIF::IUIFBitmapStreamFactory* archives_ = nullptr;
    std::optional<PictureFactory> pictures_;
    UICKelto2::CUIWinSewing* sewing_ = nullptr;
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
    EXPECT_TRUE(
        testsupport::matchesReference(kIDialogReferences, "uickelto2idialogmain", kit_.screen(), {450, 0, 799, 479}));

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
    EXPECT_TRUE(
        testsupport::matchesReference(kIDialogReferences, "uickelto2idialogmirror", kit_.screen(), {450, 0, 799, 479}));
    tap("iDialogBalanceButton");
    EXPECT_TRUE(shown("balancePage"));
    EXPECT_TRUE(testsupport::matchesReference(kIDialogReferences, "uickelto2idialogbalance", kit_.screen(),
                                              {450, 0, 799, 479}));
    tap("balancePlusX");
    showPage(0);
    tap("iDialogDirectionButton");
    EXPECT_TRUE(shown("directionPage"));
    tap("directionRight");
    EXPECT_TRUE(testsupport::matchesReference(kIDialogReferences, "uickelto2idialogdirection", kit_.screen(),
                                              {450, 0, 799, 479}));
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

// The tapering style's list and picture follow the shared style model: a tap on style 3 asks for
// its pair of values, lights item 3 and shows its picture.
TEST_F(IDialog, TheTaperingStylesListAndPictureFollowTheStyleModel) {
    using V = PARI::CVariant;
    announce(302, new V(0.0f), new V(-1.0f), new V(1.0f), new V(0.0f));
    announce(303, new V(45.0f), new V(0.0f), new V(90.0f), new V(45.0f));
    showRightCard(1);
    showPage(7);
    ASSERT_TRUE(shown("taperingStylePage"));
    UIF::CUIFWidget* list = sewing_->widgetNamed("taperingStyleList");
    ASSERT_NE(list, nullptr);
    const peg::PegPoint third{static_cast<int16_t>(list->realRect().left + 35),
                              static_cast<int16_t>(list->realRect().top + 210 + 35)};
    kit_.click(third.x, third.y);
    settle();
    EXPECT_EQ(UICSew::CUICSewModelTaperingStyles::instance()->value(), 3);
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

// The buttonhole's texts print its cutting space and the slit two millimetres shorter.
TEST_F(IDialog, TheButtonholeTextsPrintTheCuttingSpaceAndTheSlit) {
    using V = PARI::CVariant;
    announce(167, new V(12.0f), new V(4.0f), new V(40.0f), new V(12.0f));
    const auto printed = [this](const char* name) {
        UIF::CUIFWidget* w = sewing_->widgetNamed(name);
        auto* text =
            w != nullptr ? dynamic_cast<UIF::CUIFNumericTextPresentationModel*>(w->presentationModel()) : nullptr;
        return text != nullptr ? std::string(text->text()) : std::string("no text");
    };
    EXPECT_EQ(printed("buttonholeSlitText"), "10.0 mm");
    EXPECT_EQ(printed("buttonholeLengthText"), "12.0 mm");
    EXPECT_EQ(printed("buttonholeLengthValue"), "10.0");
}

}  // namespace uickelto2_tests
