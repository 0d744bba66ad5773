/*
 * Opens the welcome, violated-conditions and exceptions windows on a kit, without the main
 * application, and checks the cards, help pages and log records they show. Widgets, models and
 * receivers are made, changed and deleted inside onUi; onKit_ then settles, ticks or clicks before
 * the result is read. What is shown is found through the widget tree: a window's root has a card
 * deck as first child, and the widget of its current card may hold a further deck that steps with
 * time. Messages sent by a window are read after threads_.drain().
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/cmsgccvconditionitemviolated.h"
#include "cmdi/cmdiregistration.h"
#include "kitonui.h"
#include "shownnames.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/pariregistration.h"
#include "peg/pegthing.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "support/uikit.h"
#include "tcsi/ctracelogentry.h"
#include "tcsi/itracecontrolmgr.h"
#include "tcsi/itracecontroller.h"
#include "uicutil/cuimodelexceptions.h"
#include "uicutil/cuimodelviolatedconditions.h"
#include "uickelto2/cuiwinexceptions.h"
#include "uickelto2/cuiwinviolatedconditions.h"
#include "uickelto2/cuiwinwelcome.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvaluemodel.h"

namespace uickelto2_tests {

using UICKelto2::CUIWinWelcome;
using UIF::CUIFCardDeck;

// The card deck that is the thing's first child.
CUIFCardDeck* firstDeck(peg::PegThing* thing) { return dynamic_cast<CUIFCardDeck*>(thing->firstChild()); }

// The widget of the deck's shown card.
UIF::CUIFWidget* shown(CUIFCardDeck* deck) {
    // Null stands for a deck that shows nothing, which some tests expect. Check for it before
    // passing the result to firstDeck, which dereferences its argument.
    return deck->currentCard() != nullptr ? deck->currentCard()->widget() : nullptr;
}

// Records what the debug sequence sends: the new texts for 259 in order of arrival, and the number
// of save requests. Make it before the window acts and delete it on the UI thread.
struct WelcomeTextChanges : PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                            PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver {
    std::vector<std::string> texts;
    int saves = 0;
    WelcomeTextChanges() { CMsgPARChangeParameterReceiver::subscribe(259); }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& m) override {
        std::string text;
        // toString puts the text in quotes, so an empty text is recorded as two quote characters
        // and not as an empty string.
        m.getParameter()->getValue(PARI::CParameter::TEMP, true)->toString(text);
        texts.push_back(text);
    }
    void onMsgPARSaveParameterSettings(const PARI::CMsgPARSaveParameterSettings&) override { ++saves; }
};

// Gives each test a UI thread, a kit and message delivery, but no application; a test makes its
// window itself and deletes it before it ends.
class SmallWindows : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        // The debug sequence switches debug mode off with a script.
        static const bool registered = [] {
            // SetUp runs for each test, but the static's initialiser runs once per process, so the
            // creators are registered a single time. The returned true only gives the static
            // something to hold.
            CMDI::registerCreators();
            PARI::registerCreators();
            return true;
        }();
        (void)registered;
        // Delivery is running before the UI thread is fetched, so that messages sent from there
        // find it working.
        MSGI::IMsgChannel::startDelivery();
        ui_ = threads_.thread("UI", 21);
    }

    // The violated-conditions window over its own model, with the items listed in order; each
    // item: its number and whether it asks for a confirmation.
    struct Conditions {
        UICUtil::CUIModelViolatedConditions* model = nullptr;
        UICKelto2::CUIWinViolatedConditions* window = nullptr;
    };
    // Announces the state of each item in one UI step and reports the violations in a second one,
    // so an item's confirmation flag is out before the item is listed. The caller must hand the
    // result to closeConditions.
    Conditions openConditions(std::initializer_list<std::pair<int32_t, bool>> items) {
        Conditions c;
        onUi([&] {
            c.model = new UICUtil::CUIModelViolatedConditions(nullptr);
            ASSERT_TRUE(c.model->create());
            // The window is made before the messages are sent, so that it is there to open when
            // the first item is listed.
            c.window = new UICKelto2::CUIWinViolatedConditions(c.model);
            for (const auto& [item, confirm] : items)
                CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender().send(item, false,
                                                                                                      confirm);
        });
        onUi([&] {
            for (const auto& item : items)
                CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedSender().send(item.first);
        });
        onKit_.settle();
        return c;
    }
    // The window goes first because it was built over the model. The model is not deleted but
    // released through its value model base.
    void closeConditions(const Conditions& c) {
        onUi([&] {
            delete c.window;
            static_cast<UIF::CUIFValueModel*>(c.model)->release();
        });
    }

    // Declared before onKit_, which is constructed with it, and therefore also destroyed after it.
    testsupport::UiKit kit_;
    KitOnUi onKit_{threads_, ui_, kit_};
};

TEST_F(SmallWindows, TheWelcomeWindowShowsTheCardOfItsStatusAndOpensOnce) {
    CUIWinWelcome* made = nullptr;
    onUi([&] {
        made = new CUIWinWelcome();
        made->setAppStatus(1);
        made->open(&kit_.manager());
        // The second open must change nothing; the missing sibling of the root below shows that no
        // second tree was added.
        made->open(&kit_.manager());
    });
    CUIWinWelcome& window = *made;
    onKit_.settle();
    ASSERT_TRUE(window.isOpen());
    UIF::CUIFPanel* root = window.rootWidget();
    EXPECT_EQ(root->parent(), &kit_.manager());
    EXPECT_EQ(root->nextSibling(), nullptr);
    CUIFCardDeck* status = firstDeck(root);
    ASSERT_NE(status, nullptr);
    // The blank card draws nothing, so the deck shows none; the orange debug card shows.
    onUi([&] { window.setAppStatus(3); });
    onKit_.settle();
    EXPECT_EQ(shown(status), nullptr);
    onUi([&] { window.setWelcomeText("DEBUG"); });
    onKit_.settle();
    ASSERT_NE(shown(status), nullptr);
    // The text alone moves the window from status 3 to the card with value 4, with no call to
    // setAppStatus.
    EXPECT_EQ(shown(status)->value(), 4);
    onUi([&] { window.close(); });
    EXPECT_FALSE(window.isOpen());
    // A closed window can be opened again and then has a root widget once more.
    onUi([&] { window.open(&kit_.manager()); });
    EXPECT_NE(window.rootWidget(), nullptr);
    onUi([&] { delete made; });
}

TEST_F(SmallWindows, TheDebugSequenceStepsEvery60TicksAndSwitchesDebugModeOff) {
    WelcomeTextChanges* changes = nullptr;
    // Subscribed before the window exists, so that the first text it sends is caught.
    onUi([&] { changes = new WelcomeTextChanges(); });
    CUIWinWelcome* made = nullptr;
    onUi([&] {
        made = new CUIWinWelcome();
        made->open(&kit_.manager());
        made->setWelcomeText("DEBUG");
    });
    CUIWinWelcome& window = *made;
    onKit_.settle();
    EXPECT_EQ(window.appStatus(), 4);
    // Two decks deep: the root's deck shows the debug card, and that card's first child is the
    // deck of the sequence.
    CUIFCardDeck* debug = firstDeck(shown(firstDeck(window.rootWidget())));
    ASSERT_NE(debug, nullptr);
    EXPECT_EQ(debug->model()->value(), 0);
    // Tests the edge of the step: after 59 ticks the sequence is still on card 0, and the 60th
    // tick moves it to card 1.
    onKit_.ticks(59);
    EXPECT_EQ(debug->model()->value(), 0);
    onKit_.ticks(1);
    EXPECT_EQ(debug->model()->value(), 1);
    threads_.drain();
    // The step to card 1 sends one empty text and one save request, which together switch debug
    // mode off for good.
    EXPECT_EQ(changes->texts, std::vector<std::string>{"\"\""});  // the empty string
    EXPECT_EQ(changes->saves, 1);
    onKit_.ticks(60);
    EXPECT_EQ(debug->model()->value(), 2);
    // Time for two more steps, yet the value stays at 2 and does not wrap round to 0.
    onKit_.ticks(120);  // stepping ends on the last card
    EXPECT_EQ(debug->model()->value(), 2);
    onUi([&] {
        delete made;
        delete changes;
    });
}

TEST_F(SmallWindows, TouchingTheDebugCardConfirmsDebugModeAtOnce) {
    WelcomeTextChanges* changes = nullptr;
    onUi([&] { changes = new WelcomeTextChanges(); });
    CUIWinWelcome* made = nullptr;
    onUi([&] {
        made = new CUIWinWelcome();
        made->open(&kit_.manager());
        made->setWelcomeText("DEBUG");
    });
    CUIWinWelcome& window = *made;
    onKit_.settle();
    // The touch lands on the debug card and takes the sequence from 0 straight to 2, passing over
    // card 1, whose step would send the empty text.
    onKit_.click(400, 240);
    CUIFCardDeck* debug = firstDeck(shown(firstDeck(window.rootWidget())));
    EXPECT_EQ(debug->model()->value(), 2);
    // Drained first, since a text still under way would make the empty list prove nothing.
    threads_.drain();
    EXPECT_TRUE(changes->texts.empty());
    onUi([&] {
        delete made;
        delete changes;
    });
}

TEST_F(SmallWindows, EveryConditionCardCarriesItsItemAndTheAnimationsStepAt800And600Ms) {
    CUIFCardDeck* deck = nullptr;
    onUi([&] {
        deck = new CUIFCardDeck(0, 0, 530, 300, 0, 0);
        deck->setSelectionMode(1);
        // The range covers kCards values with both ends counted, hence the minus one. The model is
        // then set by item number, not by a card's position.
        deck->model()->setMaximum(deck->model()->minimum() + UICKelto2::CUIWinViolatedConditions::kCards - 1);
        UICKelto2::CUIWinViolatedConditions::addConditionCards(deck);
    });
    ASSERT_EQ(deck->cards().size(), 53u);
    std::vector<int32_t> items;
    for (const auto* card : deck->cards()) items.push_back(static_cast<int32_t>(card->widget()->value()));
    // These numbers have no card, so a count other than 0 means that a card was added under a
    // wrong item.
    for (int32_t never : {0, 11, 13, 22, 44, 53, 55, 64, 68})
        EXPECT_EQ(std::count(items.begin(), items.end(), never), 0) << never;
    onUi([&] { kit_.manager().add(deck); });
    struct Animation {
        int32_t item;
        int32_t ticks;
    };
    // A tick stands for 50 ms here: 16 ticks make 800 ms for items 24 and 23, and 12 ticks make
    // 600 ms for item 7.
    for (const Animation& a : {Animation{24, 16}, Animation{23, 16}, Animation{7, 12}}) {
        onUi([&] { deck->model()->setValue(static_cast<float>(a.item)); });
        onKit_.settle();
        ASSERT_NE(shown(deck), nullptr);
        ASSERT_EQ(shown(deck)->value(), a.item);
        CUIFCardDeck* frames = firstDeck(shown(deck));
        ASSERT_NE(frames, nullptr) << a.item;
        const float first = frames->model()->value();
        // For item 24 the frame holds through 15 ticks, changes on the 16th and is back at the
        // first after 16 more. This pins both the length of a step and the return to the start.
        onKit_.ticks(a.ticks - 1);
        EXPECT_EQ(frames->model()->value(), first) << a.item;
        onKit_.ticks(1);
        EXPECT_NE(frames->model()->value(), first) << a.item;
        onKit_.ticks(a.ticks);
        EXPECT_EQ(frames->model()->value(), first) << a.item;
    }
    onUi([&] { deck->model()->setValue(44); });  // no card: nothing shown
    onKit_.settle();
    EXPECT_EQ(shown(deck), nullptr);
    // The deck belongs to no window, so the test destroys it itself, on the UI thread.
    onUi([&] { peg::PegThing::destroy(deck); });
}

TEST_F(SmallWindows, TheViolatedConditionsWindowOpensWithTheFirstItemAndClosesWhenTheListEmpties) {
    const Conditions c = openConditions({{23, false}});
    EXPECT_TRUE(c.window->isShown());
    // Cancelling the only item, which asks for no confirmation, empties the list, and that closes
    // the window.
    onUi([&] { c.model->cancelAction()->perform(nullptr); });
    onKit_.settle();
    EXPECT_FALSE(c.window->isShown());
    closeConditions(c);
}

// In help, the page of what lies under a touch (the help id of the deepest widget there that has
// one): the close and confirm keys their own, everything else the window's, which tells of the
// picture, its pause key and the arrows. Two items listed, the second asking for a confirmation.
TEST_F(SmallWindows, InHelpTheViolatedConditionsKeysNameTheirOwnPagesAndTheRestTheWindows) {
    const Conditions c = openConditions({{5, false}, {24, true}});
    ASSERT_TRUE(c.window->isShown());
    // Finds the thing under the point and climbs its parents to the first help id. The walk runs
    // on the UI thread and the id is copied into a string, so nothing of the tree is held
    // afterwards.
    const auto helpAt = [&](int16_t x, int16_t y) {
        std::string id;
        onUi([&] { id = helpIdUnder(kit_.manager().thingAt(peg::PegPoint{x, y})); });
        return id;
    };
    const struct {
        int16_t x, y;
        const char* page;
    } parts[] = {
        {400, 200, "conditions"},          // the card
        {574, 314, "conditions"},          // the picture's pause key
        {692, 34, "conditions_close"},     // close
        {630, 420, "conditions_confirm"},  // confirm
        {145, 420, "conditions"},          // back
        {455, 420, "conditions"},          // forward
        {30, 450, "conditions"},           // the window's ground
    };
    for (const auto& p : parts) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        EXPECT_EQ(helpAt(p.x, p.y), p.page);
        // The name must also lead to a page that can be opened, otherwise a misspelt id could
        // agree on both sides.
        EXPECT_TRUE(std::ifstream(TQX_SOURCE_DIR "/data/ui/pages/" + std::string(p.page) + ".htm").good());
    }
    onUi([&] { c.model->cancelAction()->perform(nullptr); });
    onKit_.settle();
    closeConditions(c);
}

TEST_F(SmallWindows, TheExceptionsWindowOpensOnAReportAndOkClosesIt) {
    UICUtil::CUIModelExceptions* model = nullptr;
    UICKelto2::CUIWinExceptions* window = nullptr;
    onUi([&] {
        model = new UICUtil::CUIModelExceptions(nullptr);
        ASSERT_TRUE(model->create());
        window = new UICKelto2::CUIWinExceptions(model);
        // This report leaves the window closed; the one with 2 and -1 further down opens it.
        model->report(8, 1, "condition");
    });
    EXPECT_FALSE(window->isShown());
    onUi([&] { model->report(2, -1, "FATAL ERROR! PLEASE RESTART MACHINE!"); });
    onKit_.settle();
    EXPECT_TRUE(window->isShown());
    onKit_.click(733, 438);  // OK
    // The click's work is drained before the kit settles, so that the closing has gone through
    // when isShown() is read.
    threads_.drain();
    onKit_.settle();
    EXPECT_FALSE(window->isShown());
    // OK empties the model as well as closing the window.
    EXPECT_EQ(model->count(), 0u);
    onUi([&] {
        delete window;
        static_cast<UIF::CUIFValueModel*>(model)->release();
    });
}

// The log of the trace controller, as the trace manager hands it out.
struct LogOfTwo : TCSI::ITraceController, TCSI::ITraceControlMgr {
    void reportAssertion(uint32_t, const char*, int32_t) override {}
    void getLogSnapshot(std::vector<TCSI::CTraceLogEntry>& entries) override {
        // The entries are the same at each call, so the counter is what tells a fresh snapshot
        // from records kept from before.
        ++snapshots;
        entries = {{"MAC", 2, "broken", "MACThread", 0}, {"UIC", 4, "fine", "WinThread", 0}};
    }
    // One object plays both the manager and its controller.
    TCSI::ITraceController* getTraceController() override { return this; }
    int snapshots = 0;
};

TEST_F(SmallWindows, TheExceptionsWindowsLogCardTakesASnapshotOfTheTraceLogEachTimeItIsShown) {
    LogOfTwo log;
    TCSI::ITraceControlMgr::setInstance(&log);
    UICUtil::CUIModelExceptions* model = nullptr;
    UICKelto2::CUIWinExceptions* window = nullptr;
    onUi([&] {
        model = new UICUtil::CUIModelExceptions(nullptr);
        ASSERT_TRUE(model->create());
        window = new UICKelto2::CUIWinExceptions(model);
        model->report(2, -1, "report");
    });
    onKit_.settle();
    ASSERT_TRUE(window->isShown());
    // Opening on a report fetches no log; records arrive only when the log card is shown.
    EXPECT_EQ(window->traceLogModel()->recordCount(), 0u);
    onKit_.click(533, 438);  // Log
    onKit_.settle();
    EXPECT_EQ(log.snapshots, 1);
    EXPECT_EQ(window->traceLogModel()->recordCount(), 2u);
    // The same point is OK on the reports card; on the log card it leads back to the reports and
    // leaves the window open.
    onKit_.click(733, 438);  // escape, back to the reports
    onKit_.settle();
    onKit_.click(533, 438);
    onKit_.settle();
    // Showing the card a second time raises the count from 1 to 2, so the earlier records are not
    // reused.
    EXPECT_EQ(log.snapshots, 2);
    onUi([&] {
        delete window;
        static_cast<UIF::CUIFValueModel*>(model)->release();
    });
    // The instance points to a local of this test and must be cleared before that goes out of
    // scope, or later users would reach a dead object.
    TCSI::ITraceControlMgr::setInstance(nullptr);
}

}  // namespace uickelto2_tests
