// The embroidery screen's tree as the builder makes it from its rows: the design browser, the
// design edit screen and the status bar, their decks and navigation.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ebyscreenfixture.h"
#include "uiceby/cuicebycontrol.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uicutil/cuistoragedevicecatalog.h"
#include "uif/cuiffader.h"
#include "uif/cuiflist.h"

namespace uickelto2_tests {

namespace {

constexpr int32_t kThreadTension = 131;  // EBY_THREAD_TENSION
constexpr int32_t kFeedDogIsUp = 55;     // TQX_FEED_DOG_IS_UP

}  // namespace

// Rows of the design browser, the edit screen and one status bar copy, found by name and
// compared with the card tables: kind, geometry, look, help id, card value and status 0x8000.
TEST_F(EbyScreen, TheCardsAndAStatusBarHoldTheRowsOfTheirTables) {
    using W = UIF::CUIFWidget;
    expectRows({
        {"designBrowserCard", W::kPanel, 0, 0, 800, 480, "aspect_PANELMAINMENUHOMEEMBROIDERYFOLDERBIG", nullptr, true,
         0},
        {"folderCrumbHolder", W::kPanel, 132, 14, 60, 43, "aspect_noFrame", nullptr, true, 0},
        {"folderKindDeck", W::kCardDeck, 0, 0, 60, 43, "aspect_noFrame", nullptr, true, 0},
        {"crumbMotifs", W::kPanel, 0, 0, 60, 43, "aspect_BUTTONPANELBREADCRUMBFOLLOW", nullptr, false, 0},
        {"crumbPersonalDesigns", W::kPanel, 0, 0, 60, 43, "aspect_BUTTONPANELBREADCRUMBFOLLOW_4", nullptr, false, 3},
        {"crumbOtherFolder", W::kPanel, 0, 0, 60, 43, "aspect_BUTTONPANELBREADCRUMBFOLLOW_5", "w0116", false, 0},
        {"previousPage", W::kActionButton, 35, 397, 85, 60, "aspect_BUTTONPANELPAGINGPREV", nullptr, false, 0},
        {"designList", W::kList, 40, 85, 650, 267, "aspect_plain", "w4724", true, 0},
        // The source keys hold their names along their feet.
        {"machineSource", W::kActionButton, 0, 0, 65, 60, "aspect_BUTTONPANELSOURCEMACHINE", "w0102", true, 0},
        {"usbSource", W::kActionButton, 65, 0, 65, 60, "aspect_BUTTONPANELSOURCEUSB", "w4501", true, 0},
        {"search", W::kActionButton, 633, 4, 83, 65, "aspect_BUTTONPANELSEARCH", "w0119", false, 0},
        {"browserMenu", W::kPanel, 716, 0, 84, 480, "aspect_ICONMAINMENUEMBROIDERY", nullptr, true, 0},
        {"pageText", W::kPanel, 335, 410, 68, 32, "aspect_captionRgb255_255_255_2", nullptr, false, 0},
        {"cornerButton", W::kActionButton, 5, 0, 76, 72, "aspect_noFrameNormalPressed", "w0266", false, 0},
        {"diskSpaceBar", W::kBarGraph, 6, 7, 98, 28, "aspect_textPercent", nullptr, false, 0},
        {"depthDeck", W::kCardDeck, 187, 14, 60, 43, "aspect_noFrame", nullptr, true, 0},
        {"folderName", W::kValueButton, 134, 6, 112, 60, "aspect_noFrameNormalPressed", nullptr, false, 0},
        {"sourceToggleDeck", W::kCardDeck, 76, 4, 60, 60, "aspect_noFrame", nullptr, true, 0},
        {"designEditCard", W::kPanel, 0, 0, 800, 480, "aspect_noFrame", nullptr, true, 6},
        {"editDeck", W::kCardDeck, 0, 0, 800, 480, "aspect_noFrame", nullptr, true, 0},
        {"editViewSizeDeck", W::kCardDeck, 0, 0, 716, 480, "aspect_noFrame", nullptr, true, 0},
        {"editNormalView", W::kPanel, 0, 0, 716, 480, "aspect_PANELMAINMENUHOMEEMBROIDERYEDITSMALL", nullptr, true, 0},
        {"normalStatusHolder", W::kPanel, 0, 0, 80, 480, "aspect_noFrame", nullptr, true, 0},
        {"normalDesignView", W::kActionButton, 226, 19, 365, 442, "aspect_captionRgb0_0_0_4", nullptr, false, 0},
        {"normalZoomIn", W::kActionButton, 65, 0, 65, 70, "aspect_BUTTONSAAMAGNIFICATIONZOOMIN", "w4856", false, 0},
        {"enlargedDesignView", W::kActionButton, 161, 19, 432, 442, "aspect_captionRgb0_0_0_4", nullptr, false, 0},
        {"enlargedZoomIn", W::kValueButton, 65, 0, 65, 60, "aspect_BUTTONSAAMAGNIFICATIONEMBROIDERYZOOMIN", "w4856",
         false, 0},
        {"editZoomOutDeck", W::kCardDeck, 0, 0, 65, 60, "aspect_noFrame", nullptr, true, 0},
        {"editReturnButton", W::kActionButton, 0, 0, 65, 60, "aspect_BUTTONSAAMAGNIFICATIONEMBROIDERYZOOMOUT", "w4857",
         false, 0},
        {"editOverview", W::kActionButton, 23, 25, 127, 235, "aspect_noFrameNormalPressed", nullptr, false, 0},
        {"enlargedStatusHolder", W::kPanel, -80, 0, 80, 480, "aspect_noFrame", nullptr, true, 0},
        {"editMenu", W::kPanel, 716, 0, 84, 480, "aspect_ICONMAINMENUEMBROIDERY_5", nullptr, true, 0},
        {"designStackList", W::kList, 595, 100, 110, 290, "aspect_noFrame", nullptr, true, 0},
        {"editToolsButton", W::kActionButton, 525, 25, 70, 71, "aspect_BUTTONIDIALOGSAA", "w4860", false, 0},
        // What the status bar's warning marks mean, between it and the design.
        {"editAlerts", W::kPanel, 88, 114, 134, 160, "aspect_noFrame", "alert_mark", true, 0},
        // One status bar copy.
        {"normalStatusBar", W::kPanel, 0, 0, 80, 480, "aspect_PANELSTATUSBARBACKGROUND", nullptr, true, 0},
        {"normalThreadTension", W::kActionButton, 3, 7, 70, 66, "aspect_captionRgb150_150_150", "w0230", true, 0},
        {"normalThreadTensionIcons", W::kCardDeck, 11, 28, 50, 30, "aspect_noFrame", nullptr, true, 0},
        {"normalNeedle", W::kActionButton, 3, 74, 77, 66, "aspect_plain_2", "w4910", true, 0},
        {"normalPresserFoot", W::kActionButton, 3, 140, 77, 66, "aspect_ICONSTATUSBARPRESSERFOOT", "w0236", true, 0},
        {"normalHoop", W::kActionButton, 3, 206, 70, 66, "aspect_ICONSTATUSBARHOOP", "w0143", true, 0},
        {"normalHoopName", W::kCardDeck, 0, 0, 70, 66, "aspect_noFrameNormalPressed", nullptr, false, 0},
        {"normalFeedDog", W::kActionButton, 3, 337, 77, 66, "aspect_ICONSTATUSBARFEEDDOGALTERNATE", "w4934", false, 0},
        {"normalStitchPlate", W::kActionButton, 3, 272, 77, 66, "aspect_noFrameNormalPressed", "w4911", true, 0},
        {"normalStitchPlateDeck", W::kCardDeck, 0, 0, 77, 66, "aspect_noFrame", nullptr, true, 0},
        {"normalBobbin", W::kActionButton, 3, 404, 70, 66, "aspect_ICONSTATUSBARBOBBIN", "w5047", true, 0},
        {"normalBobbinWarning", W::kCardDeck, 23, 19, 42, 40, "aspect_noFrame", nullptr, true, 0},
        {"normalBobbinBlink", W::kCardDeck, 0, 0, 42, 40, "aspect_noFrame", nullptr, true, 0},
    });
    // The list items and the deck cards.
    EXPECT_EQ(dynamic_cast<UIF::CUIFList*>(named("designList"))->itemCount(), 10);
    EXPECT_EQ(dynamic_cast<UIF::CUIFList*>(named("designStackList"))->itemCount(), 5);
    for (auto [name, cards] : {std::pair{"folderKindDeck", 5},
                               {"depthDeck", 3},
                               {"sourceToggleDeck", 2},
                               {"editDeck", 2},
                               {"editViewSizeDeck", 2},
                               {"editZoomOutDeck", 2},
                               {"normalThreadTensionIcons", 10},
                               {"normalHoopName", 6},
                               {"normalStitchPlateDeck", 5},
                               {"normalBobbinWarning", 2},
                               {"normalBobbinBlink", 2}})
        EXPECT_EQ(deck(name)->cards().size(), static_cast<size_t>(cards)) << name;
    // The status bar's buttons in attach order: each later one in front of the earlier.
    std::vector<std::string> order;
    for (peg::PegThing* t = named("normalStatusBar")->firstChild(); t != nullptr; t = t->nextSibling())
        for (const char* n : {"ThreadTension", "Needle", "PresserFoot", "Hoop", "FeedDog", "StitchPlate", "Bobbin"})
            if (t == named(std::string("normal") + n)) order.push_back(n);
    EXPECT_EQ(order, (std::vector<std::string>{"Bobbin", "StitchPlate", "FeedDog", "Hoop", "PresserFoot", "Needle",
                                               "ThreadTension"}));
    // Twenty copies in the end; these are the six side cards' and the edit view's two.
    for (const char* copy : {"side1", "side2", "side3", "side4", "side5", "side6", "normal", "enlarged"})
        EXPECT_NE(named(std::string(copy) + "StatusBar"), nullptr) << copy;
}

// The status bar's decks: the thread-tension icon at the tension's default, minimum and
// maximum, the hoop's name by the hoop model, and its buttons selecting the main deck's cards
// at the deck's minimum + k.
TEST_F(EbyScreen, TheStatusBarDecksFollowTheirModelsAndItsButtonsSelectMainDeckCards) {
    showView(6);
    ASSERT_EQ(shownCard("workDeck"), named("designEditCard"));
    struct Tension {
        float value;
        int32_t card;
    };
    for (const Tension& t : {Tension{0.5f, 5}, Tension{0.0f, 0}, Tension{1.0f, 9}, Tension{0.75f, 7}}) {
        announce(kThreadTension, 0.5f, 0.0f, 1.0f, t.value);
        EXPECT_EQ(shownIndex("normalThreadTensionIcons"), t.card) << t.value;
        EXPECT_EQ(shownIndex("side2ThreadTensionIcons"), t.card) << t.value;  // each copy has its own model
    }
    // By position (mode 0), on the hoop model: hoop index 3 shows the fourth card, "Branno", the
    // hoop the hoop card ticks. Selecting a hoop needs the hoop data of the running machine; the
    // card's place and look are checked here.
    UIF::CUIFValueModel* hoop = deck("normalHoopName")->model();
    EXPECT_EQ(hoop, UICEby::CUICEbyModelHoop::getInstance());
    EXPECT_TRUE(hasLook(deck("normalHoopName")->cards()[3]->widget(), "aspect_textBranno"));
    EXPECT_EQ(shownIndex("normalHoopName"), static_cast<int32_t>(hoop->value() - hoop->minimum()));

    auto* main = dynamic_cast<UIF::CUIFFader::CModel*>(deck("mainDeck")->model());
    ASSERT_NE(main, nullptr);
    const float minimum = main->minimum();
    struct Button {
        const char* name;
        int32_t card;
    };
    for (const Button& b : {Button{"normalThreadTension", 2}, Button{"normalNeedle", 3}, Button{"normalPresserFoot", 6},
                            Button{"normalHoop", 1}, Button{"normalFeedDog", 4}, Button{"normalStitchPlate", 3},
                            Button{"normalBobbin", 5}}) {
        onUi([&] {
            main->registerExitFader(nullptr);
            main->setValue(minimum);
        });
        ASSERT_EQ(shownCard("mainDeck"), named("workCard"));
        onUi([&] { named(b.name)->performClickActions(); });
        EXPECT_EQ(main->value(), minimum + static_cast<float>(b.card)) << b.name;
        EXPECT_EQ(shownIndex("mainDeck"), b.card) << b.name;
    }
}

// The feed dog's name stands on the bar, under the key's icon and inside the key, since the key
// holds no child: it shows exactly while the key does, before the feed dog is announced and
// after, raised or lowered.
TEST_F(EbyScreen, TheFeedDogsNameShowsUnderItsIconExactlyWhileItsKeyDoes) {
    showView(6);
    UIF::CUIFWidget* key = named("normalFeedDog");
    UIF::CUIFWidget* name = named("normalFeedDogName");
    ASSERT_NE(key, nullptr);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->isVisible(), key->isVisible()) << "not announced";
    for (float up : {1.0f, 0.0f}) {
        announce(kFeedDogIsUp, 1.0f, 0.0f, 1.0f, up);
        EXPECT_TRUE(key->isVisible()) << up;
        EXPECT_TRUE(name->isVisible()) << up;
    }
    const peg::PegRectangle k = key->realRect();
    const peg::PegRectangle n = name->realRect();
    EXPECT_TRUE(k.contains(n)) << n.left << "," << n.top << " " << n.right << "," << n.bottom;
    EXPECT_GE(n.top, k.top + 50);  // under the icon, which ends 13 pixels above the key's foot
}

// The design browser's decks by value: the folder kind deck shows its generic crumb, the last
// card, while no folder of the list is open.
TEST_F(EbyScreen, TheDesignBrowsersDecksPickTheirCardsByValue) {
    showView(0);
    ASSERT_EQ(shownCard("workDeck"), named("designBrowserCard"));
    EXPECT_EQ(deck("folderKindDeck")->model()->minimum(), -1);
    EXPECT_EQ(shownCard("folderKindDeck"), named("crumbOtherFolder"));
    // The page buttons page the list by its ten tiles; with nothing to page they hide.
    EXPECT_FALSE(named("previousPage")->isVisible());
    EXPECT_FALSE(named("nextPage")->isVisible());
}

// Each source button's model is the catalogue's device-state model of the name the control
// opens that device by, so that the button shows the source the catalogue holds pressed: a
// model is active only while the catalogue holds the very pointer it was made for.
TEST_F(EbyScreen, TheSourceButtonsFollowTheDevicesTheControlOpens) {
    using Control = UICEby::CUICEbyControl;
    UICUtil::CUIStorageDeviceCatalog* catalog = window()->getStorageDeviceCatalog();
    ASSERT_NE(catalog, nullptr);
    const std::pair<const char*, const char*> cases[] = {
        {"machineSource", Control::kUserDesigns},  {"numberMachineSource", Control::kUserDesigns},
        {"saveMachineSource", Control::kMyDesign}, {"usbSource", Control::kPcCard},
        {"numberUsbSource", Control::kPcCard},     {"saveUsbSource", Control::kPcCard}};
    for (const auto& [button, device] : cases) {
        ASSERT_NE(named(button), nullptr) << button;
        EXPECT_EQ(named(button)->presentationModel(), catalog->deviceStateModel(device)) << button;
    }
}

// The edit screen's size deck: the zoom-in button of the normal view sets the size model to 1,
// which changes the card only after the status bar holder's 500 ms exit slide (its exponential
// curve ends short of the end point after 10 steps, which one more tick reaches); the
// enlarged view opens at zoom 1 with its return button, which goes back to normal size.
TEST_F(EbyScreen, TheEditViewGrowsAfterItsStatusBarSlidesOutAndTheReturnButtonShrinksIt) {
    showView(6);
    ASSERT_EQ(shownCard("workDeck"), named("designEditCard"));
    ASSERT_EQ(shownCard("editDeck"), named("editView"));
    ASSERT_EQ(shownCard("editViewSizeDeck"), named("editNormalView"));
    UIF::CUIFValueModel* size = deck("editViewSizeDeck")->model();
    onUi([&] { named("normalZoomIn")->performClickActions(); });
    onUi([&] { kit_.ticks(9); });
    EXPECT_EQ(size->value(), 0);
    EXPECT_EQ(shownCard("editViewSizeDeck"), named("editNormalView"));
    onUi([&] { kit_.ticks(2); });
    EXPECT_EQ(size->value(), 1);
    EXPECT_EQ(shownCard("editViewSizeDeck"), named("editEnlargedView"));
    // The enlarged design view copied the size's value into the zoom.
    EXPECT_EQ(deck("editZoomOutDeck")->model()->value(), 1);
    EXPECT_EQ(shownCard("editZoomOutDeck")->firstChild(), named("editReturnButton"));
    onUi([&] { named("editReturnButton")->performClickActions(); });
    onUi([&] { kit_.ticks(11); });
    EXPECT_EQ(size->value(), 0);
    EXPECT_EQ(deck("editZoomOutDeck")->model()->value(), 0);
    EXPECT_EQ(shownCard("editViewSizeDeck"), named("editNormalView"));
    // The edit tools button selects the edit deck's card 1, the edit tools.
    onUi([&] { named("editToolsButton")->performClickActions(); });
    EXPECT_EQ(deck("editDeck")->model()->value(), deck("editDeck")->model()->minimum() + 1);
    EXPECT_EQ(shownCard("editDeck"), named("editToolsCard"));
}

// The menu columns' colour items write 30, the edit screen's file item 31, into the work deck's
// model (the control's view) before anything else runs.
TEST_F(EbyScreen, TheMenuItemsWriteTheirViewsIntoTheWorkDecksModel) {
    // The child of the named widget with the help id.
    const auto item = [&](const char* parent, const char* help) -> UIF::CUIFWidget* {
        for (peg::PegThing* t = named(parent)->firstChild(); t != nullptr; t = t->nextSibling()) {
            auto* w = dynamic_cast<UIF::CUIFWidget*>(t);
            if (w != nullptr && w->helpId() != nullptr && std::string(w->helpId()) == help) return w;
        }
        return nullptr;
    };
    struct Case {
        int32_t view;
        const char* menu;
        const char* help;
        float written;
    };
    for (const Case& c :
         {Case{0, "browserMenu", "w0402", 30}, Case{6, "editMenu", "w0402", 30}, Case{6, "editMenu", "w4971", 31}}) {
        showView(c.view);
        UIF::CUIFWidget* button = item(c.menu, c.help);
        ASSERT_NE(button, nullptr) << c.menu << " " << c.help;
        float written = -1;
        onUi([&] {
            button->performClickActions();
            written = app_->embroideryApp()->getControl()->value();
        });
        EXPECT_EQ(written, c.written) << c.menu << " " << c.help;
    }
}

// Leaving the run mode during the 500 ms slide of a breadcrumb: the tree goes with its faders,
// and the kit's timer runs on without reaching them.
TEST_F(EbyScreen, LeavingDuringABreadcrumbsSlideStopsIt) {
    showView(0);
    UIF::CUIFWidget* crumb = shownCard("folderKindDeck");
    ASSERT_NE(crumb, nullptr);
    const peg::PegPoint home = crumb->position();
    onUi([&] { kit_.ticks(3); });  // part of the way in from 64 pixels to the left
    EXPECT_LT(crumb->realRect().left, named("folderCrumbHolder")->realRect().left + home.x);
    ASSERT_TRUE(enter(0, 0));
    EXPECT_EQ(window()->rootWidget(), nullptr);
    onUi([&] { kit_.ticks(20); });
}

}  // namespace uickelto2_tests
