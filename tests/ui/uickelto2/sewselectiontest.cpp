#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "pictures.h"
#include "shownnames.h"
#include "support/uiparameters.h"
#include "ui/uicutil/catalogfixture.h"
#include "kitonui.h"
#include "sewscreenfixture.h"
#include "support/msgboxanswers.h"
#include "support/uikit.h"
#include "uickelto2/cuisubappsewing.h"
#include "uickelto2/cuiwinsewing.h"
#include "mmu/crcptr.h"
#include "msbi/cmsgsewloadandinsertcombination.h"
#include "msbi/cmsgsewstitchsnapshot.h"
#include "msbi/csewcombinationstitches.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "msbi/imsgbus.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewmodelhistory.h"
#include "uicutil/cuimodeltext.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuiflist.h"
#include "umsi/cmsgumsdrivestate.h"

namespace uickelto2_tests {

// The full-screen pattern selection and the personal memory pages of the sewing screen, on the
// kit with the UI's pictures; the selection's catalogs have no device here, so their lists are
// empty.
class SelectionScreen : public SewScreen {
protected:
    void SetUp() override {
        SewScreen::SetUp();
        ASSERT_TRUE(showSewing());
        settle();
        sewing_ = window();
        ASSERT_NE(sewing_, nullptr);
        publish(81, false);  // single-pattern mode
    }
    // The kit settled and the invalid area drawn on the UI thread.
    void settle() { onKit_.flush(); }
    // Runs on the UI thread, then lets the kit's timers run for the ticks (50 ms each).
    void onUi(testsupport::FunctionRef work, int32_t ticks = 0) {
        onKit_.run(work);
        settle();
        onKit_.ticks(ticks);
        settle();
    }
    // A parameter's value as its owner announces it.
    void publish(uint16_t id, bool value) {
        testsupport::publishAndSettle(threads_, ui_, kit_,
                                      testsupport::announcedParameter(id, new PARI::CVariant(value), nullptr, nullptr,
                                                                      new PARI::CVariant(false)));
    }
    UIF::CUIFCardDeck* deck(const char* name) {
        auto* d = dynamic_cast<UIF::CUIFCardDeck*>(sewing_->widgetNamed(name));
        EXPECT_NE(d, nullptr) << name;
        return d;
    }
    // The card the deck shows, as the position among its cards; -1 none.
    int32_t shown(const char* name) {
        UIF::CUIFCardDeck* d = deck(name);
        if (d == nullptr || d->currentCard() == nullptr) return -1;
        for (size_t i = 0; i < d->cards().size(); ++i)
            if (d->cards()[i] == d->currentCard()) return static_cast<int32_t>(i);
        return -1;
    }
    // Opens a card of the main view deck as its buttons do, and lets the slides end.
    void open(int32_t card) {
        onUi([&] { deck("mainViewDeck")->model()->setValue(static_cast<float>(card)); }, 24);
    }
    UIF::CUIFWidget* widget(const char* name) { return sewing_->widgetNamed(name); }

    KitOnUi onKit_{threads_, ui_, kit_};
    UICKelto2::CUIWinSewing* sewing_ = nullptr;
};

// The personal program in the right-hand menu names itself under its crumbs as the other
// categories do, by its category key's help page, on its menu and on its list of stored patterns
// alike.
TEST_F(SelectionScreen, ThePersonalProgramInTheMenuNamesItselfAndItsStoredPatterns) {
    const std::string name = helpHeading("w0274");
    ASSERT_EQ(name, "Personal program");
    const auto count = [&](const std::string& text) {
        std::vector<std::string> texts;
        onUi([&] { collectShownTexts(sewing_->rootWidget(), texts); });
        return std::count(texts.begin(), texts.end(), text);
    };
    onUi([&] { sewing_->control()->stitchCategoryModel()->setValue(6); }, 24);
    ASSERT_EQ(shown("menuContentDeck"), 0);
    ASSERT_EQ(shown("menuPersonalDeck"), 0);
    EXPECT_EQ(count(name), 1);
    // The open button, on its name.
    onUi([&] { kit_.click(450 + 10 + 130, 85 + 58); }, 24);
    ASSERT_EQ(shown("menuPersonalDeck"), 1);
    EXPECT_EQ(count(name), 1);
}

// The enlarge handle's card: the single-pattern selection with the practical stitches' picture,
// its breadcrumb and the grid of the folder's patterns; the reduce button slides it out again.
TEST_F(SelectionScreen, TheEnlargedSelectionShowsTheCategoryAndGoesBackByTheReduceButton) {
    onUi([&] { sewing_->control()->stitchCategoryModel()->setValue(1); });
    open(1);
    EXPECT_EQ(shown("mainViewDeck"), 1);
    EXPECT_EQ(shown("selectionModeDeck"), 0);
    EXPECT_EQ(shown("singleCategoryDeck"), 0);
    EXPECT_EQ(shown("singleBreadcrumbDeck"), 1);
    EXPECT_EQ(shown("singleContentDeck"), 1);
    EXPECT_TRUE(matches("sew-selection-single"));

    // The category bar: the personal program has breadcrumb and content of its own (the first
    // cards; the others show the last), a category without a card shows no background and no
    // crumb icon.
    struct Case {
        float category;
        int32_t background, breadcrumb, content, crumbIcon;
    };
    for (const Case& c : {Case{6, 5, 0, 0, 5}, Case{8, 6, 1, 1, 6}, Case{7, -1, 1, 1, -1}, Case{2, 1, 1, 1, 1}}) {
        onUi([&] { sewing_->control()->stitchCategoryModel()->setValue(c.category); });
        if (sewing_->control()->stitchCategoryModel()->value() != c.category) continue;  // the control refuses
        EXPECT_EQ(shown("singleCategoryDeck"), c.background) << c.category;
        EXPECT_EQ(shown("singleBreadcrumbDeck"), c.breadcrumb) << c.category;
        EXPECT_EQ(shown("singleContentDeck"), c.content) << c.category;
        EXPECT_EQ(shown("singleCrumbIconDeck"), c.crumbIcon) << c.category;
    }

    // Leaving by the reduce button slides the card out first.
    auto* reduce = dynamic_cast<UIF::CUIFActionButton*>(widget("selectionReduceButton"));
    ASSERT_NE(reduce, nullptr);
    onUi([&] { reduce->performClickActions(); }, 4);
    EXPECT_EQ(shown("mainViewDeck"), 1);
    onUi([] {}, 12);
    EXPECT_EQ(shown("mainViewDeck"), 0);
}

// The number search: the search switch shows the digit pad, its keys type into the pattern
// number, the back-space key takes the last digit off and the confirm key hands the number over
// and goes back to the sewing card; the switch pressed again returns to the type before.
TEST_F(SelectionScreen, TheDigitPadTypesThePatternNumberAndTheConfirmKeyGoesBack) {
    onUi([&] { sewing_->control()->stitchCategoryModel()->setValue(1); });
    open(1);
    UIF::CUIFValueModel* type = sewing_->control()->patternSelectionTypeModel();
    const float before = type->value();
    onUi([&] { kit_.click(679, 36); }, 10);  // the search switch, then the pad's slide from above
    ASSERT_EQ(type->value(), 4.0f);
    EXPECT_EQ(shown("singlePatternListDeck"), 2);
    const auto number = [&] {
        const char* text = sewing_->control()->patternNumberTextModel()->text();
        return std::string(text != nullptr ? text : "");
    };
    // The pad lies at (275, 110) on the screen; a key's centre is 35, 30 into it.
    const auto key = [&](int32_t x, int32_t y) { onUi([&] { kit_.click(275 + x + 35, 110 + y + 30); }); };
    key(0, 181);   // 7
    key(140, 61);  // 3
    key(70, 241);  // 0
    EXPECT_EQ(number(), "730");
    key(140, 0);  // back-space
    EXPECT_EQ(number(), "73");
    onUi([&] { kit_.click(679, 36); });  // the switch again: the type before the search
    EXPECT_EQ(type->value(), before);
    onUi([&] { kit_.click(679, 36); }, 10);
    ASSERT_EQ(type->value(), 4.0f);
    EXPECT_EQ(number(), "");  // showing the input field cleared it
    key(0, 61);               // 1
    key(140, 241);            // confirm
    onUi([] {}, 14);
    EXPECT_EQ(shown("mainViewDeck"), 0);
}

// The practical stitches on a storage device: the grid pages in steps of 36, and touching a
// pattern selects it in the browsing catalog and goes back to the sewing card.
class SelectionWithPatterns : public SelectionScreen {
protected:
    void SetUp() override {
        devices_ = uicutil_tests::catalogtest::installManager();
        uicutil_tests::catalogtest::FakeDevice* practical = devices_->add("Practical");
        // The pattern number, the persistent object id, allowed in combinations, the name its
        // tile reads.
        using namespace uicutil_tests::catalogtest;
        for (int32_t i = 1; i <= 40; ++i) {
            const std::string name = "Stitch" + std::to_string(i);
            practical->medium->entry(
                name, {longParam(43, i), longParam(45, 100 + i), boolParam(116, true), textParam(437, name.c_str())});
        }
        SelectionScreen::SetUp();
    }
    void TearDown() override {
        SelectionScreen::TearDown();
        uicutil_tests::catalogtest::removeManager();
    }
    static constexpr int32_t kWidth = 215;  // SEW_SCALE_X, one of the history's settings
    uicutil_tests::catalogtest::FakeManager* devices_ = nullptr;
};

TEST_F(SelectionWithPatterns, TheGridPagesThePracticalStitchesAndATouchedPatternGoesBackToSewing) {
    onUi([&] { sewing_->control()->stitchCategoryModel()->setValue(1); });
    open(1);
    auto* grid = dynamic_cast<UIF::CUIFList*>(widget("singlePatternList"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->model()->maximum(), 39.0f);
    EXPECT_EQ(shown("singlePatternListDeck"), 0);
    EXPECT_EQ(grid->pageTextModel()->textProvider()->text(), std::string("1 / 2"));
    EXPECT_TRUE(matches("sew-selection-grid"));
    onUi([&] { grid->scrollForward(); });
    EXPECT_EQ(grid->firstIndex(), 36);
    EXPECT_EQ(grid->pageTextModel()->textProvider()->text(), std::string("2 / 2"));
    onUi([&] { grid->scrollBack(); });
    // The third pattern of the first row: x 65 + 140 + 35, y 64 + 11 + 5 + 40.
    onUi([&] { kit_.click(240, 120); });
    EXPECT_EQ(grid->model()->value(), 2.0f);
    onUi([] {}, 14);
    EXPECT_EQ(shown("mainViewDeck"), 0);
}

// Storing the current pattern: the save button of the personal program opens the device
// "Personal" and the store page; the confirm button stores the pattern as a new entry with its
// picture, the slot shows the done card and the page closes by itself 600 ms later.
TEST_F(SelectionWithPatterns, TheStorePageStoresTheCurrentPatternAsANewEntryWithItsPicture) {
    uicutil_tests::catalogtest::FakeDevice* personal = devices_->add("Personal");
    onUi([&] { app_->start(); });
    onUi([&] { sewing_->control()->stitchCategoryModel()->setValue(1); });
    open(1);
    onUi([&] { kit_.click(240, 120); }, 14);  // the third practical stitch becomes the current pattern
    ASSERT_EQ(shown("mainViewDeck"), 0);
    onUi([&] { sewing_->control()->stitchCategoryModel()->setValue(6); });
    open(1);
    EXPECT_TRUE(matches("sew-personal-menu"));
    onUi([&] { kit_.click(390, 213); }, 24);  // the save button of the personal program's menu, on its name
    ASSERT_EQ(shown("mainViewDeck"), 3);
    EXPECT_EQ(personal->requests, (std::vector<std::string>{"open", "open"}));
    onUi([&] { kit_.click(630, 425); }, 2);  // the confirm button
    EXPECT_EQ(personal->requests,
              (std::vector<std::string>{"open", "open", "unique", "create Pattern7", "write Pattern7"}));
    bool thumbnail = false;
    for (const auto& item : personal->medium->items)
        for (const auto& property : item.properties)
            if (item.name == "Pattern7" && property->getId() == 44) thumbnail = true;
    EXPECT_TRUE(thumbnail);  // TQX_THUMBNAIL
    EXPECT_EQ(sewing_->control()->saveStateModel()->value(), 2.0f);
    EXPECT_EQ(shown("personalSaveSlotDeck"), 2);
    onUi([] {}, 9);  // the done card clicks itself 600 ms after it showed
    EXPECT_EQ(shown("mainViewDeck"), 3);
    onUi([] {}, 14);
    EXPECT_EQ(shown("mainViewDeck"), 0);
}

// Deleting: the personal program's delete button opens Personal and the delete page; touching a
// stored pattern that carries a picture asks with a box of type 7, by the name its stitch carries,
// and deletes it once confirmed, a declined box keeps it.
TEST_F(SelectionWithPatterns, TheDeletePageDeletesAStoredPatternOnceTheBoxIsConfirmed) {
    uicutil_tests::catalogtest::FakeDevice* personal = devices_->add("Personal");
    const auto stored = [](int32_t id, const char* value) {  // a property with a stored value
        auto p = uicutil_tests::catalogtest::textParam(id, "");
        p->setTempValue(new PARI::CVariant(value));
        return p;
    };
    const auto thumbnail = [&] { return stored(PARI::TQX_THUMBNAIL, "picture"); };
    personal->medium->entry("Mine1", {thumbnail(), stored(PARI::SEW_ELEMENT_COMB_TITLE, "Scallop")})
        .entry("Mine2", {thumbnail()});
    testsupport::AnsweredBoxes boxes;
    boxes.answers = {{1, std::nullopt}, {0, std::nullopt}};  // declined, then confirmed
    UICUtil::IUIWinMsgBox::IFactory* before = UICUtil::IUIWinMsgBox::factory();
    UICUtil::IUIWinMsgBox::setFactory(&boxes);
    onUi([&] { app_->start(); });
    onUi([&] { sewing_->control()->stitchCategoryModel()->setValue(6); });
    open(1);
    onUi([&] { kit_.click(390, 260); }, 24);  // the delete button of the personal program's menu
    EXPECT_EQ(shown("mainViewDeck"), 2);
    auto* list = dynamic_cast<UIF::CUIFList*>(widget("personalDeleteList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model()->maximum(), 1.0f);
    // Each tile names its pattern as the question does: by the stitch's name, else by its file's.
    for (const auto& [index, name] : {std::pair{0, "Scallop"}, std::pair{1, "Mine2"}}) {
        std::string text;
        onUi([&, index = index] {
            text = list->model()->modelForValue(static_cast<float>(index))->textProvider()->text();
        });
        EXPECT_EQ(text, name) << index;
    }
    onUi([&] { kit_.click(117, 120); }, 2);  // the first stored pattern, declined
    onUi([&] { kit_.click(117, 120); }, 2);  // and again, confirmed
    UICUtil::IUIWinMsgBox::setFactory(before);
    EXPECT_EQ(boxes.types(), (std::vector<int32_t>{7, 7}));
    ASSERT_FALSE(boxes.requests.empty());
    EXPECT_EQ(boxes.requests[0].text, "Delete Scallop?");
    EXPECT_EQ(personal->requests.back(), "delete Mine1");
    EXPECT_EQ(std::count(personal->requests.begin(), personal->requests.end(), "delete Mine1"), 1);
    EXPECT_EQ(list->model()->maximum(), 0.0f);
    EXPECT_EQ(shown("mainViewDeck"), 2);  // open for further deletions
}

// In combination mode the load button of the personal program opens the stored combinations;
// touching one has the combination catalog read it and goes back to the sewing card.
TEST_F(SelectionWithPatterns, InCombinationModeAStoredCombinationIsLoadedFromTheListPage) {
    uicutil_tests::catalogtest::FakeDevice* combinations = devices_->add("MyCombination");
    combinations->medium->entry("Combi1").entry("Combi2");
    publish(81, true);
    onUi([&] { app_->start(); });
    onUi([&] { sewing_->control()->stitchCategoryModel()->setValue(6); });
    open(1);
    EXPECT_EQ(shown("selectionModeDeck"), 1);
    EXPECT_EQ(shown("combiContentDeck"), 0);
    onUi([&] { kit_.click(390, 255); }, 24);  // the load button of the personal program's menu
    ASSERT_EQ(shown("mainViewDeck"), 4);
    auto* list = dynamic_cast<UIF::CUIFList*>(widget("personalCombiList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model()->maximum(), 1.0f);
    onUi([&] { kit_.click(220, 120); }, 2);  // the first stored combination
    EXPECT_EQ(combinations->requests.back(), "read Combi1");
    onUi([] {}, 14);
    EXPECT_EQ(shown("mainViewDeck"), 0);
}

// Two patterns sewn in single mode: the third practical stitch with its width changed, then the
// fifth as stored. The width change requests that reach the machine are recorded.
class SelectionAfterSewing : public SelectionWithPatterns {
protected:
    struct WidthRequests : PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
        WidthRequests() { subscribe(kWidth); }
        void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& m) override {
            const PARI::CVariant* v = m.getParameter()->getValue(PARI::CParameter::TEMP, true);
            seen.push_back(v != nullptr && !v->isNull() ? v->asFloat() : -1.0f);
        }
        std::vector<float> seen;
    };

    void SetUp() override {
        SelectionWithPatterns::SetUp();
        onUi([&] { app_->start(); });
        onUi([&] {
            sewing_->control()->setMaxHistoryStitches(8);
            requests_ = new WidthRequests();
        });
        choose(240);  // Stitch3
        width(0.51f);
        sew();
        choose(380);  // Stitch5
        width(std::nullopt);
        sew();
        history_ = sewing_->control()->historyModel();
    }
    void TearDown() override {
        onUi([&] { delete requests_; });
        SelectionWithPatterns::TearDown();
    }
    // The width as its owner announces it: changed for this pattern (TEMP) or as stored.
    void width(std::optional<float> changed) {
        onUi([&] {
            auto* p = new PARI::CParameter(kWidth, new PARI::CVariant(0.35f));
            if (changed) p->setTempValue(new PARI::CVariant(*changed));
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(MMU::CRcPtrConst<PARI::CParameter>(p));
        });
    }
    // The main shaft runs and stops in position.
    void sew() {
        onUi([] { UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender().send(1); });
        onUi([] { UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender().send(0); });
    }
    // A pattern of the full-screen grid's first row, in single mode.
    void choose(int32_t x) {
        onUi([&] { sewing_->control()->stitchCategoryModel()->setValue(1); });
        open(1);
        onUi([&] { kit_.click(x, 120); }, 14);
        ASSERT_EQ(shown("mainViewDeck"), 0);
    }
    std::string caption(int32_t i) { return history_->modelForValue(static_cast<float>(i))->textProvider()->text(); }

    WidthRequests* requests_ = nullptr;
    UICSew::CUICSewModelHistory* history_ = nullptr;
};

// The history grid lists the patterns sewn, newest first; touching the older one selects it
// again and goes back to sewing, and its remembered width is asked for once, after the load, not
// when the pattern is chosen again by other means.
TEST_F(SelectionAfterSewing, TheHistoryGridListsThePatternsLastSewnAndTheOlderOneComesBackWithItsWidth) {
    onUi([&] { sewing_->control()->stitchCategoryModel()->setValue(8); });
    open(1);
    EXPECT_EQ(sewing_->control()->patternSelectionTypeModel()->value(), 7.0f);
    EXPECT_EQ(shown("singlePatternListDeck"), 5);
    auto* grid = dynamic_cast<UIF::CUIFList*>(widget("singleHistoryList"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->model(), history_);
    ASSERT_EQ(history_->maximum(), 1.0f);
    // Captioned with the names the menus show them by.
    EXPECT_EQ(caption(0), "Stitch5");
    EXPECT_EQ(caption(1), "Stitch3");
    EXPECT_EQ(history_->value(), 0.0f);
    EXPECT_TRUE(matches("sew-selection-history"));

    const uint32_t loads = UICSew::CUICSewControl::loadsSent();
    onUi([&] { kit_.click(170, 120); }, 14);  // the older one, second in the first row
    EXPECT_EQ(shown("mainViewDeck"), 0);
    EXPECT_EQ(UICSew::CUICSewControl::loadsSent(), loads + 1);
    EXPECT_EQ(sewing_->control()->categoryCatalog()->value(), 2.0f);  // Stitch3 in the practical stitches
    EXPECT_EQ(requests_->seen, std::vector<float>{0.51f});
    choose(240);  // the same pattern from the grid: nothing is applied again
    EXPECT_EQ(UICSew::CUICSewControl::loadsSent(), loads + 2);
    EXPECT_EQ(requests_->seen, std::vector<float>{0.51f});
}

// In combination mode the combination selection's history grid holds the same patterns; touching
// one inserts it into the combination with its remembered width, and the selection stays shown.
TEST_F(SelectionAfterSewing, InCombinationModeTheHistoryGridInsertsThePatternAndStaysShown) {
    testsupport::UiBusRecorder inserts({MSBI::CMsgSewLoadAndInsertCombination::TYPE});
    publish(81, true);
    onUi([&] { sewing_->control()->stitchCategoryModel()->setValue(8); });
    open(1);
    EXPECT_EQ(shown("selectionModeDeck"), 1);
    EXPECT_EQ(shown("combiContentDeck"), 1);
    EXPECT_EQ(shown("combiPatternListDeck"), 5);
    auto* grid = dynamic_cast<UIF::CUIFList*>(widget("combiHistoryList"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->model(), history_);
    ASSERT_EQ(history_->maximum(), 1.0f);
    onUi([&] { kit_.click(170, 195); }, 14);  // the older one, second in the first row
    EXPECT_EQ(inserts.count(MSBI::CMsgSewLoadAndInsertCombination::TYPE), 1u);
    EXPECT_EQ(requests_->seen, std::vector<float>{0.51f});
    EXPECT_EQ(shown("mainViewDeck"), 1);
}

// In combination mode the same card shows the combination selection with its combination bar
// over the practical stitches.
TEST_F(SelectionWithPatterns, InCombinationModeTheSelectionShowsTheCombinationBar) {
    publish(81, true);
    onUi([&] { sewing_->control()->stitchCategoryModel()->setValue(1); });
    open(1);
    EXPECT_EQ(shown("selectionModeDeck"), 1);
    EXPECT_EQ(shown("combiCategoryDeck"), 0);
    EXPECT_EQ(shown("combiContentDeck"), 1);
    auto* bar = dynamic_cast<UIF::CUIFList*>(widget("combiBarList"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->itemCount(), 7);
    // An empty combination's bar says so.
    EXPECT_EQ(shown("combiBarEmpty"), 0);
    EXPECT_TRUE(matches("sew-selection-combi"));
}

// The store page, opened by the personal program's save button on the memory "Personal" with a
// quarter of its space free: its start action begins the store, the slot shows the pattern to
// store; when the write is done the done card closes the page by itself 600 ms after it shows.
TEST_F(SelectionWithPatterns, TheStorePageShowsTheSlotAndTheDoneCardClosesItAfter600Ms) {
    devices_->add("Personal");
    // The pattern to store, the combination's current one: the zigzag as the stitch library has it,
    // one swing a pass and sewn until stopped.
    MMU::CRcPtr<MSBI::CSewCombinationStitches> stitches(new MSBI::CSewCombinationStitches());
    PARI::CRwParamSet parameters;
    parameters.addParameterObject(new PARI::CParameter(59, new PARI::CVariant(4)));
    MSBI::CSewSegmentStitches* segment = stitches->addPattern(0, 0, &parameters)->addSegment(0);
    segment->addStitch(-2500, 0, 0, 0, false, true);
    segment->addStitch(5000, 1000, 0, 0, false, true);
    segment->addStitch(-2500, 1000, 0, 0, false, true);
    onUi([&] {
        // The needle's 9 mm range under a foot as wide, which scale the drawing as at the machine.
        testsupport::publishParameter(196, new PARI::CVariant(0.0f), new PARI::CVariant(-4.5f),
                                      new PARI::CVariant(4.5f));
        testsupport::publishParameter(359, new PARI::CVariant(std::vector<double>{-4.5, 4.5}));
        testsupport::publishParameter(69, new PARI::CVariant(0));
    });
    bus_->getMsgBus()->sendMsg(new MSBI::CMsgSewStitchSnapShot(*stitches, true));
    threads_.drain();
    onUi([&] { sewing_->control()->stitchCategoryModel()->setValue(6); });
    open(1);
    onUi([&] { kit_.click(390, 213); }, 24);  // the save button of the personal program's menu
    EXPECT_EQ(shown("mainViewDeck"), 3);
    UIF::CUIFDefaultValueModel* state = sewing_->control()->saveStateModel();
    EXPECT_EQ(state->value(), 0.0f);
    EXPECT_EQ(shown("personalSaveSlotDeck"), 0);
    EXPECT_TRUE(matches("sew-personal-save"));

    onUi([&] { state->setValue(2); }, 2);
    EXPECT_EQ(shown("personalSaveSlotDeck"), 2);
    EXPECT_TRUE(matches("sew-personal-save-done"));
    onUi([] {}, 9);  // the timed click at 600 ms
    EXPECT_EQ(shown("mainViewDeck"), 3);
    onUi([] {}, 14);  // then the page's 500 ms slide-out
    EXPECT_EQ(shown("mainViewDeck"), 0);
}

// The lists of the selection and of the memory pages, each with its items; the filter row over a
// model of its own up to 3; the store slots' ready and done cards hold children without the
// container bit, as their rows clear it after the look.
TEST_F(SelectionScreen, TheListsTheFilterRowAndTheSlotsAreBuiltAsTheirRowsSay) {
    struct Grid {
        const char* name;
        int32_t items;
    };
    for (const Grid& g : {Grid{"singlePatternList", 36}, Grid{"singleFolderList", 24}, Grid{"singleAlphabetList", 27},
                          Grid{"singleBannerList", 12}, Grid{"singleHistoryList", 36}, Grid{"singlePersonalList", 24},
                          Grid{"combiPatternList", 27}, Grid{"combiFolderList", 18}, Grid{"combiBannerList", 9},
                          Grid{"combiHistoryList", 27}, Grid{"combiPersonalList", 18}, Grid{"combiBarList", 7},
                          Grid{"personalDeleteList", 24}, Grid{"personalSaveList", 17}, Grid{"personalCombiList", 8},
                          Grid{"personalCombiSaveList", 5}, Grid{"personalCombiDeleteList", 8},
                          Grid{"singleFilterRow", 4}, Grid{"combiFilterRow", 4}}) {
        auto* list = dynamic_cast<UIF::CUIFList*>(widget(g.name));
        ASSERT_NE(list, nullptr) << g.name;
        EXPECT_EQ(list->itemCount(), g.items) << g.name;
    }
    for (const char* row : {"singleFilterRow", "combiFilterRow"})
        EXPECT_EQ(static_cast<UIF::CUIFList*>(widget(row))->model()->maximum(), 3.0f) << row;
    for (const char* slots : {"personalSaveSlotDeck", "combiSaveSlotDeck"}) {
        UIF::CUIFCardDeck* d = deck(slots);
        ASSERT_EQ(d->cards().size(), 3u) << slots;
        EXPECT_EQ(d->model(), sewing_->control()->saveStateModel()) << slots;
        EXPECT_EQ(d->cards()[2]->widget()->status() & 0x8000, 0) << slots;
        EXPECT_NE(d->cards()[1]->widget()->status() & 0x8000, 0) << slots;
    }
    EXPECT_EQ(deck("personalSaveSlotDeck")->cards()[0]->widget()->status() & 0x8000, 0);
}

// The delete page, opened by the personal program's delete button on the memory "Personal" with a
// quarter of its space free, lists the memory's patterns with their delete badges.
TEST_F(SelectionWithPatterns, TheDeletePageListsThePersonalMemoryWithItsFreeSpace) {
    devices_->add("Personal");
    onUi([&] { sewing_->control()->stitchCategoryModel()->setValue(6); });
    open(1);
    onUi([&] { kit_.click(390, 283); }, 24);  // the delete button of the personal program's menu
    EXPECT_EQ(shown("mainViewDeck"), 2);
    auto* list = dynamic_cast<UIF::CUIFList*>(widget("personalDeleteList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->itemCount(), 24);
    EXPECT_TRUE(matches("sew-personal-delete"));
}

}  // namespace uickelto2_tests
