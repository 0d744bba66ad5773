#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cmdi/cmdiregistration.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "ebyi/cmsgebyhoopstatus.h"
#include "hgd/choop.h"
#include "kici/cmsgkickeystatechanged.h"
#include "msbi/imsgbus.h"
#include "msbi/cmsgsrcresponse.h"
#include "support/msgboxanswers.h"
#include "pari/pariregistration.h"
#include "peg/pegrecords.h"
#include "peg/pegscreen.h"
#include "pla/czipfilehandler.h"
#include "servicefixture.h"
#include "support/storedzip.h"
#include "support/tempdir.h"
#include "support/textstore.h"
#include "support/tracecapture.h"
#include "tcsi/itracecontrolmgr.h"
#include "tcsi/itracecontroller.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uicutil/cuimanualincrementencoder.h"
#include "uicutil/cuimodelfilecontainer.h"
#include "uicutil/cuitracelog.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifbargraph.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuiflist.h"
#include "uif/cuifvaluebutton.h"
#include "uif/iuifbitmapprovider.h"

namespace uickelto2_tests {

namespace {

// A trace control whose log holds the records given.
struct ServiceLog : TCSI::ITraceController, TCSI::ITraceControlMgr {
    void reportAssertion(uint32_t, const char*, int32_t) override {}
    void getLogSnapshot(std::vector<TCSI::CTraceLogEntry>& entries) override {
        ++snapshots;
        entries = records;
    }
    TCSI::ITraceController* getTraceController() override { return this; }
    std::vector<TCSI::CTraceLogEntry> records;
    int snapshots = 0;
};

// The item buttons of a list in the order they were added (the newest child comes first).
std::vector<UIF::CUIFWidget*> listItemsOf(UIF::CUIFWidget* list) {
    std::vector<UIF::CUIFWidget*> items;
    for (peg::PegThing* c = list->firstChild(); c != nullptr; c = c->nextSibling())
        if (auto* w = dynamic_cast<UIF::CUIFActionButton*>(c)) items.insert(items.begin(), w);
    return items;
}

}  // namespace

// "7 Embroidery": its buttons ask for the embroidery sub-modes, "b" and "k" open the section's
// own cards, whose ESC leads back to the menu.
TEST_F(ServiceScreen, TheEmbroideryMenusButtonsAskForTheirSubModesOrOpenItsCards) {
    ASSERT_TRUE(show(2, 1));
    click(150, 318);  // "7"
    ASSERT_EQ(shownCard("menuDeck"), window()->widgetNamed("embroideryMenu"));
    ASSERT_EQ(shownCard("embroideryDeck"), window()->widgetNamed("embroideryMenuCard"));
    EXPECT_TRUE(matches("service-embroidery"));
    struct Case {
        const char* button;
        int32_t subMode;   // asked for; -1: none
        const char* card;  // of the section that opens
    };
    ServiceRequests requests;
    for (const Case& c :
         {Case{"embroideryA", 55, nullptr}, Case{"embroideryC", 122, nullptr}, Case{"embroideryD", 123, nullptr},
          Case{"embroideryE", 124, nullptr}, Case{"embroideryF", 125, nullptr}, Case{"embroideryG", 126, nullptr},
          Case{"embroideryH", 127, nullptr}, Case{"embroideryI", 131, nullptr}, Case{"embroideryJ", 132, nullptr},
          Case{"embroideryL", 136, nullptr}, Case{"embroideryM", 135, nullptr}, Case{"embroideryN", 134, nullptr},
          Case{"embroideryO", 133, nullptr}, Case{"embroideryB", -1, "moduleInfo"},
          Case{"embroideryK", -1, "hoopRecognition"}}) {
        const size_t before = requests.subModes().size();
        clickOn(c.button);
        if (c.card == nullptr) {
            ASSERT_EQ(requests.subModes().size(), before + 1) << c.button;
            EXPECT_EQ(requests.subModes().back(), c.subMode) << c.button;
            continue;
        }
        EXPECT_EQ(requests.subModes().size(), before) << c.button;
        EXPECT_EQ(shownCard("embroideryDeck"), window()->widgetNamed(c.card)) << c.button;
        click(733, 438);  // the card's ESC
        EXPECT_EQ(shownCard("embroideryDeck"), window()->widgetNamed("embroideryMenuCard")) << c.button;
        EXPECT_EQ(requests.subModes().back(), 1) << c.button;  // the menu asks for idle again
    }
    click(733, 438);
    EXPECT_EQ(shownCard("menuDeck"), window()->widgetNamed("mainMenu"));
}

// The hoop list shows only while a hoop is attached (the hoop model is selected while none is);
// its green item is the selected hoop's.
TEST_F(ServiceScreen, TheHoopRecognitionListFollowsTheHoopModel) {
    ASSERT_TRUE(show(2, 1));
    UICEby::CUICEbyModelHoop* hoop = window()->hoopModel();
    ASSERT_NE(hoop, nullptr);
    openMenu(1);
    clickOn("embroideryK");
    ASSERT_EQ(shownCard("embroideryDeck"), window()->widgetNamed("hoopRecognition"));
    // No hoop: its card is empty, so the deck shows nothing.
    EXPECT_EQ(shownCard("hoopDeck"), nullptr);
    EXPECT_EQ(dynamic_cast<UIF::CUIFList*>(window()->widgetNamed("hoopList"))->model(), hoop);
    testsupport::TextStore hoops{testsupport::TextStore::kAuthored};
    HGD::CHoop::setPersistenceForTest(&hoops);
    onUi([&] { hoop->handleHoopStatus(EBYI::CMsgEBYHoopStatus(13, 1, 100, 100, true, true)); });
    ASSERT_EQ(shownCard("hoopDeck"), window()->widgetNamed("hoopListCard"));
    const std::vector<UIF::CUIFWidget*> items = listItemsOf(window()->widgetNamed("hoopList"));
    ASSERT_EQ(items.size(), 6u);
    for (int32_t selected : {2, 5, 0}) {
        onUi([&] { hoop->setValue(static_cast<float>(selected)); });
        for (int32_t i = 0; i < 6; ++i)
            EXPECT_EQ(items[static_cast<size_t>(i)]->presentationModel()->isActive(), i == selected) << selected;
    }
    EXPECT_TRUE(matches("service-hoops"));
    HGD::CHoop::setPersistenceForTest(nullptr);
}

// The two paged cards: the page buttons step one page and are enabled only where they can.
TEST_F(ServiceScreen, TheModuleAndVersionPagesStepWithinTheirTwoPages) {
    ASSERT_TRUE(show(2, 1));
    // The values the pages show.
    for (const auto& [id, text] : std::vector<std::pair<int32_t, const char*>>{
             {449, "EMB 2.1"}, {177, "03152024"}, {454, "4.20"}, {455, "1.07"}, {445, "DQP 3.2"}, {507, "D 12"}})
        publish(id, new PARI::CVariant(text));
    publish(457, new PARI::CVariant(static_cast<int32_t>(65536)));
    publish(456, new PARI::CVariant(static_cast<int32_t>(16384)));
    struct Case {
        int32_t menuCard;
        const char* opener;
        const char* deck;
        const char* back;
        const char* forward;
        const char* reference;  // of the first page
    };
    for (const Case& c :
         {Case{1, "embroideryB", "moduleInfoDeck", "moduleInfoBack", "moduleInfoForward", "service-module-info"},
          Case{5, "serviceInfoB", "versionsDeck", "versionsBack", "versionsForward", "service-versions"}}) {
        openMenu(c.menuCard);
        clickOn(c.opener);
        UIF::CUIFCardDeck* pages = deck(c.deck);
        ASSERT_NE(pages, nullptr) << c.deck;
        ASSERT_EQ(pages->currentCard()->widget(), pages->cards()[0]->widget()) << c.deck;
        EXPECT_TRUE(matches(c.reference)) << c.reference;
        const auto enabled = [&](const char* name) {
            return window()->widgetNamed(name)->presentationModel()->isEnabled();
        };
        EXPECT_FALSE(enabled(c.back)) << c.deck;
        EXPECT_TRUE(enabled(c.forward)) << c.deck;
        for (int32_t i = 0; i < 2; ++i) clickOn(c.forward);
        EXPECT_EQ(pages->currentCard()->widget(), pages->cards()[1]->widget()) << c.deck;
        EXPECT_TRUE(enabled(c.back)) << c.deck;
        EXPECT_FALSE(enabled(c.forward)) << c.deck;
        // The page is kept between visits; the card's ESC leads back to its menu.
        click(733, 438);
        clickOn(c.opener);
        EXPECT_EQ(pages->currentCard()->widget(), pages->cards()[1]->widget()) << c.deck;
        for (int32_t i = 0; i < 2; ++i) clickOn(c.back);
        EXPECT_EQ(pages->currentCard()->widget(), pages->cards()[0]->widget()) << c.deck;
        click(733, 438);
    }
}

// "1 Service Info": the menu's buttons open the cards of its deck, "f" asks for the service
// check; every card's ESC leads back to the menu, the menu's own to the main menu.
TEST_F(ServiceScreen, TheServiceInfoMenuOpensItsCardsAndTheirEscapeLeadsBack) {
    ASSERT_TRUE(show(2, 1));
    click(150, 121);  // "1"
    ASSERT_EQ(shownCard("serviceInfoDeck"), window()->widgetNamed("serviceInfoMenuCard"));
    EXPECT_EQ(deck("serviceInfoDeck")->model()->maximum(), deck("serviceInfoDeck")->model()->minimum() + 9);
    EXPECT_TRUE(matches("service-info"));
    struct Case {
        const char* button;
        const char* card;
    };
    ServiceRequests requests;
    for (const Case& c :
         {Case{"serviceInfoA", "informationCard"}, Case{"serviceInfoB", "versionsCard"},
          Case{"serviceInfoC", "operationTimesCard"}, Case{"serviceInfoD", "stitchCounterCard"},
          Case{"serviceInfoE", "dqpFootCard"}, Case{"serviceInfoG", "settingsCard"},
          Case{"serviceInfoH", "customerCard"}, Case{"serviceInfoI", "dealerCard"}, Case{"serviceInfoJ", "logCard"}}) {
        press(c.button);
        EXPECT_EQ(shownCard("serviceInfoDeck"), window()->widgetNamed(c.card)) << c.button;
        click(733, 438);
        EXPECT_EQ(shownCard("serviceInfoDeck"), window()->widgetNamed("serviceInfoMenuCard")) << c.button;
    }
    // Only the settings card asks for idle when it shows.
    EXPECT_EQ(requests.subModes(), std::vector<int32_t>{1});
    // The third row's blank buttons do nothing.
    for (int32_t x : {99, 249, 399, 549, 699}) click(x, 334);
    EXPECT_EQ(shownCard("serviceInfoDeck"), window()->widgetNamed("serviceInfoMenuCard"));
    clickOn("serviceInfoF");
    EXPECT_EQ(requests.subModes(), (std::vector<int32_t>{1, 24}));
    click(733, 438);
    EXPECT_EQ(shownCard("menuDeck"), window()->widgetNamed("mainMenu"));
}

// The settings card asks for the save and load sub-modes, and for idle each time it shows.
TEST_F(ServiceScreen, TheSettingsCardAsksForTheSaveAndLoadSubModes) {
    ASSERT_TRUE(show(2, 1));
    openMenu(5);
    ServiceRequests requests;
    clickOn("serviceInfoG");
    clickOn("saveSettings");
    clickOn("loadSettings");
    EXPECT_EQ(requests.subModes(), (std::vector<int32_t>{1, 20, 21}));
    // Back from a test card of its own the card shows again and asks for idle once more.
    subMode(20);
    subMode(1);
    EXPECT_EQ(shownCard("settingsDeck"), window()->widgetNamed("settingsPage"));
    EXPECT_EQ(requests.subModes().back(), 1);
    EXPECT_EQ(requests.subModes().size(), 4u);
}

// The log card takes a snapshot each time it shows and its rows follow it; the write button
// takes one of its own while the snapshot is empty.
TEST_F(ServiceScreen, TheLogCardShowsTheSnapshotTakenWhenItShowedLast) {
    ServiceLog log;
    TCSI::ITraceControlMgr::setInstance(&log);
    ASSERT_TRUE(show(2, 1));
    openMenu(5);
    UICUtil::CUITraceLog* model = window()->traceLogModel();
    press("serviceInfoJ");
    ASSERT_EQ(shownCard("serviceInfoDeck"), window()->widgetNamed("logCard"));
    EXPECT_EQ(log.snapshots, 1);
    const std::vector<UIF::CUIFWidget*> rows = listItemsOf(window()->widgetNamed("logList"));
    ASSERT_EQ(rows.size(), 6u);
    for (UIF::CUIFWidget* row : rows) EXPECT_FALSE(row->isVisible());
    EXPECT_FALSE(window()->widgetNamed("logUp")->presentationModel()->isVisible());
    EXPECT_FALSE(window()->widgetNamed("logDown")->presentationModel()->isVisible());
    clickOn("logWrite");
    EXPECT_EQ(log.snapshots, 2);
    // Records logged while the card shows appear when it shows again.
    log.records = {
        {"MAC", 2, "broken", "MACThread", 0}, {"UIC", 3, "warned", "WinThread", 0}, {"UIC", 4, "fine", "WinThread", 0}};
    click(733, 438);
    press("serviceInfoJ");
    EXPECT_EQ(log.snapshots, 3);
    EXPECT_EQ(model->recordCount(), 3u);
    int32_t shown = 0;
    for (UIF::CUIFWidget* row : rows) shown += row->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(rows[0]->presentationModel()->isSelected());  // the error: red
    EXPECT_TRUE(rows[1]->presentationModel()->isActive());    // the warning: orange
    EXPECT_TRUE(matches("service-log"));
    clickOn("logWrite");  // a snapshot exists: none taken
    EXPECT_EQ(log.snapshots, 3);
    TCSI::ITraceControlMgr::setInstance(nullptr);
}

// The fields edit their own parameters; the customer's never touch the dealer's.
TEST_F(ServiceScreen, TheDealerAndCustomerFieldsShowAndEditTheirOwnParameters) {
    ASSERT_TRUE(show(2, 1));
    const char* const names[] = {"Anna", "Dealer", "0123 456", "0170 789"};
    for (int32_t i = 0; i < 4; ++i) {
        publish(284 + i, new PARI::CVariant(names[i]));
        publish(486 + i, new PARI::CVariant(""));
    }
    openMenu(5);
    clickOn("serviceInfoI");
    EXPECT_TRUE(matches("service-dealer"));
    struct Case {
        const char* field;
        int32_t parameter;
    };
    for (const Case& c :
         {Case{"dealer1", 284}, Case{"dealer2", 285}, Case{"dealer3", 286}, Case{"dealer4", 287},
          Case{"customer1", 486}, Case{"customer2", 487}, Case{"customer3", 488}, Case{"customer4", 489}}) {
        EXPECT_EQ(window()->widgetNamed(c.field)->presentationModel(), window()->parameterAdapter(c.parameter))
            << c.field;
    }
}

// The reset-language button starts its two scripts in their order: the language first, then
// the request to store the settings.
TEST_F(ServiceScreen, TheResetLanguageButtonSetsTheLanguageAndThenSavesTheSettings) {
    CMDI::registerCreators();
    PARI::registerCreators();
    ASSERT_TRUE(show(2, 1));
    publish(138, new PARI::CVariant("English"));
    ParameterRequests& requests = parameterRequests({138});
    openMenu(5);
    clickOn("serviceInfoH");
    ASSERT_EQ(shownCard("serviceInfoDeck"), window()->widgetNamed("customerCard"));
    testsupport::TraceCapture trace;
    ASSERT_TRUE(shows("resetLanguage"));
    // A script executer runs on the thread that makes it: the click lands on the UI thread.
    const peg::PegRectangle r = window()->widgetNamed("resetLanguage")->realRect();
    click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    for (int32_t i = 0; i < 20 && requests.seen.size() < 2; ++i) {
        ticks(1);
    }
    ASSERT_EQ(requests.seen.size(), 2u) << trace.text();
    EXPECT_EQ(requests.seen[0], "change 138 'Undefined'");
    EXPECT_EQ(requests.seen[1], "save");
    // The line that says what the button does is the button's own: a touch on it resets too.
    click((r.left + r.right) / 2, r.bottom - 12);
    for (int32_t i = 0; i < 20 && requests.seen.size() < 4; ++i) {
        ticks(1);
    }
    ASSERT_EQ(requests.seen.size(), 4u) << trace.text();
    EXPECT_EQ(requests.seen[2], "change 138 'Undefined'");
    EXPECT_EQ(requests.seen[3], "save");
}

// The cards that start their test when they show send one start each time they come on view;
// the others send nothing until their start button is pressed.
TEST_F(ServiceScreen, TheStartOnShowCardsSendOneStartEachTimeTheyShow) {
    ASSERT_TRUE(show(2, 1));
    struct Case {
        int32_t subMode;
        size_t starts;  // on each showing
    };
    ServiceRequests requests;
    for (const Case& c :
         {Case{82, 1}, Case{40, 1}, Case{41, 1}, Case{47, 1}, Case{48, 1}, Case{78, 0}, Case{55, 0}, Case{51, 0}}) {
        for (int32_t showing = 1; showing <= 2; ++showing) {
            const size_t before = requests.commands().size();
            subMode(c.subMode);
            ASSERT_NE(shownCard("testDeck"), nullptr) << c.subMode;
            EXPECT_EQ(requests.commands().size(), before + c.starts) << c.subMode << " showing " << showing;
            if (c.starts > 0) {
                EXPECT_EQ(requests.commands().back(), 0) << c.subMode;  // eStart
            }
            subMode(1);
        }
    }
}

// A start button on the start/stop model: a click starts the test, the next stops it; while it
// runs the ESC on the cancel model hides and the start button shows its active aspect.
TEST_F(ServiceScreen, AStartButtonStartsAndStopsItsTestAndTheEscapeHidesWhileItRuns) {
    ASSERT_TRUE(show(2, 78));
    ASSERT_EQ(titleOf(shownCard("testDeck")), "5e Motoric");
    EXPECT_TRUE(matches("service-motoric"));
    ServiceRequests requests;
    clickOn("pinningStartStop");
    EXPECT_EQ(requests.commands(), std::vector<int32_t>{0});
    EXPECT_TRUE(shows("pinningEsc"));
    bus_->getMsgBus()->sendMsg(new MSBI::CMsgSrcResponse(1));  // running
    threads_.drain();
    flush();
    EXPECT_FALSE(shows("pinningEsc"));
    EXPECT_TRUE(window()->widgetNamed("pinningStartStop")->presentationModel()->isActive());
    clickOn("pinningStartStop");
    EXPECT_EQ(requests.commands(), (std::vector<int32_t>{0, 2}));  // the wrap to 0 stops it
}

// The main crank's signals follow their own parameters only.
TEST_F(ServiceScreen, TheMainCrankSignalsFollowTheirOwnParameters) {
    ASSERT_TRUE(show(2, 51));
    ASSERT_EQ(titleOf(shownCard("testDeck")), "4h Signals / Sensors");
    for (int32_t id = 146; id <= 150; ++id) publish(id, new PARI::CVariant(id == 147 || id == 150));
    publish(151, new PARI::CVariant(12.5f));
    for (int32_t i = 1; i <= 5; ++i) {
        const std::string name = "crankSignal" + std::to_string(i);
        EXPECT_EQ(window()->widgetNamed(name.c_str())->presentationModel()->isActive(), i == 2 || i == 5) << name;
    }
    EXPECT_TRUE(matches("service-main-crank"));
}

// The buttonhole calibration: the script on each showing, OK confirms, marks done and stores,
// ESC cancels and clears the temporary layer; the status deck follows the test's state.
TEST_F(ServiceScreen, TheButtonholeCalibrationMarksAndStoresOnOkAndClearsOnEscape) {
    ASSERT_TRUE(show(2, 93));
    ASSERT_EQ(titleOf(shownCard("testDeck")), "6c Adjustments");
    publish(268, new PARI::CVariant(static_cast<int32_t>(41)));
    publish(269, new PARI::CVariant(static_cast<int32_t>(38)));
    publish(189, new PARI::CVariant(true));
    publish(190, new PARI::CVariant(false));
    EXPECT_TRUE(window()->widgetNamed("buttonholeSignalA")->presentationModel()->isActive());
    EXPECT_FALSE(window()->widgetNamed("buttonholeSignalB")->presentationModel()->isActive());
    ParameterRequests& requests = parameterRequests({264});
    clickOn("buttonholeOk");
    EXPECT_EQ(requests.seen, (std::vector<std::string>{"change 264 1", "save"}));
    requests.seen.clear();
    clickOn("buttonholeEsc");
    EXPECT_EQ(requests.seen, std::vector<std::string>{"clear 2"});
    struct Case {
        uint32_t response;
        int32_t card;
        bool escape;
    };
    UIF::CUIFCardDeck* status = deck("buttonholeStatusDeck");
    for (const Case& c : {Case{1, 1, false}, Case{2, 2, false}, Case{3, 3, true}, Case{4, 4, true}}) {
        bus_->getMsgBus()->sendMsg(new MSBI::CMsgSrcResponse(c.response));
        threads_.drain();
        flush();
        ASSERT_NE(status->currentCard(), nullptr) << c.response;
        EXPECT_EQ(status->currentCard()->widget(), status->cards()[static_cast<size_t>(c.card)]->widget())
            << c.response;
        EXPECT_EQ(shows("buttonholeEsc"), c.escape) << c.response;
        EXPECT_EQ(window()->widgetNamed("buttonholeStartStop")->presentationModel()->isActive(), !c.escape)
            << c.response;
    }
    EXPECT_TRUE(matches("service-buttonhole"));
}

// The brightness: minus and plus step without wrapping, default resets, the knob is bound while
// the card shows.
TEST_F(ServiceScreen, TheBrightnessButtonsStepWithinTheParametersRange) {
    ASSERT_TRUE(show(2, 28));
    ASSERT_EQ(titleOf(shownCard("testDeck")), "2b Display");
    auto* minus = dynamic_cast<UIF::CUIFValueButton*>(window()->widgetNamed("brightnessMinus"));
    auto* plus = dynamic_cast<UIF::CUIFValueButton*>(window()->widgetNamed("brightnessPlus"));
    auto* reset = dynamic_cast<UIF::CUIFValueButton*>(window()->widgetNamed("brightnessDefault"));
    ASSERT_TRUE(minus && plus && reset);
    EXPECT_EQ(minus->valueModel(), plus->valueModel());
    EXPECT_TRUE(matches("service-brightness"));
    ParameterRequests& requests = parameterRequests({75});
    UIF::CUIFValueModel* brightness = minus->valueModel();
    publish(75, new PARI::CVariant(static_cast<int32_t>(1)));
    const float maximum = brightness->maximum();
    publish(75, new PARI::CVariant(static_cast<int32_t>(maximum)));
    ASSERT_EQ(brightness->value(), maximum);
    clickOn("brightnessPlus");  // at the maximum: no wrap to the minimum
    clickOn("brightnessMinus");
    EXPECT_EQ(requests.seen, std::vector<std::string>{"change 75 " + std::to_string(static_cast<int>(maximum) - 1)});
}

// The key lamps with the working folder's key map: each names its key; the three functions that
// no key of the machine serves read "OFF", the others show their key's picture and turn green
// while that key is held, and only that lamp does.
TEST_F(ServiceScreen, TheKeyLampsNameTheirKeysAndTurnGreenWhileTheKeyIsHeld) {
    installKeyMap(TQX_APPDATA_DIR "/KeyCodeMap1.xml");
    ASSERT_TRUE(show(2, 39));
    ASSERT_EQ(titleOf(shownCard("testDeck")), "4b Buttons");
    const auto lamp = [&](const char* name) { return window()->widgetNamed(name)->presentationModel(); };
    for (const char* unserved : {"key6", "key7", "key44"}) EXPECT_FALSE(lamp(unserved)->isEnabled()) << unserved;
    EXPECT_TRUE(matches("service-buttons"));
    const struct {
        int32_t key;
        const char* lamp;
    } served[] = {{1, "key30"}, {7, "key47"}, {9, "key48"}, {0, "key2"}, {10, "key16"}, {6, "key13"}, {3, "key35"}};
    const auto press = [&](int32_t key, bool pressed) {
        onUi([&] { KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender().send(key, pressed); });
    };
    for (const auto& c : served) {
        SCOPED_TRACE(c.lamp);
        EXPECT_TRUE(lamp(c.lamp)->isEnabled());
        press(c.key, true);
        for (const auto& other : served) EXPECT_EQ(lamp(other.lamp)->isActive(), other.lamp == c.lamp) << other.lamp;
        if (c.key == 0) {
            EXPECT_TRUE(matches("service-buttons-reverse"));
        }
        press(c.key, false);
        EXPECT_FALSE(lamp(c.lamp)->isActive());
    }
    EXPECT_TRUE(matches("service-buttons"));
}

// A held key's lamp, with a key for each of the ten functions: its picture, its "ON" and its name
// each stand at least 4 pixels clear of the others, and the picture and the "ON" keep off the
// oval's line. The name is the black ink the two pictures leave inside the oval; a lamp whose
// picture leaves its name no room (start/stop) carries none while it shows the picture.
TEST_F(ServiceScreen, AHeldKeysLampKeepsItsPictureItsOnAndItsNameApart) {
    const int32_t functions[] = {6, 7, 30, 13, 47, 48, 35, 2, 16, 44};
    std::string map = "<root><VFM::CKeyCodeMap ID=\"1\" VERSION=\"0\"><Entries>";
    for (int32_t function : functions)
        map +=
            "<Element v=\"KeyCodeMapEntry\"><Priority>0</Priority><ActivationOnPressed>1</ActivationOnPressed>"
            "<KeyCode><e>" +
            std::to_string(100 + function) + "</e></KeyCode><VirtualFunctionCode>" + std::to_string(function) +
            "</VirtualFunctionCode><XOR_Functions></XOR_Functions></Element>";
    map += "</Entries></VFM::CKeyCodeMap></root>";
    testsupport::TempDir dir;
    dir.write("keys.xml", map);
    installKeyMap(dir.file("keys.xml").c_str());
    ASSERT_TRUE(show(2, 39));
    using Ink = std::vector<peg::PegPoint>;
    // The drawn pixels of a look's picture placed in the lamp.
    const auto inkOf = [](UIF::CUIFBitmapDescriptor* d, const peg::PegRectangle& lamp) {
        Ink ink;
        if (!d || !d->provider()) return ink;
        const peg::PegRectangle room = d->alignment().room(lamp);
        const peg::PegBitmap* b = d->provider()->pegBitmapFor(room.width(), room.height());
        if (!b) return ink;
        const peg::PegRectangle at = d->alignment().place(lamp, b->width, b->height, nullptr);
        for (int32_t y = 0; y < b->height; ++y)
            for (int32_t x = 0; x < b->width; ++x)
                if (const peg::PegPoint p = peg::PegPoint::of(at.left + x, at.top + y);
                    !b->keyedAt(x, y) && lamp.contains(p))
                    ink.push_back(p);
        return ink;
    };
    // The pixels clear between two inks (the nearest pair, in rows or columns).
    const auto gap = [](const Ink& a, const Ink& b) {
        int32_t best = 1000;
        for (const peg::PegPoint& p : a)
            for (const peg::PegPoint& q : b)
                best = std::min(best, std::max(std::abs(p.x - q.x), std::abs(p.y - q.y)) - 1);
        return best;
    };
    // Whether a pixel's centre lies inside the lamp's oval shrunk by the margin.
    const auto inOval = [](const peg::PegRectangle& lamp, const peg::PegPoint& p, double margin) {
        const double a = lamp.width() / 2.0 - margin, b = lamp.height() / 2.0 - margin;
        const double dx = (p.x + 0.5 - lamp.left - lamp.width() / 2.0) / a;
        const double dy = (p.y + 0.5 - lamp.top - lamp.height() / 2.0) / b;
        return dx * dx + dy * dy < 1.0;
    };
    const peg::PegScreen& screen = kit_.screen();
    for (int32_t function : functions) {
        const std::string name = "key" + std::to_string(function);
        UIF::CUIFWidget* lamp = window()->widgetNamed(name.c_str());
        ASSERT_NE(lamp, nullptr) << name;
        onUi([&] { KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender().send(100 + function, true); });
        ASSERT_TRUE(lamp->presentationModel()->isActive()) << name;
        const peg::PegRectangle r = lamp->realRect();
        UIF::CUIFVisualAspect* held = lamp->findVisualAspect(2);
        ASSERT_NE(held, nullptr) << name;
        const Ink picture = inkOf(held->bitmapIfAny(), r), on = inkOf(held->iconIfAny(), r);
        ASSERT_FALSE(picture.empty()) << name;
        ASSERT_FALSE(on.empty()) << name;
        Ink text;
        for (int32_t y = r.top; y <= r.bottom; ++y)
            for (int32_t x = r.left; x <= r.right; ++x) {
                const peg::PegPoint p = peg::PegPoint::of(x, y);
                const auto drawnBy = [&](const Ink& ink) {
                    return std::any_of(ink.begin(), ink.end(),
                                       [&](const peg::PegPoint& q) { return q.x == p.x && q.y == p.y; });
                };
                if (inOval(r, p, 2.0) && (screen.frameBuffer()[y * screen.stride() + x] & 0xFFFFFFu) == 0 &&
                    !drawnBy(picture) && !drawnBy(on))
                    text.push_back(p);
            }
        EXPECT_EQ(!text.empty(), held->textIfAny() != nullptr) << name;
        EXPECT_GE(gap(picture, on), 4) << name << ": the picture and the ON";
        EXPECT_GE(gap(picture, text), 4) << name << ": the picture and the name";
        EXPECT_GE(gap(on, text), 4) << name << ": the ON and the name";
        for (const Ink* ink : {&picture, &on})
            for (const peg::PegPoint& p : *ink) {
                EXPECT_TRUE(inOval(r, p, 3.0)) << name << ": " << p.x - r.left << "," << p.y - r.top << " on the line";
                if (!inOval(r, p, 3.0)) break;
            }
        onUi([&] { KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender().send(100 + function, false); });
    }
}

// The knobs' bars say which knob they are and show how far it turned, in degrees of its 160; each
// showing starts them at 0 again.
TEST_F(ServiceScreen, TheKnobBarsShowTheTurnOfTheirKnobAndStartAt0OnEachShowing) {
    ASSERT_TRUE(show(2, 1));
    UICUtil::CUIManualIncrementEncoder* knob1 = app_->encoder1();
    UICUtil::CUIManualIncrementEncoder* knob2 = app_->encoder2();
    ASSERT_TRUE(knob1 && knob2);
    subMode(38);
    ASSERT_EQ(titleOf(shownCard("testDeck")), "4a Signals");
    EXPECT_TRUE(matches("service-knobs"));
    onUi([&] { knob1->top()->increment(0.75f); });
    onUi([&] { knob2->top()->increment(0.25f); });
    auto* bar = dynamic_cast<UIF::CUIFBarGraph*>(window()->widgetNamed("knob1Bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->model()->value(), 0.75f);
    EXPECT_TRUE(matches("service-knobs-turned"));
    subMode(1);
    subMode(38);
    EXPECT_EQ(bar->model()->value(), 0.0f);
    EXPECT_TRUE(matches("service-knobs"));
    subMode(41);
    ASSERT_EQ(titleOf(shownCard("testDeck")), "4d Foot Control");
    EXPECT_EQ(window()->widgetNamed("footPosition")->presentationModel(), window()->footControlPositionModel());
}

// The knobs while their cards show: each signals bar is on top of its knob's stack, full past
// its end and back at once; the brightness card binds knob 1 to the parameter; leaving a card
// gives the knobs back.
TEST_F(ServiceScreen, TheKnobsDriveTheirCardsBarsOnlyWhileTheCardsShow) {
    ASSERT_TRUE(show(2, 1));
    UICUtil::CUIManualIncrementEncoder* knob1 = app_->encoder1();
    UICUtil::CUIManualIncrementEncoder* knob2 = app_->encoder2();
    ASSERT_TRUE(knob1 && knob2);
    const size_t depth1 = knob1->stackSize();
    const size_t depth2 = knob2->stackSize();
    subMode(38);
    ASSERT_EQ(knob1->stackSize(), depth1 + 1);
    ASSERT_EQ(knob2->stackSize(), depth2 + 1);
    auto* bar = dynamic_cast<UIF::CUIFBarGraph*>(window()->widgetNamed("knob1Bar"));
    onUi([&] { knob1->top()->increment(5.0f); });
    EXPECT_EQ(bar->model()->value(), 1.0f);
    onUi([&] { knob1->top()->increment(-0.25f); });
    EXPECT_FLOAT_EQ(bar->model()->value(), 0.75f);
    onUi([&] { knob2->top()->increment(-5.0f); });
    EXPECT_EQ(dynamic_cast<UIF::CUIFBarGraph*>(window()->widgetNamed("knob2Bar"))->model()->value(), 0.0f);
    subMode(28);
    EXPECT_EQ(knob1->stackSize(), depth1 + 1);
    EXPECT_NE(dynamic_cast<UICUtil::CUIManualIncrementEncoder::CActionIncrementParam*>(knob1->top()), nullptr);
    EXPECT_EQ(knob2->stackSize(), depth2);
    subMode(1);
    EXPECT_EQ(knob1->stackSize(), depth1);
}

// The speaker card: start switches to the stop card, stop and leaving switch back.
TEST_F(ServiceScreen, TheSpeakerCardTogglesBetweenStartAndStopAndStartsAtStartAgain) {
    ASSERT_TRUE(show(2, 32));
    ASSERT_EQ(titleOf(shownCard("testDeck")), "4i Speaker");
    EXPECT_EQ(shownCard("speakerDeck"), window()->widgetNamed("speakerStart")->parent());
    clickOn("speakerStart");
    EXPECT_EQ(shownCard("speakerDeck"), window()->widgetNamed("speakerStop")->parent());
    EXPECT_TRUE(matches("service-speaker"));
    clickOn("speakerStop");
    EXPECT_EQ(shownCard("speakerDeck"), window()->widgetNamed("speakerStart")->parent());
    clickOn("speakerStart");
    subMode(1);
    subMode(32);
    EXPECT_EQ(shownCard("speakerDeck"), window()->widgetNamed("speakerStart")->parent());
}

// The thread sensors' signals: green with "ON" while set; the measured value only changes its
// caption.
TEST_F(ServiceScreen, TheLowerBobbinSignalsTurnGreenWhileSet) {
    ASSERT_TRUE(show(2, 47));
    ASSERT_EQ(titleOf(shownCard("testDeck")), "3c Lower Bobbin");
    publish(143, new PARI::CVariant(false));
    publish(144, new PARI::CVariant(true));
    publish(80, new PARI::CVariant(false));
    publish(175, new PARI::CVariant(3.0f));
    EXPECT_FALSE(window()->widgetNamed("lowerSignalA")->presentationModel()->isActive());
    EXPECT_TRUE(window()->widgetNamed("lowerSignalB")->presentationModel()->isActive());
    EXPECT_TRUE(matches("service-lower-bobbin"));
}

// The test cards that draw what no other card draws, each on its sub-mode with its parameters
// announced.
TEST_F(ServiceScreen, TheTestCardsDrawTheirScreens) {
    ASSERT_TRUE(show(2, 1));
    publish(152, new PARI::CVariant(61.5f));
    publish(158, new PARI::CVariant(static_cast<int32_t>(840)));
    publish(156, new PARI::CVariant(static_cast<int32_t>(40)));
    publish(141, new PARI::CVariant(static_cast<int32_t>(-1)));
    publish(142, new PARI::CVariant(true));
    struct Case {
        int32_t subMode;
        const char* title;  // "" for the test pictures without one
        const char* reference;
    };
    for (const Case& c :
         {Case{82, "6m Start/Stop Unit", "service-start-stop-unit"}, Case{27, "2a Display", "service-touch"},
          Case{30, "", "service-dark"}, Case{29, "", "service-bright"}, Case{40, "4c Start-Stop Unit", "service-ssu"},
          Case{41, "4d Foot Control", "service-foot-control"}, Case{48, "4f Upper Thread", "service-upper-thread"},
          Case{53, "4j USB Host Interface", "service-usb-host"}}) {
        subMode(c.subMode);
        ASSERT_NE(shownCard("testDeck"), nullptr) << c.subMode;
        EXPECT_EQ(titleOf(shownCard("testDeck")), c.title) << c.subMode;
        EXPECT_TRUE(matches(c.reference)) << c.reference;
        subMode(1);
    }
}

// The pictures whose getters key red out show the face they stand on around them, never a square
// of their own ground: the "g" tile's disk, the display card's knob and the signals card's knobs.
TEST_F(ServiceScreen, PicturesKeyedRedShowTheFaceAroundThem) {
    ASSERT_TRUE(show(2, 1));
    // White pixels inside the rectangle, clear of a raised frame's light edge.
    const auto whites = [&](const peg::PegRectangle& r) {
        int32_t n = 0;
        const uint32_t* pixels = kit_.screen().frameBuffer();
        for (int32_t y = r.top + 4; y <= r.bottom - 4; ++y)
            for (int32_t x = r.left + 4; x <= r.right - 4; ++x)
                n += (pixels[y * kit_.screen().stride() + x] & 0xFFFFFFu) == 0xFFFFFFu ? 1 : 0;
        return n;
    };
    click(150, 121);  // "1"
    EXPECT_EQ(whites(window()->widgetNamed("serviceInfoG")->realRect()), 0) << "the \"g\" tile";
    click(733, 438);
    subMode(28);
    ASSERT_EQ(titleOf(shownCard("testDeck")), "2b Display");
    EXPECT_EQ(whites(window()->widgetNamed("brightnessKnob")->realRect()), 0) << "the display card's knob";
    subMode(38);
    ASSERT_EQ(titleOf(shownCard("testDeck")), "4a Signals");
    for (const peg::PegRectangle& knob :
         {peg::PegRectangle::sized(113, 125, 80, 66), peg::PegRectangle::sized(580, 176, 80, 72)}) {
        peg::PegRectangle at = knob;
        const peg::PegRectangle card = shownCard("testDeck")->realRect();
        at.left += card.left, at.right += card.left, at.top += card.top, at.bottom += card.top;
        EXPECT_EQ(whites(at), 0) << "the knob at " << knob.left << ", " << knob.top;
    }
}

// The service information cards that draw what no other card draws, with their parameters
// announced.
TEST_F(ServiceScreen, TheServiceInfoCardsDrawTheirScreens) {
    ASSERT_TRUE(show(2, 1));
    publish(138, new PARI::CVariant("English"));
    publish(453, new PARI::CVariant("03152024"));
    for (int32_t i = 0; i < 4; ++i) publish(486 + i, new PARI::CVariant(i == 0 ? "Carla" : ""));
    for (int32_t i = 0; i < 10; ++i) publish(458 + i, new PARI::CVariant(i == 2 ? "new belt" : ""));
    openMenu(5);
    struct Case {
        const char* button;
        const char* reference;
        int32_t pages;  // the forward steps taken first
    };
    for (const Case& c :
         {Case{"serviceInfoG", "service-settings", 0}, Case{"serviceInfoH", "service-customer", 0},
          Case{"serviceInfoA", "service-information", 0}, Case{"serviceInfoB", "service-tech-info", 1}}) {
        press(c.button);
        for (int32_t i = 0; i < c.pages; ++i) clickOn("versionsForward");
        EXPECT_TRUE(matches(c.reference)) << c.reference;
        click(733, 438);
    }
}

// The service screens over a working folder of their own, whose script archive holds two waiting
// scripts.
class ServiceFiles : public ServiceScreen {
protected:
    void SetUp() override {
        ServiceScreen::SetUp();
        CMDI::registerCreators();
        const std::string waits =
            "<root><CCmdComposite><Commands><Element v=\"CCmdWait\"><TimeoutMs>1000</TimeoutMs>"
            "</Element></Commands></CCmdComposite></root>";
        dir_.write("AppData/servicescripts.zip", testsupport::storedZip({{"a.xml", waits}, {"b.xml", waits}}));
        ASSERT_EQ(FSAI::IAbstractFactory::getInstance(), nullptr);
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
        zip_ = std::make_unique<PLA::CZIPFileHandler>();
    }
    void TearDown() override {
        threads_.advance(200);  // the scripts still running end
        ServiceScreen::TearDown();
        zip_.reset();
        FSAI::IAbstractFactory::deleteInstance();
    }
    // A tap on the UI thread, where a script's executer is made.
    void tap(UIF::CUIFWidget* widget) {
        const peg::PegRectangle r = widget->realRect();
        click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    testsupport::TempDir dir_;
    std::unique_ptr<PLA::CZIPFileHandler> zip_;
};

// The service scripts: a tap runs the row's script at once and its row turns green; another row
// is refused while it runs; a second tap on the running row stops it.
TEST_F(ServiceFiles, TheServiceScriptsListRunsOneScriptAtATime) {
    welcome("DEBUG");
    ASSERT_TRUE(show(2, 1));
    openMenu(6);
    ASSERT_EQ(shownCard("menuDeck"), window()->widgetNamed("serviceScriptsMenu"));
    const std::vector<UIF::CUIFWidget*> rows = listItemsOf(window()->widgetNamed("serviceScriptsList"));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[1]->isVisible());
    EXPECT_FALSE(rows[2]->isVisible());
    tap(rows[0]);
    EXPECT_TRUE(rows[0]->presentationModel()->isSelected());  // running: the green aspect
    EXPECT_TRUE(matches("service-scripts"));
    tap(rows[1]);
    EXPECT_FALSE(rows[1]->presentationModel()->isSelected());
    EXPECT_TRUE(rows[0]->presentationModel()->isSelected());
    // The window's own list of the standard scripts knows nothing of it.
    EXPECT_FALSE(window()->serviceScriptsModel()->startStopModel()->isActive());
    tap(rows[0]);  // asks it to stop
    threads_.advance(20);
    flush();
    EXPECT_FALSE(rows[0]->presentationModel()->isSelected());
}

// The standard scripts: a tap selects the row's script and shows its card, whose start/stop
// button starts and stops it; ESC leads back to the list, which the menu shows again next time.
TEST_F(ServiceFiles, TheStandardScriptsCardShowsTheSelectedScriptAndStartsAndStopsIt) {
    ASSERT_TRUE(show(2, 1));
    click(150, 416);  // the plain button under "1"
    ASSERT_EQ(shownCard("standardScriptsDeck"), window()->widgetNamed("standardScriptsList"));
    const std::vector<UIF::CUIFWidget*> rows = listItemsOf(window()->widgetNamed("standardList"));
    tap(rows[1]);
    ASSERT_EQ(shownCard("standardScriptsDeck"), window()->widgetNamed("standardScriptCard"));
    EXPECT_EQ(window()->serviceScriptsModel()->selectedName(), "b.xml");
    EXPECT_TRUE(shows("selectedScript"));
    UIF::CUIFValueModel* startStop = window()->serviceScriptsModel()->startStopModel();
    EXPECT_FALSE(startStop->isActive());
    tap(window()->widgetNamed("scriptStartStop"));
    EXPECT_TRUE(startStop->isActive());
    EXPECT_EQ(startStop->value(), 1.0f);
    tap(window()->widgetNamed("scriptStartStop"));  // wraps to 0: asks it to stop
    threads_.advance(20);
    flush();
    EXPECT_FALSE(startStop->isActive());
    clickOn("standardScriptEsc");
    EXPECT_EQ(shownCard("standardScriptsDeck"), window()->widgetNamed("standardScriptsList"));
}

// The dealer's read-file button: without the file a message names it and no field changes; of a
// file of five lines the first four fill the four fields.
TEST_F(ServiceFiles, TheDealerFileFillsTheFourDealerFields) {
    testsupport::AnsweredBoxes boxes;
    UICUtil::IUIWinMsgBox::IFactory* kept = UICUtil::IUIWinMsgBox::factory();
    UICUtil::IUIWinMsgBox::setFactory(&boxes);
    ASSERT_TRUE(show(2, 1));
    ParameterRequests& requests = parameterRequests({284, 285, 286, 287});
    openMenu(5);
    press("serviceInfoI");
    ASSERT_EQ(shownCard("serviceInfoDeck"), window()->widgetNamed("dealerCard"));
    clickOn("dealerFromFile");
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].text, "File dealerdata.txt not found!");
    EXPECT_TRUE(requests.seen.empty());
    dir_.write("AppData/PC_CARD/dealerdata.txt", "Anna\nDealer\n0123 456\n0170 789\nfifth\n");
    clickOn("dealerFromFile");
    EXPECT_EQ(requests.seen, (std::vector<std::string>{"change 284 'Anna'", "change 285 'Dealer'",
                                                       "change 286 '0123 456'", "change 287 '0170 789'"}));
    EXPECT_EQ(boxes.requests.size(), 1u);
    UICUtil::IUIWinMsgBox::setFactory(kept);
}

}  // namespace uickelto2_tests
