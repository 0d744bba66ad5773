#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cmdi/cmdiregistration.h"
#include "ebyi/cmsgebyhoopstatus.h"
#include "hgd/choop.h"
#include "kici/cmsgkicactivateled.h"
#include "kici/kiciregistration.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "msbi/cmsgsrcresponse.h"
#include "msbi/imsgbus.h"
#include "pari/pariregistration.h"
#include "programfonts.h"
#include "servicefixture.h"
#include "srci/cmsgsrctestuserconfirmed.h"
#include "support/textstore.h"
#include "support/tracecapture.h"
#include "support/uiparameters.h"
#include "tcsi/cobservablelong.h"
#include "tcsi/ctracesource.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uicutil/cuimanualincrementencoder.h"
#include "uif/cuifvaluebutton.h"

namespace uickelto2_tests {

namespace {

// The key lights switched, as "led N on|off", in their order.
struct LightRequests : KICI::CMsgKICActivateLED::CMsgKICActivateLEDReceiver {
    void onMsgKICActivateLED(const KICI::CMsgKICActivateLED& m) override {
        seen.push_back("led " + std::to_string(m.getLEDID()) + (m.getActivate() ? " on" : " off"));
    }
    std::vector<std::string> seen;
};

// The parameter requests and, among them, the service test's user confirmations ("confirm 0"
// OK, "confirm 1" ESC), in their order.
struct ConfirmedRequests : ParameterRequests, SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedReceiver {
    explicit ConfirmedRequests(const std::vector<int32_t>& ids) : ParameterRequests(ids) {}
    void onMsgSRCTestUserConfirmed(const SRCI::CMsgSRCTestUserConfirmed& m) override {
        seen.push_back("confirm " + std::to_string(m.getConfirmation()));
    }
};

// The entries without their repetitions, each where it came first.
std::vector<std::string> firstOccurrences(const std::vector<std::string>& entries) {
    std::vector<std::string> out;
    for (const std::string& e : entries)
        if (std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
    return out;
}

// The authored hoops as the hoop model loads them, while it lives.
struct AuthoredHoops {
    AuthoredHoops() { HGD::CHoop::setPersistenceForTest(&store); }
    ~AuthoredHoops() { HGD::CHoop::setPersistenceForTest(nullptr); }
    testsupport::TextStore store{testsupport::TextStore::kAuthored};
};

class ServiceTestCards : public ServiceScreen {
protected:
    void TearDown() override {
        if (lights_ != nullptr) onUi([this] { delete lights_; });
        if (confirmed_ != nullptr) onUi([this] { delete confirmed_; });
        ServiceScreen::TearDown();
    }
    // A recorder of the parameter requests of the ids and of the confirmations, on the UI thread.
    ConfirmedRequests& confirmedRequests(std::initializer_list<int32_t> ids) {
        const std::vector<int32_t> list(ids);
        onUi([&] { confirmed_ = new ConfirmedRequests(list); });
        return *confirmed_;
    }
    // The child of the shown test card (or of a widget) whose place starts at (x, y) on the screen.
    UIF::CUIFWidget* childAt(int32_t x, int32_t y, UIF::CUIFWidget* parent = nullptr) {
        if (parent == nullptr) parent = shownCard("testDeck");
        if (parent == nullptr) return nullptr;
        for (peg::PegThing* c = parent->firstChild(); c != nullptr; c = c->nextSibling()) {
            auto* w = dynamic_cast<UIF::CUIFWidget*>(c);
            if (w != nullptr && w->realRect().left == x && w->realRect().top == y) return w;
        }
        return nullptr;
    }
    // Shown unless its model hides it.
    static bool visible(UIF::CUIFWidget* w) {
        return w != nullptr && (w->presentationModel() == nullptr || w->presentationModel()->isVisible());
    }
    bool enabled(const char* name) { return window()->widgetNamed(name)->isEnabled(); }
    // Minus and plus of a long parameter announced with the range: each disabled at its limit,
    // where a click asks for nothing; between the limits each steps by one. The value ends
    // between the limits, off the default when the default is no limit.
    void expectStepsStopAtTheLimits(ParameterRequests& requests, int32_t id, const char* minus, const char* plus,
                                    int32_t standard, int32_t minimum, int32_t maximum) {
        const auto change = [id](int32_t value) {
            return "change " + std::to_string(id) + " " + std::to_string(value);
        };
        struct Case {
            int32_t value;
            bool minus, plus;
            std::vector<std::string> sent;  // minus clicked, then plus
        };
        const int32_t between = standard + 1 < maximum ? standard + 1 : minimum + 1;
        for (const Case& c :
             {Case{minimum, false, true, {change(minimum + 1)}}, Case{maximum, true, false, {change(maximum - 1)}},
              Case{between, true, true, {change(between - 1), change(between + 1)}}}) {
            publishLong(id, c.value, standard, minimum, maximum);
            EXPECT_EQ(enabled(minus), c.minus) << id << " at " << c.value;
            EXPECT_EQ(enabled(plus), c.plus) << id << " at " << c.value;
            requests.seen.clear();
            clickOn(minus);
            clickOn(plus);
            EXPECT_EQ(requests.seen, c.sent) << id << " at " << c.value;
        }
    }
    // A long parameter's value with its default and range, as its owner announces it.
    void publishLong(int32_t id, int32_t value, int32_t standard, int32_t minimum, int32_t maximum) {
        auto* parameter = new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(standard),
                                               new PARI::CVariant(minimum), new PARI::CVariant(maximum));
        parameter->setUserLong(value);
        testsupport::publishAndSettle(threads_, ui_, kit_, MMU::CRcPtrConst<PARI::CParameter>(parameter));
    }
    // The service test's answer, as the service sub-application takes it from the bus.
    void respond(uint32_t code) {
        bus_->getMsgBus()->sendMsg(new MSBI::CMsgSrcResponse(code));
        threads_.drain();
        flush();
    }
    // The position of the card the named deck shows, -1 for none.
    int32_t shownPosition(const char* name) {
        UIF::CUIFCardDeck* d = deck(name);
        if (d == nullptr || d->currentCard() == nullptr) return -1;
        for (size_t i = 0; i < d->cards().size(); ++i)
            if (d->cards()[i]->widget() == d->currentCard()->widget()) return static_cast<int32_t>(i);
        return -1;
    }
    bool active(const char* name) { return window()->widgetNamed(name)->presentationModel()->isActive(); }
    LightRequests& lightRequests() {
        onUi([this] { lights_ = new LightRequests(); });
        return *lights_;
    }
    LightRequests* lights_ = nullptr;
    ConfirmedRequests* confirmed_ = nullptr;
};

// The DQP sensor: entering sends nothing; the start/step button starts an idle or finished test
// and steps a running one; the status deck follows the state; the surface reading lies under
// the grey cover.
TEST_F(ServiceTestCards, TheDqpSensorStartsOnAClickAndStepsWhileTheTestRuns) {
    ASSERT_TRUE(show(2, 1));
    ServiceRequests requests;
    ASSERT_TRUE(show(2, 49));
    ASSERT_EQ(titleOf(shownCard("testDeck")), "4g DQP Sensor");
    EXPECT_TRUE(requests.commands().empty());
    clickOn("dqpStartStep");
    EXPECT_EQ(requests.commands(), std::vector<int32_t>{0});
    struct Case {
        uint32_t response;
        int32_t command;  // of the next click: 0 eStart, 1 eStep
        bool active;
    };
    for (const Case& c : {Case{1, 1, true}, Case{2, 1, true}, Case{3, 0, false}, Case{4, 0, false}}) {
        respond(c.response);
        EXPECT_EQ(shownPosition("dqpStatusDeck"), static_cast<int32_t>(c.response)) << c.response;
        EXPECT_EQ(active("dqpStartStep"), c.active) << c.response;
        clickOn("dqpStartStep");
        EXPECT_EQ(requests.commands().back(), c.command) << c.response;
    }
    const peg::PegRectangle surface = window()->widgetNamed("dqpSurface")->realRect();
    const peg::PegRectangle cover = window()->widgetNamed("dqpCover")->realRect();
    EXPECT_TRUE(cover.left <= surface.left && cover.top <= surface.top && cover.right >= surface.right &&
                cover.bottom >= surface.bottom);
    publish(245, new PARI::CVariant(static_cast<int32_t>(12)));
    publish(246, new PARI::CVariant(static_cast<int32_t>(-7)));
    publish(239, new PARI::CVariant(static_cast<int32_t>(88)));
    publish(247, new PARI::CVariant(static_cast<int32_t>(45)));
    respond(1);
    EXPECT_TRUE(matches("service-dqp-sensor"));
}

// The thread cutter test starts on show and stops once on leaving; its status deck carries the
// only buttons, none while the test runs or steps.
TEST_F(ServiceTestCards, TheThreadCutterTestRunsWhileShownWithTheButtonsOfItsState) {
    ASSERT_TRUE(show(2, 1));
    ServiceRequests requests;
    publish(151, new PARI::CVariant(12.5f));  // the shaft's position and the tension, as the machine announces them
    publish(300, new PARI::CVariant(4.5f));
    ASSERT_TRUE(show(2, 87));
    ASSERT_EQ(titleOf(shownCard("testDeck")), "6e Test Thread Cutter");
    EXPECT_EQ(requests.commands(), std::vector<int32_t>{0});
    EXPECT_EQ(shownPosition("cutterStatusDeck"), 0);
    EXPECT_TRUE(shows("cutterEsc0"));
    UIF::IUIFTextProvider* observable = window()->widgetNamed("cutterObservable")->presentationModel()->textProvider();
    ASSERT_NE(observable, nullptr);  // no "CNS-Pos" registered: an empty text, not the list's value
    EXPECT_STREQ(observable->text(), "");
    respond(1);
    EXPECT_EQ(shownPosition("cutterStatusDeck"), 1);
    respond(3);
    EXPECT_TRUE(shows("cutterEsc3"));
    EXPECT_TRUE(shows("cutterOk"));
    respond(4);  // the emulated machine's end: it has no thread cutter
    EXPECT_EQ(shownPosition("cutterStatusDeck"), 4);
    EXPECT_TRUE(shows("cutterEsc4"));
    respond(1);
    ASSERT_TRUE(show(2, 1));
    EXPECT_EQ(requests.commands(), (std::vector<int32_t>{0, 2}));
    ASSERT_TRUE(show(2, 87));
    EXPECT_EQ(requests.commands(), (std::vector<int32_t>{0, 2, 0}));
    EXPECT_EQ(shownPosition("cutterStatusDeck"), 0);  // the state starts again with the sub-mode
}

// While the thread cutter test runs, its panels show the shaft's position, the tension, the text
// the test's script writes to the text parameter and the console stepper's position.
TEST_F(ServiceTestCards, TheThreadCutterTestShowsItsValuesTheScriptsTextAndTheConsoleStepper) {
    TCSI::CTraceSource source("CNS", TCSI::TL_ERROR);
    TCSI::CObservableLong position("CNS-Pos", source, 120);
    ASSERT_TRUE(show(2, 1));
    publish(151, new PARI::CVariant(12.5f));
    publish(300, new PARI::CVariant(4.5f));
    publish(234, new PARI::CVariant("Thread cut 1 of 3"));
    ASSERT_TRUE(show(2, 87));
    respond(1);
    EXPECT_STREQ(window()->widgetNamed("cutterObservable")->presentationModel()->textProvider()->text(),
                 "CNS-Pos: 120");
    EXPECT_STREQ(window()->widgetNamed("cutterText")->presentationModel()->textProvider()->text(), "Thread cut 1 of 3");
    EXPECT_TRUE(matches("service-thread-cutter"));
}

// The DQP firmware update: its status deck shows the card of each state; ESC hides while the
// update runs or steps, and a click after a result starts the update again.
TEST_F(ServiceTestCards, TheDqpUpdateShowsItsStateAndHidesTheEscapeWhileRunning) {
    ASSERT_TRUE(show(2, 1));
    ServiceRequests requests;
    ASSERT_TRUE(show(2, 103));
    ASSERT_EQ(titleOf(shownCard("testDeck")), "6o DQP Firmware Update");
    EXPECT_TRUE(shows("dqpUpdateEsc"));
    for (uint32_t state : {1u, 2u, 3u, 4u}) {
        respond(state);
        EXPECT_EQ(shownPosition("dqpUpdateStatusDeck"), static_cast<int32_t>(state)) << state;
        EXPECT_EQ(shows("dqpUpdateEsc"), state >= 3) << state;
    }
    clickOn("dqpUpdateStart");
    EXPECT_EQ(requests.commands(), std::vector<int32_t>{0});
}

// The optical foot code deck shows the card of parameter 355's code and none for a code without
// a card.
TEST_F(ServiceTestCards, TheOpticalFootDeckShowsTheCardOfTheRecognisedCode) {
    ASSERT_TRUE(show(2, 50));
    ASSERT_EQ(titleOf(shownCard("testDeck")), "4l Optical Foot Sensor");
    struct Case {
        int32_t code;
        int32_t position;  // -1: no card
    };
    for (const Case& c : {Case{1, 0}, Case{7, 6}, Case{9, 8}, Case{0, -1}, Case{10, -1}, Case{5, 4}}) {
        publish(355, new PARI::CVariant(c.code));
        EXPECT_EQ(shownPosition("footCodeDeck"), c.position) << c.code;
    }
}

// The OK and ESC buttons that record or discard a calibration: after a passed test OK marks its
// parameters done and then has them stored; ESC clears the temporary layer where it should.
TEST_F(ServiceTestCards, TheCalibrationButtonsRecordAndStoreOrDiscardInTheirOrder) {
    ASSERT_TRUE(show(2, 1));
    publish(429, new PARI::CVariant(false));  // the tension cards' container shows once it is known
    ParameterRequests& requests = parameterRequests({263, 270, 281, 326, 429});
    struct Case {
        int32_t subMode;
        const char* ok;
        std::vector<std::string> onOk;
        const char* escape;
        std::vector<std::string> onEscape;
    };
    const std::vector<std::string> none;
    const std::vector<std::string> clear{"clear 2"};
    const std::vector<Case> cases{
        {90, "cnsOk", none, "cnsEsc", none},
        {96, "pfpOk", {"change 281 1", "save"}, "pfpEsc", none},
        {81, "ssuOk", {"change 270 1", "save"}, "ssuEsc", none},
        {105, "ttaOk", {"change 429 1", "save"}, "ttaEsc", clear},
        {92, "balanceOk", {"change 263 1", "change 326 1", "save"}, "balanceEsc", clear},
        {108, "ttaCalibrationOk", {"save"}, "ttaCalibrationEsc", clear},
        {97, "footHeightOk", {"change 281 1", "save"}, "footHeightEsc", none},
        {31, "sewingLightOk", {"save"}, nullptr, none},
    };
    for (const Case& c : cases) {
        subMode(c.subMode);
        respond(3);  // passed: OK and ESC both show
        requests.seen.clear();
        clickOn(c.ok);
        EXPECT_EQ(requests.seen, c.onOk) << c.subMode;
        if (c.escape != nullptr) {
            requests.seen.clear();
            clickOn(c.escape);
            EXPECT_EQ(requests.seen, c.onEscape) << c.subMode;
        }
        subMode(1);
    }
}

// The two resets: the first OK only turns to the question, the second asks for the reset of its
// scopes; ESC shows on both cards and the question is gone on the next showing. The instruction
// names what the reset covers: the thread tensions (scope 16), or all settings (12, the sewing and
// the embroidery scopes), not only the sewing ones.
TEST_F(ServiceTestCards, TheResetScreensResetOnlyOnTheSecondOk) {
    ASSERT_TRUE(show(2, 1));
    ParameterRequests& requests = parameterRequests({});
    struct Case {
        int32_t subMode;
        const char* title;
        const char* instruction;
        const char* deck;
        const char* first;
        const char* second;
        const char* escape;
        const char* reset;
    };
    const auto instructionOf = [](UIF::CUIFWidget* card) {
        for (peg::PegThing* c = card->firstChild(); c != nullptr; c = c->nextSibling())
            if (auto* w = dynamic_cast<UIF::CUIFWidget*>(c); w != nullptr && w->findVisualAspect(0) != nullptr)
                if (const std::string text = literalOf(w->findVisualAspect(0)->textIfAny());
                    text.rfind("To Reset", 0) == 0)
                    return text;
        return std::string();
    };
    for (const Case& c : {Case{99, "6f Reset Thread Tensions", "To Reset Tension Press 'OK'", "resetTensionDeck",
                               "resetTensionOk", "resetTensionConfirm", "resetTensionEsc", "reset 16"},
                          Case{102, "6g Reset All Settings", "To Reset All Settings Press 'OK'", "resetAllDeck",
                               "resetAllOk", "resetAllConfirm", "resetAllEsc", "reset 12"}}) {
        subMode(c.subMode);
        ASSERT_EQ(titleOf(shownCard("testDeck")), c.title);
        EXPECT_EQ(instructionOf(shownCard("testDeck")), c.instruction);
        EXPECT_EQ(shownPosition(c.deck), 0) << c.subMode;
        clickOn(c.first);
        EXPECT_EQ(shownPosition(c.deck), 1) << c.subMode;
        EXPECT_TRUE(requests.seen.empty()) << c.subMode;
        EXPECT_TRUE(window()->widgetNamed(c.escape)->isVisible()) << c.subMode;
        if (c.subMode == 102) {
            EXPECT_TRUE(matches("service-reset-all"));
        }
        clickOn(c.second);
        clickOn(c.second);  // pressed again, it resets again
        EXPECT_EQ(requests.seen, (std::vector<std::string>{c.reset, c.reset})) << c.subMode;
        requests.seen.clear();
        subMode(1);
        subMode(c.subMode);
        EXPECT_EQ(shownPosition(c.deck), 0) << c.subMode;
    }
}

// The sensor screens: those that start on show send one start each time; a signal panel turns
// green while its parameter differs from its default.
TEST_F(ServiceTestCards, TheSensorScreensStartOnShowAndTheirSignalsTurnGreen) {
    ASSERT_TRUE(show(2, 1));
    ServiceRequests requests;
    struct Case {
        int32_t subMode;
        bool starts;
    };
    for (const Case& c :
         {Case{59, true}, Case{60, false}, Case{61, true}, Case{62, true}, Case{63, true}, Case{45, true},
          Case{65, false}, Case{42, true}, Case{67, true}, Case{68, true}, Case{69, false}}) {
        const size_t before = requests.commands().size();
        subMode(c.subMode);
        ASSERT_NE(shownCard("testDeck"), nullptr) << c.subMode;
        EXPECT_EQ(requests.commands().size(), before + (c.starts ? 1u : 0u)) << c.subMode;
        subMode(1);
    }
    subMode(42);
    publish(184, new PARI::CVariant(false));
    EXPECT_FALSE(active("sensorThreaderSignal"));
    publish(184, new PARI::CVariant(true));
    EXPECT_TRUE(active("sensorThreaderSignal"));
    EXPECT_TRUE(matches("service-threader"));
}

// The keyboard lights: showing switches lights 4 and 3 off, a press lights its light until the
// release.
TEST_F(ServiceTestCards, TheKeyboardLightsSwitchOffOnShowAndLightWhileHeld) {
    CMDI::registerCreators();
    KICI::registerCreators();
    ASSERT_TRUE(show(2, 1));
    LightRequests& lights = lightRequests();
    testsupport::TraceCapture trace;
    const auto settle = [&](size_t count) {
        for (int32_t i = 0; i < 20 && lights.seen.size() < count; ++i) {
            ticks(1);
        }
    };
    // The scripts run on the thread that makes their executers: everything lands on the UI thread.
    onUi([&] { app_->serviceApp()->subModeModel()->setSubMode(33); });
    settle(2);
    ASSERT_EQ(titleOf(shownCard("testDeck")), "2f Keyboard Lights");
    std::sort(lights.seen.begin(), lights.seen.end());  // two scripts, each on an executer of its own
    EXPECT_EQ(lights.seen, (std::vector<std::string>{"led 3 off", "led 4 off"})) << trace.text();
    lights.seen.clear();
    const peg::PegRectangle r = window()->widgetNamed("light2")->realRect();
    const int32_t x = (r.left + r.right) / 2;
    const int32_t y = (r.top + r.bottom) / 2;
    onUi([&] { kit_.press(x, y); });
    settle(1);
    EXPECT_EQ(lights.seen, std::vector<std::string>{"led 2 on"});
    onUi([&] { kit_.release(x, y); });
    settle(2);
    EXPECT_EQ(lights.seen, (std::vector<std::string>{"led 2 on", "led 2 off"}));
}

// Saving the customer settings: the confirm button starts the transfer and steps it while it
// runs; the busy cards have no button, the result cards theirs.
TEST_F(ServiceTestCards, TheCustomerSettingsTransferShowsItsStateAndStartsAgainAfterAResult) {
    ASSERT_TRUE(show(2, 1));
    ServiceRequests requests;
    ASSERT_TRUE(show(2, 20));
    ASSERT_EQ(titleOf(shownCard("testDeck")), "1g Save Customer Settings");
    EXPECT_EQ(shownPosition("saveStatusDeck"), 0);
    clickOn("saveConfirm");
    EXPECT_EQ(requests.commands(), std::vector<int32_t>{0});
    respond(1);
    EXPECT_EQ(shownCard("saveStatusDeck")->firstChild(), nullptr);  // busy: no button
    clickOn("saveConfirm");
    EXPECT_EQ(requests.commands().back(), 1);  // eStep
    respond(3);
    EXPECT_NE(shownCard("saveStatusDeck")->firstChild(), nullptr);
    EXPECT_TRUE(matches("service-save-settings"));
    respond(4);
    clickOn("saveConfirm");
    EXPECT_EQ(requests.commands().back(), 0);  // a result: eStart again
    ASSERT_TRUE(show(2, 21));
    ASSERT_EQ(titleOf(shownCard("testDeck")), "1g Load Customer Settings");
    EXPECT_EQ(shownPosition("loadStatusDeck"), 0);
}

// The cards on the shared start/stop model (stepping motors, embroidery axes and motors, belts
// and positions): a click starts an idle or finished test and stops a running one; OK and ESC on
// the confirmation models hide while the test runs, and OK shows only after a pass; the
// embroidery axis and motor cards' OK and ESC always show.
TEST_F(ServiceTestCards, TheStartStopCardsStartAndStopTheirTestAndConfirmAsItReports) {
    ASSERT_TRUE(show(2, 1));
    ServiceRequests requests;
    struct Case {
        int32_t subMode;
        const char* title;
        int32_t startX, startY;
        bool confirmationModels;  // OK and ESC follow the test state
    };
    UIF::CUIFValueModel* shared = nullptr;
    for (const Case& c :
         {Case{72, "5i Sideways Motion Motor", 330, 84, true}, Case{73, "5d Tovrane", 330, 84, true},
          Case{75, "5h CNS", 330, 84, true}, Case{76, "5b PFP", 330, 84, true},
          Case{122, "7c Check Embroidery X-Axis", 330, 84, false},
          Case{123, "7d Check Embroidery y-Axis", 335, 76, false},
          Case{124, "7e Test Embroidery Motors", 330, 84, false},
          Case{125, "7f Test Embroidery Motor X", 330, 84, false},
          Case{126, "7g Test Embroidery Motor Y", 330, 84, false}, Case{133, "7o Belt Tension", 330, 84, true},
          Case{134, "7n Belt Tension", 330, 84, true}, Case{135, "7m Position Test X", 330, 84, true},
          Case{136, "7l Position Test Y", 330, 84, true}}) {
        const size_t before = requests.commands().size();
        const auto sent = [&] {
            const std::vector<int32_t> all = requests.commands();
            return std::vector<int32_t>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        };
        subMode(c.subMode);
        ASSERT_EQ(titleOf(shownCard("testDeck")), c.title) << c.subMode;
        auto* start = dynamic_cast<UIF::CUIFValueButton*>(childAt(c.startX, c.startY));
        UIF::CUIFWidget* ok = childAt(558, 402);
        UIF::CUIFWidget* escape = childAt(683, 402);
        ASSERT_TRUE(start && ok && escape) << c.subMode;
        if (shared == nullptr) shared = start->valueModel();
        EXPECT_EQ(start->valueModel(), shared) << c.subMode;
        EXPECT_TRUE(sent().empty()) << c.subMode;  // showing starts nothing
        const auto clickStart = [&] { click(c.startX + 69, c.startY + 51); };
        clickStart();
        EXPECT_EQ(sent(), std::vector<int32_t>{0}) << c.subMode;
        respond(1);
        EXPECT_TRUE(start->presentationModel()->isActive()) << c.subMode;
        EXPECT_EQ(visible(ok), !c.confirmationModels) << c.subMode;
        EXPECT_EQ(visible(escape), !c.confirmationModels) << c.subMode;
        clickStart();  // running: wraps to 0, eStop
        EXPECT_EQ(sent(), (std::vector<int32_t>{0, 2})) << c.subMode;
        respond(3);
        EXPECT_FALSE(start->presentationModel()->isActive()) << c.subMode;
        EXPECT_TRUE(visible(ok) && visible(escape)) << c.subMode;
        respond(4);
        EXPECT_EQ(visible(ok), !c.confirmationModels) << c.subMode;
        EXPECT_TRUE(visible(escape)) << c.subMode;
        clickStart();  // failed: starts again
        EXPECT_EQ(sent(), (std::vector<int32_t>{0, 2, 0})) << c.subMode;
        subMode(1);
    }
}

// The embroidery axis sensor panels: both off before any hoop status; each follows its own
// sensor of the last status the hoop model took.
TEST_F(ServiceTestCards, TheEmbroideryAxisPanelsFollowTheirSensorsInTheHoopStatus) {
    const AuthoredHoops hoops;
    ASSERT_TRUE(show(2, 122));
    EXPECT_FALSE(active("ebyXSensor"));
    EXPECT_FALSE(active("ebyYSensor"));
    UICEby::CUICEbyModelHoop* hoop = window()->hoopModel();
    ASSERT_NE(hoop, nullptr);
    struct Case {
        bool x, y;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        onUi([&] { hoop->handleHoopStatus(EBYI::CMsgEBYHoopStatus(13, 1, 100, 100, c.x, c.y)); });
        EXPECT_EQ(active("ebyXSensor"), c.x) << c.x << c.y;
        EXPECT_EQ(active("ebyYSensor"), c.y) << c.x << c.y;
    }
    subMode(123);
    EXPECT_FALSE(active("ebyYSensor"));
}

// The reference point's arrow pad: shown only while the oval hoop is chosen; a corner steps both
// offsets, parameter 134 first, a side one offset; ESC cancels before it clears the temporary
// layer, OK confirms before it applies and saves.
TEST_F(ServiceTestCards, TheArrowPadStepsTheOffsetsOnlyWithTheOvalHoop) {
    const AuthoredHoops hoops;
    ASSERT_TRUE(show(2, 127));
    ASSERT_EQ(titleOf(shownCard("testDeck")), "7h Calibrate Embroidery Reference Point");
    UICEby::CUICEbyModelHoop* hoop = window()->hoopModel();
    ASSERT_NE(hoop, nullptr);
    publish(133, new PARI::CVariant(static_cast<int32_t>(0)));
    publish(134, new PARI::CVariant(static_cast<int32_t>(0)));
    ConfirmedRequests& requests = confirmedRequests({133, 134});
    onUi([] { MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender().send(2, 127); });
    onUi([&] { hoop->setValue(1.0f); });
    EXPECT_EQ(shownCard("referenceHoopDeck"), nullptr);
    clickOn("referenceUpLeft");  // not on screen: nothing
    EXPECT_TRUE(requests.seen.empty());
    onUi([&] { hoop->setValue(2.0f); });
    ASSERT_NE(shownCard("referenceHoopDeck"), nullptr);
    struct Case {
        const char* button;
        std::vector<std::string> sent;
    };
    for (const Case& c :
         {Case{"referenceUpLeft", {"change 134 5", "change 133 -5"}}, Case{"referenceUp", {"change 134 5"}},
          Case{"referenceUpRight", {"change 134 5", "change 133 5"}}, Case{"referenceLeft", {"change 133 -5"}},
          Case{"referenceRight", {"change 133 5"}}, Case{"referenceDownLeft", {"change 134 -5", "change 133 -5"}},
          Case{"referenceDown", {"change 134 -5"}}, Case{"referenceDownRight", {"change 134 -5", "change 133 5"}}}) {
        requests.seen.clear();
        clickOn(c.button);
        EXPECT_EQ(requests.seen, c.sent) << c.button;
    }
    requests.seen.clear();
    click(733, 438);  // ESC
    // The bus bridge hands each confirmation out once more later: the first ones tell the order.
    EXPECT_EQ(firstOccurrences(requests.seen), (std::vector<std::string>{"confirm 1", "clear 2"}));
    requests.seen.clear();
    click(608, 438);  // OK
    EXPECT_EQ(firstOccurrences(requests.seen), (std::vector<std::string>{"confirm 0", "save"}));
    onUi([&] { hoop->setValue(0.0f); });
    EXPECT_EQ(shownCard("referenceHoopDeck"), nullptr);
}

// The balance: minus and plus stop at the limits, disabled there; the permanent reverse button
// toggles; the knob is bound exactly while the card shows.
TEST_F(ServiceTestCards, TheBalanceButtonsStopAtTheLimitsAndTheKnobIsBoundWhileShown) {
    ASSERT_TRUE(show(2, 1));
    UICUtil::CUIManualIncrementEncoder* knob = app_->encoder1();
    ASSERT_NE(knob, nullptr);
    const size_t depth = knob->stackSize();
    publishLong(161, 0, 0, -10, 10);
    publish(226, new PARI::CVariant(false));
    ParameterRequests& requests = parameterRequests({161, 226, 263, 326});
    for (int32_t showing = 1; showing <= 2; ++showing) {
        subMode(92);
        ASSERT_EQ(titleOf(shownCard("testDeck")), "6b Balance Adjustment");
        EXPECT_EQ(knob->stackSize(), depth + 1) << showing;
        EXPECT_NE(dynamic_cast<UICUtil::CUIManualIncrementEncoder::CActionIncrementParam*>(knob->top()), nullptr);
        subMode(1);
        EXPECT_EQ(knob->stackSize(), depth) << showing;
    }
    subMode(92);
    expectStepsStopAtTheLimits(requests, 161, "balanceMinus", "balancePlus", 0, -10, 10);
    requests.seen.clear();
    clickOn("balanceDefault");
    clickOn("permanentReverse");
    publish(226, new PARI::CVariant(true));
    clickOn("permanentReverse");
    EXPECT_EQ(requests.seen, (std::vector<std::string>{"change 161 0", "change 226 1", "change 226 0"}));
    requests.seen.clear();
    onUi([&] { knob->top()->increment(360.0f); });
    ASSERT_EQ(requests.seen.size(), 1u);
    EXPECT_EQ(requests.seen[0].rfind("change 161 ", 0), 0u) << requests.seen[0];
    requests.seen.clear();
    clickOn("balanceEsc");
    EXPECT_EQ(requests.seen, std::vector<std::string>{"clear 2"});  // never the calibration flags
}

// The sewing light: off, the row beside the light button is empty and the knob unbound; on, the
// brightness controls show and the knob is bound; plus and minus stop at the limits; the default
// button only acts off the default; ESC changes no parameter; the light button switches off again.
TEST_F(ServiceTestCards, TheSewingLightShowsItsBrightnessControlsOnlyWhileTheLightIsOn) {
    ASSERT_TRUE(show(2, 1));
    UICUtil::CUIManualIncrementEncoder* knob = app_->encoder1();
    ASSERT_NE(knob, nullptr);
    const size_t depth = knob->stackSize();
    publishLong(321, 10, 10, 0, 20);
    publish(322, new PARI::CVariant(false));
    ParameterRequests& requests = parameterRequests({321, 322});
    subMode(31);
    ASSERT_EQ(titleOf(shownCard("testDeck")), "2h Light");
    EXPECT_EQ(shownCard("sewingLightDeck"), nullptr);  // its empty card 0: the deck draws nothing
    EXPECT_EQ(knob->stackSize(), depth);
    EXPECT_FALSE(active("sewingLightOn"));
    clickOn("sewingLightOn");
    EXPECT_EQ(requests.seen, std::vector<std::string>{"change 322 1"});
    publish(322, new PARI::CVariant(true));
    EXPECT_EQ(shownPosition("sewingLightDeck"), 1);
    EXPECT_TRUE(active("sewingLightOn"));
    EXPECT_EQ(knob->stackSize(), depth + 1);
    EXPECT_FALSE(enabled("sewingLightDefault"));  // at its default
    expectStepsStopAtTheLimits(requests, 321, "sewingLightMinus", "sewingLightPlus", 10, 0, 20);
    ASSERT_TRUE(enabled("sewingLightDefault"));
    requests.seen.clear();
    clickOn("sewingLightDefault");
    EXPECT_EQ(requests.seen, std::vector<std::string>{"change 321 10"});
    requests.seen.clear();
    click(733, 438);  // ESC
    EXPECT_TRUE(requests.seen.empty());
    clickOn("sewingLightOn");  // on: 1 + 1 wraps to off
    EXPECT_EQ(requests.seen, std::vector<std::string>{"change 322 0"});
    publish(322, new PARI::CVariant(false));
    EXPECT_EQ(shownCard("sewingLightDeck"), nullptr);
    EXPECT_EQ(knob->stackSize(), depth);
}

// The test cards that draw what no other card draws, each on its sub-mode with its parameters,
// hoop or test state announced.
TEST_F(ServiceTestCards, TheFootMotorEmbroideryLightAndCalibrationCardsDrawTheirScreens) {
    const AuthoredHoops hoops;
    ASSERT_TRUE(show(2, 1));
    UICEby::CUICEbyModelHoop* hoop = window()->hoopModel();
    ASSERT_NE(hoop, nullptr);
    publish(355, new PARI::CVariant(static_cast<int32_t>(3)));
    publish(429, new PARI::CVariant(false));  // the tension cards' container shows once it is known
    // The calibration points' step counts and measured tensions as the machine ships them (the
    // tension actuator's defaults; the calibration's script moves the stepper only): the largest
    // counts are drawn by EachStepCountStandsWholeBeforeTheMeasuredTension.
    for (int32_t id : {427, 428, 631}) publishLong(id, 0, 0, 0, 1600);
    for (int32_t id : {673, 674, 675}) publish(id, new PARI::CVariant(0.0f));
    publishLong(649, 7, 0, -100, 100);
    // The tension actuator's factory and service curves and its stepper at a quarter, as the
    // calibration page's chart draws them.
    publish(627, new PARI::CVariant(std::vector<double>{0.0, 380.0, 790.0, 1210.0, 1600.0}));
    publish(628, new PARI::CVariant(std::vector<double>{0.0, 420.0, 830.0, 1180.0, 1560.0}));
    publish(300, new PARI::CVariant(0.25f));
    publish(175, new PARI::CVariant(static_cast<int32_t>(2)));
    publishLong(321, 14, 10, 0, 20);
    publish(322, new PARI::CVariant(true));
    onUi([&] { hoop->handleHoopStatus(EBYI::CMsgEBYHoopStatus(13, 1, 100, 100, true, false)); });
    struct Case {
        int32_t subMode;
        const char* title;
        uint32_t response;  // 0: none
        const char* reference;
    };
    for (const Case& c :
         {Case{50, "4l Optical Foot Sensor", 0, "service-optical-foot"},
          Case{72, "5i Sideways Motion Motor", 1, "service-stepping-motor"},
          Case{124, "7e Test Embroidery Motors", 1, "service-eby-motors"},
          Case{122, "7c Check Embroidery X-Axis", 0, "service-eby-x-axis"},
          Case{31, "2h Light", 0, "service-sewing-light"}, Case{105, "6j Adjust Thread Tension", 3, "service-tta"},
          Case{58, "4e PS2 Interface", 0, "service-ps2"},
          Case{111, "6r Difference Weight Measurement", 0, "service-difference-weight"},
          Case{110, "6s CalibrateThread Tension", 0, "service-calibrate-thread-tension"},
          Case{97, "6h Calibrate Presser Foot Height", 0, "service-foot-height"}}) {
        ASSERT_TRUE(show(2, c.subMode));  // as the sub-mode's change shows it: the test state from 0
        ASSERT_NE(shownCard("testDeck"), nullptr) << c.subMode;
        EXPECT_EQ(titleOf(shownCard("testDeck")), c.title) << c.subMode;
        if (c.response != 0) respond(c.response);
        EXPECT_TRUE(matches(c.reference)) << c.reference;
    }
    ASSERT_TRUE(show(2, 127));
    onUi([&] { hoop->setValue(2.0f); });
    EXPECT_TRUE(matches("service-reference-point"));
}

// The screens whose test runs from their start key say under it how the test ended; before and
// while it runs the line is empty.
TEST_F(ServiceTestCards, TheStartKeyScreensTellHowTheTestEnded) {
    ASSERT_TRUE(show(2, 1));
    const char* const said[] = {"", "", "", "Test successful", "Test failed!"};
    struct Screen {
        int32_t subMode;
        const char* line;
    };
    for (const Screen& s : {Screen{72, "steppingFFXState"}, Screen{73, "steppingUFYState"},
                            Screen{75, "steppingCNSState"}, Screen{76, "steppingPFPState"},
                            Screen{124, "ebyMotorsState"}, Screen{125, "ebyMotorXState"}, Screen{126, "ebyMotorYState"},
                            Screen{53, "usbHostState"}, Screen{55, "ebyInterfaceState"}, Screen{105, "ttaState"}}) {
        ASSERT_TRUE(show(2, s.subMode));
        for (uint32_t code = 0; code < 5; ++code) {
            if (code != 0) respond(code);  // 0: as the sub-mode's change leaves it
            UIF::CUIFWidget* card = shownCard(s.line);
            const char* shown = card != nullptr ? literalOf(card->findVisualAspect(0)->textIfAny()) : "";
            EXPECT_STREQ(shown, said[code]) << s.line << " " << code;
        }
    }
}

// The tension calibration screens drawn in the program's fonts, whose widths decide whether a
// step count keeps clear of the measured tension beside it.
class ServiceTestCardsInProgramFonts : public ServiceTestCards {
private:
    ProgramFonts fonts_;
};

// On both tension calibration screens every step count, at the stepper's largest, is drawn whole
// and in the row's full size after its name, and ends clear of the measured tension that starts
// at x 213 inside the row's right end.
TEST_F(ServiceTestCardsInProgramFonts, EachStepCountStandsWholeBeforeTheMeasuredTension) {
    ASSERT_TRUE(show(2, 1));
    publish(429, new PARI::CVariant(false));
    for (int32_t id : {427, 428, 631}) publishLong(id, 1600, 0, 0, 1600);
    for (int32_t id : {673, 674, 675}) publish(id, new PARI::CVariant(160.75f));
    for (int32_t subMode : {110, 111}) {
        ASSERT_TRUE(show(2, subMode));
        const uint32_t* pixels = kit_.screen().frameBuffer();
        for (int32_t top : {264, 307, 350}) {
            int32_t leftmost = 283;
            int32_t rightmost = -1;
            int32_t highest = top + 43;
            int32_t lowest = top - 1;
            int32_t nameEnd = -1;
            for (int32_t y = top; y < top + 43; ++y)
                for (int32_t x = 0; x < 213; ++x) {
                    const uint32_t p = pixels[y * kit_.screen().stride() + x];
                    const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                    if (r < 80 && g < 80 && b < 80) nameEnd = std::max(nameEnd, x);
                    if (b < 200 || r > 100 || g > 100) continue;
                    leftmost = std::min(leftmost, x);
                    rightmost = std::max(rightmost, x);
                    highest = std::min(highest, y);
                    lowest = std::max(lowest, y);
                }
            for (int32_t y = top; y < top + 43; ++y)
                for (int32_t x = 213; x < 223; ++x) {
                    const uint32_t p = pixels[y * kit_.screen().stride() + x];
                    EXPECT_FALSE((p & 0xFF) >= 200 && ((p >> 16) & 0xFF) <= 100 && ((p >> 8) & 0xFF) <= 100)
                        << subMode << " row " << top << ": the count runs on at x " << x;
                }
            EXPECT_GE(lowest - highest + 1, 11) << subMode << " row " << top << ": the count in a smaller font";
            EXPECT_LT(rightmost, 208) << subMode << " row " << top;
            EXPECT_GT(leftmost, nameEnd + 2) << subMode << " row " << top << ": the count touches its name";
        }
    }
}

}  // namespace

}  // namespace uickelto2_tests
