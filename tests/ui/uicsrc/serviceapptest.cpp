// The production-test status and confirmation factories on the bus, the
// test-mode handler's return to service idle, and the service sub-application's
// showing of its main window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cmdi/cmdiregistration.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "maci/cmsgmacchangesystemmode.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "msb/cmsgbusmgr.h"
#include "msbi/cmsgptstatus.h"
#include "msbi/cmsgsrccommand.h"
#include "msbi/cmsgsrcresponse.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "srci/cmsgsrctestuserconfirmed.h"
#include "pla/czipfilehandler.h"
#include "support/msgbus.h"
#include "support/nullsystem.h"
#include "support/storedzip.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "uicsrc/cuicsrcapp.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsrc/cuicsrcmodelptstatusfactory.h"
#include "uicsrc/cuicsrcmodelstate.h"
#include "uicsrc/cuicsrcmodeldqpdirection.h"
#include "uicsrc/cuicsrcscriptrunner.h"
#include "uicsrc/cuicsrcwinservice.h"
#include "uici/cuiparameters.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuithingcontainer.h"
#include "uicutil/cuimodelfilecontainer.h"
#include "uicsrc/cuicsrcptuserconfirmationfactory.h"

namespace uicsrc_tests {

namespace {

struct BusReady : SYMI::IManagerCB {
    void confirmDone() override {}
    void confirmFailed() override {}
};

struct Notified : UIF::CUIFModelCB {
    void modelChanged() override { ++n; }
    int n = 0;
};

// The machine controller's side: it announces the mode, hears the change
// requests and the confirmations.
class Controller : public MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeReceiver,
                   public SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedReceiver {
public:
    // Each request is kept as a pair of run mode and sub-mode. The log also holds requests the
    // controller itself sends through change, as the handler's test shows with its {0, 0}.
    void onMsgMACChangeSystemMode(const MACI::CMsgMACChangeSystemMode& m) override {
        requests.add({m.getRunMode(), m.getSubMode()});
    }
    void onMsgSRCTestUserConfirmed(const SRCI::CMsgSRCTestUserConfirmed& m) override {
        confirmations.add(m.getConfirmation());
    }
    msgitest::Log<std::pair<int32_t, int32_t>> requests;
    msgitest::Log<int32_t> confirmations;
    MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender mode;
    MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender change;
    SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedSender confirm;
};

class ServiceTest : public testsupport::UiThreadTest {
protected:
    // The bus is started before the threads and the controller are made, since the factories and
    // the sub-application under test take their messages from it.
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        bus_ = testsupport::startMsgBus(threads_, ready_);
        ui_ = threads_.thread("WinThread", 21);
        mac_ = threads_.thread("MAC", 22);
        threads_.runOn(mac_, [&] { controller_ = std::make_unique<Controller>(); });
        threads_.drain();
    }
    void TearDown() override {
        threads_.runOn(mac_, [&] { controller_.reset(); });
        threads_.drain();
        // The global instance is cleared before the manager shuts down, so a lookup no longer
        // finds a bus that is ending. The object itself is freed last, after the drain.
        MSBI::IMsgBusMGR::clearInstance();
        bus_->doTerminate();
        threads_.drain();
        bus_.reset();
    }
    void fromController(const std::function<void(Controller&)>& fn) {
        threads_.runOn(mac_, [&] { fn(*controller_); });
        threads_.drain();
    }
    // The caller makes the message with new and does not touch it again after handing it over. The
    // drain delivers it before the test looks at the models.
    void bus(MSBI::IMsg* message) {
        bus_->getMsgBus()->sendMsg(message);
        threads_.drain();
    }
    template <class F>
    F* startFactory() {
        // Returns a factory ready for use: created, tied to the UI thread, then initialised, in
        // this order. The empty token means that nobody waits for the confirmation. The fixture
        // keeps no pointer to it, so a test has to end it, through finish() or its own
        // deinitialize() and terminate().
        F* factory = nullptr;
        onUi([&] {
            factory = new F();
            EXPECT_TRUE(factory->create());
            EXPECT_TRUE(factory->attachThread(ui_));
            factory->initialize(UICI::CUIConfirmationTokenRef());
        });
        return factory;
    }
    void finish(UICI::IUIReactive* factory) {
        onUi([&] { factory->deinitialize(UICI::CUIConfirmationTokenRef()); });
        onUi([&] { factory->terminate(); });
    }

    // The bus manager is started with a reference to ready_, so ready_ and system_ are declared
    // before bus_ and outlive it.
    testsupport::NullSystemMGR system_;
    BusReady ready_;
    std::unique_ptr<MSB::CMsgBusMGR> bus_;
    OMThread* mac_ = nullptr;
    std::unique_ptr<Controller> controller_;
};

using Status = UICSrc::CUICSrcModelPTStatusFactory;
using Confirmation = UICSrc::CUICSrcPTUserConfirmationFactory;

}  // namespace

TEST_F(ServiceTest, EachTestHasOneStatusModelThatFollowsItsMessages) {
    Status* factory = startFactory<Status>();
    onUi([&] {
        EXPECT_STREQ(factory->getName(), "CUICSrcModelPTStatusFactory");
        // Asking for an unknown test number makes its model, hidden and with value 0; asking again
        // returns the same object.
        Status::CUICSrcModelPTStatus* fresh = factory->statusModel(70);
        EXPECT_FALSE(fresh->isVisible());
        EXPECT_EQ(fresh->value(), 0);
        EXPECT_FALSE(fresh->isSelected());
        EXPECT_FALSE(fresh->isActive());
        EXPECT_EQ(factory->statusModel(70), fresh);
    });
    Notified notified;
    onUi([&] { factory->statusModel(70)->addObserver(&notified); });
    struct Step {
        bool enabled;
        int32_t status;
        int notifications;  // in total so far
        bool selected, active;
    };
    // Status 1 makes the model active and 2 makes it selected, whether or not it is visible. A
    // message gives at most one notification: the last step changes both the flag and the status,
    // yet the total rises only from 2 to 3.
    const Step steps[] = {
        {true, 1, 1, false, true},   // passed
        {true, 1, 1, false, true},   // the same again: nobody hears
        {false, 1, 2, false, true},  // only the flag changed
        {true, 2, 3, true, false},   // failed
    };
    for (const Step& s : steps) {
        bus(new MSBI::CMsgPTStatus(70, s.enabled, s.status));
        onUi([&] {
            Status::CUICSrcModelPTStatus* model = factory->statusModel(70);
            EXPECT_EQ(notified.n, s.notifications) << s.status;
            EXPECT_EQ(model->isVisible(), s.enabled);
            EXPECT_EQ(model->value(), static_cast<float>(s.status));
            EXPECT_EQ(model->isSelected(), s.selected);
            EXPECT_EQ(model->isActive(), s.active);
        });
    }
    // A status nobody asked for makes the test's model all the same.
    bus(new MSBI::CMsgPTStatus(-5, true, 1));
    onUi([&] {
        EXPECT_EQ(factory->modelCount(), 2u);
        EXPECT_TRUE(factory->statusModel(-5)->isActive());
    });
    // De-initialised: the map is empty; a widget's reference keeps its model.
    Status::CUICSrcModelPTStatus* kept = nullptr;
    onUi([&] {
        kept = factory->statusModel(70);
        kept->retain();
        factory->deinitialize(UICI::CUIConfirmationTokenRef());
    });
    onUi([&] {
        EXPECT_EQ(factory->modelCount(), 0u);
        Status::CUICSrcModelPTStatus* renewed = factory->statusModel(70);
        // The comparison means something only because kept is still held: the address of a freed
        // model could be given to the new one.
        EXPECT_NE(renewed, kept);
        EXPECT_FALSE(renewed->isVisible());
        // The observer is a local object still registered at the old model, so it is removed
        // before the reference is given up.
        kept->removeObserver(&notified);
        kept->release();
        factory->terminate();
    });
}

TEST_F(ServiceTest, OkAndCancelFollowTheResponseAndConfirmOnlyInServiceAndProductionTest) {
    Confirmation* factory = startFactory<Confirmation>();
    struct Row {
        uint32_t response;
        bool ok, cancel;
    };
    // Response 3 offers both answers, 1 and 2 offer neither. 0, 4 and the otherwise unused 9 offer
    // only cancel, so an unexpected number does not show OK.
    const Row rows[] = {{0, false, true}, {1, false, false}, {2, false, false},
                        {3, true, true},  {4, false, true},  {9, false, true}};
    for (const Row& r : rows) {
        bus(new MSBI::CMsgSrcResponse(r.response));
        onUi([&] {
            EXPECT_EQ(factory->okModel()->isVisible(), r.ok) << r.response;
            EXPECT_EQ(factory->cancelModel()->isVisible(), r.cancel) << r.response;
        });
    }
    // reset: back to 0; a second reset notifies nobody.
    Notified notified;
    onUi([&] {
        factory->okModel()->addObserver(&notified);
        factory->cancelModel()->addObserver(&notified);
        factory->reset();
        // The last row left 9. Going back to 0 changes neither model's visibility, yet two
        // notifications arrive: the change of the value counts, not what is shown.
        EXPECT_EQ(notified.n, 2);
        factory->reset();
        EXPECT_EQ(notified.n, 2);
        EXPECT_FALSE(factory->okModel()->isVisible());
        EXPECT_TRUE(factory->cancelModel()->isVisible());
        factory->okModel()->removeObserver(&notified);
        factory->cancelModel()->removeObserver(&notified);
    });
    // The actions by run mode: 0 Sewing sends nothing. The bus bridge hands each
    // confirmation out once more from its own sender.
    const std::pair<int32_t, std::vector<int32_t>> modes[] = {{0, {}}, {2, {0, 0, 1, 1}}, {4, {0, 0, 1, 1}}, {3, {}}};
    for (const auto& [runMode, expected] : modes) {
        const size_t before = controller_->confirmations.size();
        // The run mode is copied into the capture under its own name, because not every language
        // standard lets a lambda capture a structured binding directly.
        fromController([&, runMode = runMode](Controller& c) { c.mode.send(runMode, 1); });
        onUi([&] {
            factory->okAction()->perform(nullptr);
            factory->cancelAction()->perform(nullptr);
        });
        const std::vector<int32_t> all = controller_->confirmations.values();
        std::vector<int32_t> sent(all.begin() + static_cast<long>(before), all.end());
        // The confirmations come from more than one sender, so the test does not rely on their
        // order; sorted, two of each answer compare as {0, 0, 1, 1}.
        std::sort(sent.begin(), sent.end());
        EXPECT_EQ(sent, expected) << runMode;
    }
    finish(factory);
}

TEST_F(ServiceTest, AfterAConfirmationTheHandlerAsksForServiceIdleUnlessAModeChangeFollows) {
    std::unique_ptr<UICSrc::CUICSrcApp::CTestModeHandler> handler;
    onUi([&] { handler = std::make_unique<UICSrc::CUICSrcApp::CTestModeHandler>(ui_); });
    // A confirmation counts only after a run mode of 2 or 4 was announced; the end of this test
    // shows that in run mode 0 it does nothing.
    fromController([](Controller& c) { c.mode.send(2, 51); });
    auto confirm = [&](int32_t answer) { fromController([&](Controller& c) { c.confirm.send(answer); }); };
    auto state = [&] {
        std::string name;
        onUi([&] { name = handler->getStateName(); });
        return name;
    };
    EXPECT_EQ(state(), "waitingForUserConfirmation");
    // A change request 100 ms after the confirmation: the handler leaves the mode to it.
    confirm(0);
    EXPECT_EQ(state(), "userConfirmed");
    // Ten steps of 10 ms bring the time to 100 ms, inside the 150 ms wait. The controller's
    // request then takes the place of the handler's own, and the 20 further steps pass the limit
    // to show that none follows.
    threads_.advance(10);
    fromController([](Controller& c) { c.change.send(0, 0); });
    threads_.advance(20);
    // The only entry is the controller's own request, heard back by its receiver.
    EXPECT_EQ(controller_->requests.values(), (std::vector<std::pair<int32_t, int32_t>>{{0, 0}}));
    EXPECT_EQ(state(), "waitingForUserConfirmation");
    // No request: (2, 1) after 150 ms; a second confirmation does not restart the time.
    confirm(1);
    // Counted from the first confirmation: a second one at 100 ms, no request yet at 140 ms, the
    // request there at 160 ms. Had the second one restarted the time, the request would be due
    // only at 250 ms and the last check would fail.
    threads_.advance(10);
    confirm(0);
    threads_.advance(4);
    EXPECT_EQ(controller_->requests.size(), 1u);
    threads_.advance(2);
    EXPECT_EQ(controller_->requests.values(), (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {2, 1}}));
    EXPECT_EQ(state(), "waitingForUserConfirmation");
    // Its own request did not count as a mode change; in run mode 4 the same.
    fromController([](Controller& c) { c.mode.send(4, 60); });
    confirm(0);
    threads_.advance(20);
    EXPECT_EQ(controller_->requests.size(), 3u);
    // A host's confirmation in the Sewing run mode changes nothing.
    fromController([](Controller& c) { c.mode.send(0, 0); });
    confirm(0);
    threads_.advance(20);
    EXPECT_EQ(controller_->requests.size(), 3u);
    // The handler is destroyed on the UI thread, where it was built, before TearDown takes the
    // controller and the bus away.
    onUi([&] { handler.reset(); });
}

}  // namespace uicsrc_tests

namespace uicsrc_tests {

namespace {

// The sub-application with a null constructor argument. The two overrides replace the base's own
// steps and only pass the token on to the container, which initialises and de-initialises what it
// holds.
class App : public UICSrc::CUICSrcApp {
public:
    App() : CUICSrcApp(nullptr) {}

protected:
    void onInitialize(UICI::CUIConfirmationTokenRef token) override { container().initialize(token); }
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override { container().deinitialize(token); }
};

}  // namespace

TEST_F(ServiceTest, ShowingTheMainWindowRenewsTheModelsAndChoosesTheSewingControlsCategory) {
    App* app = nullptr;
    onUi([&] {
        app = new App();
        EXPECT_TRUE(app->create());
        EXPECT_TRUE(app->container().create());
        EXPECT_TRUE(app->attachThread(ui_));
        app->initialize(UICI::CUIConfirmationTokenRef());
    });
    onUi([&] {
        EXPECT_STREQ(app->getName(), "UISubAppService");
        EXPECT_NE(app->scriptRunner(), nullptr);
        EXPECT_NE(app->testModeHandler(), nullptr);
        EXPECT_NE(app->ebyCalibrateAction(), nullptr);
        EXPECT_EQ(app->getStateName(), "initialized");
        // Start commands on the bus are not enabled before the main window is first shown; the
        // same check is true after show(2, 83).
        EXPECT_FALSE(app->isEnabled(MSBI::CMsgSrcCommand::TYPE));
    });
    // The modes are stored before the window is shown with the same pair. A start command on the
    // bus carries no sub-mode, so the script it runs later depends on the one set here.
    auto show = [&](int32_t runMode, int32_t subMode) {
        onUi([&] {
            app->setRunMode(runMode);
            app->setSubMode(subMode);
            app->showMainWindow(runMode, subMode);
        });
    };
    auto category = [&] {
        int32_t current = -1;
        onUi([&] { current = app->sewControl()->currentCategory(); });
        return current;
    };
    // A passed test, then the screen again: the models start afresh.
    bus(new MSBI::CMsgSrcResponse(3));
    onUi([&] {
        EXPECT_EQ(app->stateModel()->value(), 3);
        EXPECT_TRUE(app->ptUserConfirmationFactory()->okModel()->isVisible());
    });
    show(2, 83);
    onUi([&] {
        EXPECT_EQ(app->stateModel()->value(), 0);
        EXPECT_FALSE(app->ptUserConfirmationFactory()->okModel()->isVisible());
        EXPECT_TRUE(app->isEnabled(MSBI::CMsgSrcCommand::TYPE));
    });
    // The category follows both numbers: sub-mode 92 gives 12 in run mode 4 but 10 in run mode 2,
    // while in run mode 2 83 gives 11 and 138 gives 13.
    EXPECT_EQ(category(), 11);
    show(4, 92);
    EXPECT_EQ(category(), 12);
    show(2, 92);
    EXPECT_EQ(category(), 10);
    show(2, 138);
    EXPECT_EQ(category(), 13);
    show(2, 51);
    EXPECT_EQ(category(), 13);
    // The settings sub-modes put the sewing control down; the next one starts it again.
    show(2, 21);
    onUi([&] { EXPECT_EQ(app->sewControl()->getStateName(), "uninitialized"); });
    // Initialising is confirmed after the start was asked for: the next showing starts it.
    show(2, 51);
    onUi([&] { EXPECT_EQ(app->sewControl()->getStateName(), "initialized"); });
    show(2, 51);
    onUi([&] {
        const std::string running = app->sewControl()->getStateName();
        EXPECT_NE(running, "initialized");
        EXPECT_NE(running, "uninitialized");
    });
    // A start command on the bus runs the sub-mode's script (the archive is missing here).
    bus(new MSBI::CMsgSrcCommand(0));
    // Sub-mode 51 was the last one shown, hence this script's name.
    onUi([&] {
        EXPECT_EQ(app->scriptRunner()->statusText(),
                  "Failed to Load: servicescriptsstandard.zip|SensorMainCrankPosition.xml");
    });
    onUi([&] { app->deinitialize(UICI::CUIConfirmationTokenRef()); });
    onUi([&] { app->terminate(); });
}

}  // namespace uicsrc_tests

namespace uicsrc_tests {

namespace {

// Replaces the release of the widgets with a counter, so that the test can see close() call it;
// the base's version does not run.
class Window : public UICSrc::CUICSrcWinService {
public:
    explicit Window(UICSrc::CUICSrcApp* app) : CUICSrcWinService(app) {}
    void releaseWidgets() override { ++released; }
    int released = 0;
};

}  // namespace

TEST_F(ServiceTest, TheWindowHandsOutTheSubApplicationsMembersAndItsOwnLists) {
    App* app = nullptr;
    // The sub-application is created and attached but not initialised. Handing out its members
    // needs no more, and at the end only terminate() follows.
    onUi([&] {
        app = new App();
        app->create();
        app->container().create();
        EXPECT_TRUE(app->attachThread(ui_));
    });
    onUi([&] {
        // The window lives only inside this lambda, so it is destroyed on the UI thread and before
        // the sub-application it was given ends.
        Window window(app);
        EXPECT_EQ(window.dqpDirectionModel(false), static_cast<UIF::CUIFValueModel*>(app->dqpDirectionModel()));
        EXPECT_EQ(window.dqpDirectionModel(true), static_cast<UIF::CUIFValueModel*>(app->dqpDirection2Model()));
        EXPECT_NE(window.dqpDirectionModel(true), window.dqpDirectionModel(false));
        EXPECT_EQ(window.ptOkModel(), app->ptUserConfirmationFactory()->okModel());
        EXPECT_EQ(window.ptCancelAction(), app->ptUserConfirmationFactory()->cancelAction());
        EXPECT_EQ(window.scriptRunnerModel(), static_cast<UIF::CUIFPresentationModel*>(app->scriptRunner()));
        EXPECT_EQ(window.resetToFactoryAction16(), app->resetToFactoryAction16());
        EXPECT_NE(window.resetToFactoryAction16(), window.resetToFactoryAction12());
        EXPECT_EQ(window.ptStatusModel(70), app->ptStatusFactory()->statusModel(70));
        // The scripts list is the window's own, made once; a file list is new each time.
        UICUtil::CUIModelFileContainer* scripts = window.serviceScriptsModel();
        EXPECT_EQ(window.serviceScriptsModel(), scripts);
        EXPECT_EQ(scripts->getArchive(), "servicescripts.zip");
        EXPECT_EQ(scripts->getPattern(), "*.xml");
        // The window's own list does not start a script on selection, while a list from
        // createFileListModel() does, even for the same archive.
        EXPECT_FALSE(scripts->isStartOnSelect());
        UICUtil::CUIModelFileContainer* first = window.createFileListModel("servicescripts.zip");
        UICUtil::CUIModelFileContainer* second = window.createFileListModel("servicescripts.zip");
        EXPECT_NE(first, second);
        EXPECT_TRUE(first->isStartOnSelect());
        // Each call made a separate list, so each is taken and let go once, as a widget would do.
        // Neither pointer is used afterwards.
        for (auto* list : {first, second}) {
            list->retain();
            list->release();
        }
        // The adapter comes from the sub-application's cache.
        UICI::CUIParamAdapter* adapter = window.parameterAdapter(141);
        // The window returns the same adapter as the sub-application's own lookup. Handing one out
        // does not make hasParameters() true.
        EXPECT_EQ(adapter, app->parameters().adapter(141));
        EXPECT_FALSE(window.hasParameters());
        adapter->retain();  // a widget's hold, let go again
        adapter->release();
        window.close();
        EXPECT_EQ(window.released, 1);
    });
    onUi([&] { app->terminate(); });
}

}  // namespace uicsrc_tests

namespace uicsrc_tests {

TEST_F(ServiceTest, IdleStopsTheRunningScriptAndACategoryIsOpenedOnlyWhenItChanges) {
    // This static belongs to this test body alone and keeps a repeated run in the same process
    // from registering the creators again.
    static const bool registered = [] {
        CMDI::registerCreators();
        return true;
    }();
    (void)registered;
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.file("AppData"));
    // The script is a single wait of 5000 ms. It prints nothing and does not end by itself before
    // the mode changes, so the "Test failed!" below comes from the abort.
    dir.write("AppData/servicescriptsstandard.zip",
              testsupport::storedZip({{"SensorMainCrankPosition.xml",
                                       "<root><CCmdComposite><Commands><Element v=\"CCmdWait\"><TimeoutMs>5000"
                                       "</TimeoutMs></Element></Commands></CCmdComposite></root>"}}));
    FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir.file("prog")));
    // Made after the file factory is set; the two are undone in reverse order at the end.
    auto zip = std::make_unique<PLA::CZIPFileHandler>();
    App* app = nullptr;
    onUi([&] {
        app = new App();
        app->create();
        app->container().create();
        EXPECT_TRUE(app->attachThread(ui_));
        app->initialize(UICI::CUIConfirmationTokenRef());
    });
    auto show = [&](int32_t runMode, int32_t subMode) {
        onUi([&] {
            app->setRunMode(runMode);
            app->setSubMode(subMode);
            app->showMainWindow(runMode, subMode);
        });
    };
    // The first showing enables the start command on the bus and sets sub-mode 51; without it the
    // command below would not reach the runner.
    show(2, 51);
    bus(new MSBI::CMsgSrcCommand(0));
    onUi([&] { EXPECT_TRUE(app->scriptRunner()->isRunning()); });
    // Service idle: the script still running gets its abort, and none starts.
    show(2, 1);
    onUi([&] {
        EXPECT_FALSE(app->scriptRunner()->isRunning());
        EXPECT_EQ(app->scriptRunner()->statusText(), "Test failed!");
    });
    Notified opened;
    onUi([&] { app->sewControl()->stitchCategoryModel()->addObserver(&opened); });
    show(2, 83);
    show(2, 83);
    // The first showing of 83 moves the category to 11 and notifies; the second finds 11 already
    // open. The observer was added after the idle showing, so earlier changes are not counted.
    EXPECT_EQ(opened.n, 1);
    onUi([&] { app->sewControl()->stitchCategoryModel()->removeObserver(&opened); });
    onUi([&] { app->deinitialize(UICI::CUIConfirmationTokenRef()); });
    onUi([&] { app->terminate(); });
    zip.reset();
    FSAI::IAbstractFactory::deleteInstance();
}

}  // namespace uicsrc_tests
