#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cmdi/cmdiregistration.h"
#include "kici/cmsgkicactivateled.h"
#include "kici/kiciregistration.h"
#include "msbi/cmsgsrcresponse.h"
#include "msbi/imsgbus.h"
#include "pari/pariregistration.h"
#include "servicefixture.h"
#include "support/tracecapture.h"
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

class ServiceTestCards : public ServiceScreen {
protected:
    void TearDown() override {
        if (lights_ != nullptr) onUi([this] { delete lights_; });
        ServiceScreen::TearDown();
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
    EXPECT_TRUE(matches("uickelto2servicedqpsensor"));
}

// The thread cutter test starts on show and stops once on leaving; its status deck carries the
// only buttons, none while the test runs or steps.
TEST_F(ServiceTestCards, TheThreadCutterTestRunsWhileShownWithTheButtonsOfItsState) {
    ASSERT_TRUE(show(2, 1));
    ServiceRequests requests;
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
    EXPECT_TRUE(matches("uickelto2servicethreadcutter"));
    respond(3);
    EXPECT_TRUE(shows("cutterEsc3"));
    EXPECT_TRUE(shows("cutterOk"));
    respond(1);
    ASSERT_TRUE(show(2, 1));
    EXPECT_EQ(requests.commands(), (std::vector<int32_t>{0, 2}));
    ASSERT_TRUE(show(2, 87));
    EXPECT_EQ(requests.commands(), (std::vector<int32_t>{0, 2, 0}));
    EXPECT_EQ(shownPosition("cutterStatusDeck"), 0);  // the state starts again with the sub-mode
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
// scopes; ESC shows on both cards and the question is gone on the next showing.
TEST_F(ServiceTestCards, TheResetScreensResetOnlyOnTheSecondOk) {
    ASSERT_TRUE(show(2, 1));
    ParameterRequests& requests = parameterRequests({});
    struct Case {
        int32_t subMode;
        const char* title;
        const char* deck;
        const char* first;
        const char* second;
        const char* escape;
        const char* reset;
    };
    for (const Case& c : {Case{99, "6f Reset Thread Tensions", "resetTensionDeck", "resetTensionOk",
                               "resetTensionConfirm", "resetTensionEsc", "reset 16"},
                          Case{102, "6g Reset All Settings", "resetAllDeck", "resetAllOk", "resetAllConfirm",
                               "resetAllEsc", "reset 12"}}) {
        subMode(c.subMode);
        ASSERT_EQ(titleOf(shownCard("testDeck")), c.title);
        EXPECT_EQ(shownPosition(c.deck), 0) << c.subMode;
        clickOn(c.first);
        EXPECT_EQ(shownPosition(c.deck), 1) << c.subMode;
        EXPECT_TRUE(requests.seen.empty()) << c.subMode;
        EXPECT_TRUE(window()->widgetNamed(c.escape)->isVisible()) << c.subMode;
        if (c.subMode == 102) {
            EXPECT_TRUE(matches("uickelto2serviceresetall"));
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
    EXPECT_TRUE(matches("uickelto2servicethreader"));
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
            kit_.ticks(1);
            flush();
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
    EXPECT_TRUE(matches("uickelto2servicesavesettings"));
    respond(4);
    clickOn("saveConfirm");
    EXPECT_EQ(requests.commands().back(), 0);  // a result: eStart again
    ASSERT_TRUE(show(2, 21));
    ASSERT_EQ(titleOf(shownCard("testDeck")), "1g Load Customer Settings");
    EXPECT_EQ(shownPosition("loadStatusDeck"), 0);
}

}  // namespace

}  // namespace uickelto2_tests
