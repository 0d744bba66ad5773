/*
 * Checks a sub-application, a manager and the main application by giving them messages on the UI
 * thread and reading back what they publish, count or show. The sub-application is started by its
 * tests themselves, so that another receiver can be on the bus first; the main application comes
 * up ready from the shell fixture. Results that depend on a token or on start() are read after
 * threads_.drain(), and those that depend on widgets after the kit has settled too. The classes at
 * the end add a kit, so that windows have a manager to open on and closing down meets a real
 * widget tree.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "msbi/cmsgsysteminitialized.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "shellfixture.h"
#include "support/uibus.h"
#include "support/uikit.h"
#include "peg/l32screen.h"
#include "symi/cconfirmationtoken.h"
#include "uicutil/cuimodelbobbinwinderspeed.h"
#include "uicutil/cuimodelmaintenance.h"
#include "uickelto2/cuicmgr.h"
#include "uickelto2/cuisubappsewing.h"
#include "uickelto2/cuisubapptest.h"
#include "uickelto2/cuiwinsewing.h"
#include "uickelto2/cuiwinwelcome.h"
#include "uif/cuifdialog.h"
#include "uif/cuifpanel.h"

namespace uickelto2_tests {

using UICKelto2::CUISubAppTest;

// The last published value of each display parameter, as the receivers saw it.
struct Display : PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
    // Reading a key with [] that was not published gives 0, so an expectation of 38 or 80 also
    // fails when nothing was sent.
    std::map<int32_t, int32_t> value;
    // Counts per key, so that silence can be told from a published 0: a key that was never
    // announced has no entry.
    std::map<int32_t, int32_t> announcements;
    Display() {
        subscribe(74);
        subscribe(75);
    }
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& m) override {
        // Takes the TEMP value, which is where a limited request shows: 150 asked for 75 is
        // recorded as 100.
        value[m.getKey()] = m.getParameter()->getValue(PARI::CParameter::TEMP, true)->asLong();
        ++announcements[m.getKey()];
    }
};

// Counts as an owner merely by being subscribed to change requests for 74; the handler can stay
// empty. The subscription to 74 alone is enough to make the sub-application leave 75 alone as
// well.
struct OtherOwner : PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
    OtherOwner() { subscribe(74); }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter&) override {}
};

// Starting is a separate call and not part of SetUp, because ownership is settled while the
// sub-application comes up. TearDown uses app_ without a check, so a test has to call start().
class TestSubApp : public testsupport::UiBusFixture {
protected:
    // The display receiver is made before the sub-application, otherwise the values published
    // during the start would go by unseen. Creation runs on the UI thread; relations, thread and
    // initialisation follow in that order.
    void start() {
        onUi([this] {
            display_ = new Display();
            app_ = new CUISubAppTest(nullptr);
            ASSERT_TRUE(app_->create());
        });
        ASSERT_TRUE(app_->resolveRelations());
        ASSERT_TRUE(app_->attachThread(ui_));
        testsupport::UiRootToken root;
        app_->initialize(root.take());
        // The token is confirmed by work on the UI thread, so done() means something only after
        // the drain.
        threads_.drain();
        ASSERT_TRUE(root.done());
    }
    // De-initialisation is drained before terminate() is called, and termination before the
    // receivers go. These are deleted on the UI thread, where they were made, while the bus of the
    // base fixture is still up; other_ may be null, which delete accepts.
    void TearDown() override {
        testsupport::UiRootToken root;
        app_->deinitialize(root.take());
        threads_.drain();
        app_->terminate();
        threads_.drain();
        onUi([this] {
            delete display_;
            delete other_;
        });
        UiBusFixture::TearDown();
    }
    // Sends the bare value with no minimum or maximum, so limits seen in the answer come from the
    // receiving side.
    void request(int32_t id, int32_t value) {
        onUi([&] {
            PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender().send(MMU::CRcPtrConst<PARI::CParameter>(
                new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value))));
        });
    }

    Display* display_ = nullptr;
    // Stays null unless a test makes one before start().
    OtherOwner* other_ = nullptr;
    CUISubAppTest* app_ = nullptr;
};

TEST_F(TestSubApp, WithoutAnotherOwnerItPublishesAndClampsTheDisplayParameters) {
    start();
    EXPECT_TRUE(app_->ownsDisplayParameters());
    EXPECT_EQ(CUISubAppTest::instance(), app_);
    EXPECT_EQ(display_->value[74], 38);
    EXPECT_EQ(display_->value[75], 80);
    struct Case {
        int32_t id;
        int32_t requested;
        int32_t published;
    };
    // Both limits are met from outside: 75 goes from 150 down to 100 and from 5 up to 20, and 74
    // from 10 up to 20. The request of 55 for 74 lies between and passes unchanged.
    for (const Case& c : {Case{75, 150, 100}, Case{75, 5, 20}, Case{74, 55, 55}, Case{74, 10, 20}}) {
        request(c.id, c.requested);
        EXPECT_EQ(display_->value[c.id], c.published) << c.id << " " << c.requested;
    }
}

TEST_F(TestSubApp, AnotherOwnerOfTheDisplayParametersKeepsThem) {
    // Has to come before start(), since the sub-application must find the other subscriber when it
    // comes up.
    onUi([this] { other_ = new OtherOwner(); });
    start();
    EXPECT_FALSE(app_->ownsDisplayParameters());
    request(75, 150);
    // Covers the start as well as the request: neither the initial values nor an answer to 150 may
    // have been announced.
    EXPECT_EQ(display_->announcements.count(74), 0u);
    EXPECT_EQ(display_->announcements.count(75), 0u);
}

using UiManager = testsupport::UiBusFixture;

TEST_F(UiManager, TheFatalErrorHookSendsOneExceptionAndAMissingMainApplicationFailsItsSteps) {
    testsupport::UiBusRecorder recorder{1};
    UICKelto2::CUICMGR manager;
    manager.onFatalError();
    threads_.drain();
    const auto seen = recorder.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].second, "FATAL ERROR! PLEASE RESTART MACHINE!");
    EXPECT_EQ(manager.getName(), std::string("UIC"));
    EXPECT_TRUE(manager.needsWinThread());
    EXPECT_EQ(manager.getDefaultPriority(), 30u);
    // Collects both tokens; two failures mean that each step refused its own token instead of
    // leaving it open.
    testsupport::UiOutcome outcome;
    manager.doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)));
    manager.doPrepareTerminate(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)));
    EXPECT_EQ(outcome.failed.load(), 2);
    EXPECT_FALSE(manager.doReadConfiguration());
}

class MainAppFlows : public ShellFixture {
protected:
    // Calls the handler directly on the UI thread, not through the bus, so the message can live on
    // the stack for the length of the call.
    void systemInitialized(const char* text) {
        onUi([&] {
            MSBI::CMsgSystemInitialized message(text);
            app_->onMsgSystemInitialized(message);
        });
    }
};

TEST_F(MainAppFlows, AnEmptyWelcomeTextEntersTheInitialModeAndTheStartClosesTheWelcomeWindowOnce) {
    testsupport::UiBusRecorder recorder{13};
    EXPECT_EQ(app_->welcomeWindow()->appStatus(), 1);
    systemInitialized("Hello");
    EXPECT_EQ(recorder.count(13), 0u);
    EXPECT_STREQ(app_->welcomeWindow()->welcomeText(), "Hello");
    systemInitialized("");
    // The text "Hello" left this count at 0; only the empty text raises it to 1.
    EXPECT_EQ(recorder.count(13), 1u);
    ASSERT_TRUE(enter(0, 0));
    app_->start();
    threads_.drain();
    EXPECT_EQ(app_->welcomeWindow()->appStatus(), 3);
    EXPECT_FALSE(app_->welcomeWindow()->isOpen());
    ASSERT_TRUE(enter(1, 0));
    app_->start();  // a second start leaves the welcome window alone
    threads_.drain();
    EXPECT_EQ(app_->welcomeWindow()->appStatus(), 3);
    EXPECT_FALSE(app_->welcomeWindow()->isOpen());
}

TEST_F(MainAppFlows, TheRunModeSetsTheBobbinWinderAndMaintenanceFlags) {
    struct Case {
        int32_t runMode;
        int32_t subMode;
        bool bobbinWinder;
        bool maintenance;
    };
    // One application runs through the rows in order, so flags must also come back: 2/84 has both
    // off, 2/1 turns on the bobbin winder alone, 1/0 turns on both. In run mode 2 the sub mode
    // decides.
    const Case cases[] = {{0, 0, true, true}, {2, 64, false, false}, {2, 84, false, false}, {2, 1, true, false},
                          {1, 0, true, true}, {4, 0, false, false},  {3, 1, true, true},    {5, 0, false, false},
                          {6, 6, true, true}, {8, 91, false, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(enter(c.runMode, c.subMode));
        EXPECT_EQ(app_->bobbinWinderSpeedModel()->isEnabled(), c.bobbinWinder) << c.runMode << "/" << c.subMode;
        EXPECT_EQ(app_->maintenanceModel()->isEnabled(), c.maintenance) << c.runMode << "/" << c.subMode;
    }
}

TEST_F(MainAppFlows, TheDisplayContrastSetsTheScreensIntensityAgainstItsDefault) {
    testsupport::UiKit kit;
    auto contrast = [&](int32_t value, PARI::CVariant* byDefault) {
        auto* parameter = new PARI::CParameter(74, byDefault);
        parameter->setTempLong(value);
        onUi([&] {
            app_->onMsgPARParameterChanged(
                PARI::CMsgPARParameterChanged(MMU::CRcPtrConst<PARI::CParameter>(parameter)));
        });
        return kit.screen().intensity();
    };
    // The intensity is the value as a percentage of the default: 30 of 60 gives 50, and 90 of 60
    // gives 150.
    EXPECT_EQ(contrast(30, new PARI::CVariant(int32_t{60})), 50);
    EXPECT_EQ(contrast(90, new PARI::CVariant(int32_t{60})), 150);
    EXPECT_EQ(contrast(20, new PARI::CVariant(int32_t{0})), 150);  // no default to scale by
}

TEST_F(MainAppFlows, TheDebugWelcomeTextMeansTheMachineStatePageForTheHelpKey) {
    auto welcome = [&](const char* text) {
        onUi([&] {
            app_->onMsgPARParameterChanged(PARI::CMsgPARParameterChanged(
                MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(259, new PARI::CVariant(text)))));
        });
        return app_->helpKeyShowsMachineState();
    };
    EXPECT_TRUE(welcome("DEBUG"));
    EXPECT_FALSE(welcome("kalpo"));
    // The match is exact, so a trailing blank is enough to miss it. The next line returns to the
    // exact text to show that the answer follows the latest value and does not stick.
    EXPECT_FALSE(welcome("DEBUG "));
    EXPECT_TRUE(welcome("DEBUG"));
    EXPECT_FALSE(welcome("Hello"));
}

}  // namespace uickelto2_tests

namespace uickelto2_tests {

// The kit is up before the main application initialises, as the UI host makes sure.
class MainAppOnTheKit : public ShellFixture {
protected:
    // Members are constructed before SetUp runs and destroyed after TearDown, which is what keeps
    // the kit alive around the application's whole life.
    testsupport::UiKit kit_;
};

TEST_F(MainAppOnTheKit, TheWelcomeWindowShowsFromTheInitialisationToTheStartThenTheRunModesScreen) {
    ASSERT_TRUE(app_->welcomeWindow()->isOpen());
    EXPECT_EQ(app_->welcomeWindow()->rootWidget()->parent(), &kit_.manager());
    EXPECT_EQ(app_->welcomeWindow()->appStatus(), 1);
    ASSERT_TRUE(enter(0, 0));
    app_->start();
    threads_.drain();
    kit_.settle();
    EXPECT_FALSE(app_->welcomeWindow()->isOpen());
    // The sewing screen in its place.
    ASSERT_NE(app_->sewingApp()->mainWindow()->rootWidget(), nullptr);
    EXPECT_EQ(app_->sewingApp()->mainWindow()->rootWidget()->parent(), &kit_.manager());
}

// Closing down while the bobbin winder's window is open: the window's tree goes through the
// kit's deferred destroy after the knob map has gone, and its value button's hide actions pop
// the knobs' items then.
class ClosingDownOnTheKit : public MainAppOnTheKit {
protected:
    // The deferred destroy runs on the UI thread, where the tree's hide actions may send.
    void TearDown() override {
        MainAppOnTheKit::TearDown();
        // Comes after the base TearDown because the trees to destroy are queued there; settling
        // earlier would leave them pending.
        onUi([this] { kit_.settle(); });
    }
};

TEST_F(ClosingDownOnTheKit, TheBobbinWinderWindowOpenAtTheEndLeavesNoKnobActionBehind) {
    ASSERT_TRUE(enter(0, 0));
    app_->start();
    threads_.drain();
    kit_.settle();
    onUi([] {
        auto* speed =
            new PARI::CParameter(258, new PARI::CVariant(60), new PARI::CVariant(20), new PARI::CVariant(100));
        // The value 95 differs from the default of 60 and lies within the range of 20 to 100.
        speed->setTempValue(new PARI::CVariant(95));
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(MMU::CRcPtrConst<PARI::CParameter>(speed));
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
            MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(181, new PARI::CVariant(true))));
    });
    kit_.settle();
    ASSERT_TRUE(app_->bobbinWinderSpeedModel()->isActivated());
    // The dialog must still be open when the body ends, as the case under test happens in
    // TearDown.
    EXPECT_NE(dynamic_cast<UIF::CUIFDialog*>(kit_.manager().firstChild()), nullptr);
}

}  // namespace uickelto2_tests
