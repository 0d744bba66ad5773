// The setup sub-application's members and main-window rules, the deletion of the personal
// sewing programs on a factory reset, and the count of the personal entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../uicutil/catalogfixture.h"
#include "msb/cmsgbusmgr.h"
#include "msbi/imsgbusmgr.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "support/msgbus.h"
#include "support/nullsystem.h"
#include "support/servicetable.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "uici/cuithingcontainer.h"
#include "uicstp/cuiactionstpdeletepersonalsewingprogram.h"
#include "uicstp/cuicstpapp.h"
#include "uicstp/cuicstpwinsetup.h"
#include "uicutil/cuimodelsymsubmode.h"
#include "uicutil/cuimodelresettofactory.h"
#include "uicutil/cuimodelvalue.h"
#include "uicutil/cuistoragedevicecatalog.h"

namespace uicstp_tests {

using uicutil_tests::catalogtest::FakeDevice;
using uicutil_tests::catalogtest::FakeManager;
using Strings = std::vector<std::string>;

namespace {

class App : public UICStp::CUICStpApp {
public:
    App() : CUICStpApp(nullptr) {}
    std::string stateObjectName(const char* state) const { return chart_.find(state)->getName(); }

protected:
    void onInitialize(UICI::CUIConfirmationTokenRef token) override { container().initialize(token); }
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override { container().deinitialize(token); }
};

struct CountWindow : UICStp::CUICStpWinSetup {
    using CUICStpWinSetup::CUICStpWinSetup;
    void close() override {}
};

struct BusReady : SYMI::IManagerCB {
    void confirmDone() override {}
    void confirmFailed() override {}
};

// Knows the subsystems it is told of.
struct System : testsupport::NullSystemMGR {
    bool isSubSystemRegistered(const std::string& name) override {
        return std::find(registered.begin(), registered.end(), name) != registered.end();
    }
    Strings registered;
};

Strings deletions(const FakeDevice* device) {
    Strings found;
    for (const std::string& request : device->requests)
        if (request.rfind("delete ", 0) == 0) found.push_back(request);
    return found;
}

}  // namespace

// The sub-application on a UI thread of a deterministic framework with the message bus, its
// catalogues on the fake device manager.
class SetupApp : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        manager = uicutil_tests::catalogtest::installManager();
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        bus_ = testsupport::startMsgBus(threads_, ready_);
        ui_ = threads_.thread("WinThread", 21);
        onUi([&] {
            app = new App();
            EXPECT_TRUE(app->create());
            EXPECT_TRUE(app->container().create());
            app->container().resolveRelations();
            EXPECT_TRUE(app->attachThread(ui_));
            app->initialize(UICI::CUIConfirmationTokenRef());
        });
    }
    void TearDown() override {
        UICStp::CUIActionStpDeletePersonalSewingProgram::setSetupInitialized(false);
        onUi([&] { app->deinitialize(UICI::CUIConfirmationTokenRef()); });
        onUi([&] { app->terminate(); });
        MSBI::IMsgBusMGR::clearInstance();
        bus_->doTerminate();
        threads_.drain();
        bus_.reset();
        uicutil_tests::catalogtest::removeManager();
    }
    void show(int32_t subMode) {
        onUi([&] { app->showMainWindow(3, subMode); });
    }
    // Each device with its entries.
    FakeDevice* device(const char* name, const Strings& entries) {
        FakeDevice* added = manager->add(name);
        for (const std::string& entry : entries) added->medium->entry(entry);
        return added;
    }

    FakeManager* manager = nullptr;
    System system_;
    BusReady ready_;
    std::unique_ptr<MSB::CMsgBusMGR> bus_;
    App* app = nullptr;
};

TEST_F(SetupApp, TheMembersAreMadeAndTheHandlerIsNamedForSetup) {
    EXPECT_STREQ("UISubAppSetup", app->getName());
    for (const char* state :
         {"UIApp", "uninitialized", "initializing", "ready", "initialized", "started", "uninitializing"})
        EXPECT_EQ(std::string("CUICStpApp_") + state, app->stateObjectName(state));
    EXPECT_NE(app->paramApplyAndSaveAction(), nullptr);
    EXPECT_NE(app->resetToFactoryModel(), nullptr);
    EXPECT_NE(app->deletePersonalSewingProgramAction(), nullptr);
    EXPECT_EQ(12, app->deletePersonalSewingProgramAction()->getScope());
    EXPECT_EQ(1.0f, app->optionModel()->maximum());
    EXPECT_EQ(2.0f, app->pageModel()->maximum());
    EXPECT_EQ(0.0f, app->pageModel()->value());
}

// Showing sets the sub-mode and the option back to 0 and chooses the page of the sub-modes
// that have one; the others leave it.
TEST_F(SetupApp, ShowingChoosesThePageOfItsSubMode) {
    const struct {
        int32_t subMode;
        float page;
    } cases[] = {{160, 2}, {5, 2}, {0, 0}, {22, 1}, {102, 1}, {1, 0}, {23, 0}};
    for (const auto& c : cases) {
        onUi([&] { app->optionModel()->setValue(1); });
        show(c.subMode);
        EXPECT_EQ(c.page, app->pageModel()->value()) << c.subMode;
        EXPECT_EQ(c.subMode, app->subModeModel()->subMode());
        EXPECT_EQ(0.0f, app->optionModel()->value()) << c.subMode;
    }
}

// Without an embroidery subsystem the factory reset opens only the sewing catalogues.
TEST_F(SetupApp, TheFactoryResetOpensTheSewingCataloguesOnly) {
    show(1);
    EXPECT_TRUE(manager->asked.empty());
    show(102);
    EXPECT_EQ((Strings{"MyCombination", "Personal"}), manager->asked);
}

// With the embroidery the factory reset also opens the designs and the embroidery card.
TEST_F(SetupApp, TheFactoryResetWithEmbroideryOpensItsCataloguesToo) {
    for (const char* subsystem : {"EMC", "EBY"}) {
        system_.registered = {subsystem};
        manager->asked.clear();
        show(102);
        EXPECT_EQ((Strings{"MyCombination", "Personal", "MyDesign", "EBY_PC_CARD"}), manager->asked) << subsystem;
    }
}

// Only the sewing scopes delete; before the setup was ever initialised the combinations are
// only emptied.
TEST_F(SetupApp, TheDeletionClearsBothCataloguesForTheSewingScopesOnly) {
    FakeDevice* combinations = device("MyCombination", {"Combi1", "Combi2"});
    FakeDevice* personal = device("Personal", {"Mine"});
    show(102);
    UICStp::CUIActionStpDeletePersonalSewingProgram* deletion = app->deletePersonalSewingProgramAction();

    deletion->setScope(4);
    onUi([&] { deletion->action()->perform(nullptr); });
    EXPECT_TRUE(deletions(combinations).empty());
    EXPECT_TRUE(deletions(personal).empty());

    deletion->setScope(8);
    onUi([&] { deletion->action()->perform(nullptr); });
    EXPECT_TRUE(deletions(combinations).empty());
    EXPECT_EQ((Strings{"delete Mine"}), deletions(personal));

    UICStp::CUIActionStpDeletePersonalSewingProgram::setSetupInitialized(true);
    personal->requests.clear();
    deletion->setScope(12);
    onUi([&] { deletion->action()->perform(nullptr); });
    EXPECT_EQ((Strings{"delete Combi1", "delete Combi2"}), deletions(combinations));
}

// The count follows the device "Personal" at each draw; none disables the bound button.
TEST_F(SetupApp, TheCountOfPersonalEntriesIsTakenAgainAtEachDraw) {
    onUi([&] {
        CountWindow window(app);
        UICStp::CUICStpWinSetup::CModelNrOfPersonalSewingEntries* count = window.nrOfPersonalSewingEntriesModel();
        EXPECT_EQ(count, window.nrOfPersonalSewingEntriesModel());
        count->prepareDraw(nullptr);
        EXPECT_EQ(0.0f, count->value());
        EXPECT_FALSE(count->isEnabled());

        FakeDevice* personal = device("Personal", {"A", "B"});
        personal->medium->folder("Sub")->entry("C");
        count->prepareDraw(nullptr);
        EXPECT_EQ(3.0f, count->value());
        EXPECT_TRUE(count->isEnabled());
    });
}

// The deletion the user confirms on its own card deletes whatever scope the factory reset set
// last, and leaves that scope as it was.
TEST_F(SetupApp, TheConfirmedDeletionOfThePersonalProgramsActsAfterAnEmbroideryScopeToo) {
    UICStp::CUIActionStpDeletePersonalSewingProgram::setSetupInitialized(true);
    FakeDevice* combinations = device("MyCombination", {"Combi1"});
    FakeDevice* personal = device("Personal", {"Mine"});
    show(102);
    UICStp::CUIActionStpDeletePersonalSewingProgram* deletion = app->deletePersonalSewingProgramAction();
    onUi([&] { app->resetToFactoryModel()->setValue(1); });
    ASSERT_EQ(4, deletion->getScope());
    onUi([&] { deletion->action()->perform(nullptr); });
    EXPECT_TRUE(deletions(personal).empty());

    onUi([&] {
        CountWindow window(app);
        window.deletePersonalProgramsAction()->perform(nullptr);
    });
    EXPECT_EQ((Strings{"delete Combi1"}), deletions(combinations));
    EXPECT_EQ((Strings{"delete Mine"}), deletions(personal));
    EXPECT_EQ(4, deletion->getScope());
}

}  // namespace uicstp_tests
