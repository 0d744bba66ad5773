#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "msb/cmsgbusmgr.h"
#include "msbi/imsgbusmgr.h"
#include "mmu/cpagespares.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/msgbus.h"
#include "support/nullsystem.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "symi/isystemmgr.h"
#include "uici/cuiconfirmationtoken.h"
#include "uici/cuithingcontainer.h"
#include "uici/iuimainapp.h"
#include "uici/iuireactive.h"
#include "uici/iuisubapp.h"
#include "uici/uicitrace.h"
#include "uuii/iuuimgr.h"
#include "ver/cversioninfo.h"

namespace uici_tests {

using UICI::CUIConfirmationToken;
using UICI::CUIConfirmationTokenRef;

struct Confirmation : SYMI::IManagerCB {
    std::atomic<int> done{0};
    void confirmDone() override { ++done; }
    void confirmFailed() override {}
};

// A system token wrapped as the UI's root token.
struct RootToken {
    Confirmation outcome;
    CUIConfirmationTokenRef ref{
        new CUIConfirmationToken(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)), nullptr)};
    // Hands the token on and lets go of the own handle.
    CUIConfirmationTokenRef take() {
        CUIConfirmationTokenRef copy = ref;
        ref.release();
        return copy;
    }
    bool done() const { return outcome.done.load() == 1; }
};

class Reactive : public UICI::IUIReactive {
public:
    explicit Reactive(OMThread* thread) : IUIReactive(thread) {}
    std::atomic<int> inits{0};
    std::atomic<int> starts{0};
    bool keep = false;
    CUIConfirmationTokenRef kept;

protected:
    void onInitialize(CUIConfirmationTokenRef token) override {
        ++inits;
        if (keep) kept = token;
    }
    void onDeinitialize(CUIConfirmationTokenRef) override {}
    void startChildren() override { ++starts; }
};

class UiReactiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui_ = threads_.thread("UI", 21);
        object_ = new Reactive(nullptr);
        ASSERT_TRUE(object_->attachThread(ui_));
    }
    void TearDown() override {
        threads_.runOn(ui_, [this] { delete object_; });
        threads_.drain();
    }
    std::string state() { return object_->getStateName(); }

    msgitest::Threads threads_;
    OMThread* ui_ = nullptr;
    Reactive* object_ = nullptr;
};

TEST_F(UiReactiveTest, AnObjectThatKeepsNoTokenIsReadyAtOnceAndStartsOnce) {
    EXPECT_EQ(state(), "uninitialized");
    object_->start();  // before the confirmation: discarded
    threads_.drain();
    RootToken root;
    UICI::trace.source().setThreshold(TCSI::TL_INFO);
    testsupport::TraceCapture trace;
    object_->initialize(root.take());
    threads_.drain();
    EXPECT_TRUE(root.done());
    EXPECT_TRUE(trace.contains("IUIReactive::onUIConfirmDone"));
    UICI::trace.source().resetThreshold();
    EXPECT_EQ(state(), "initialized");
    EXPECT_EQ(object_->getPendingConfirmation(), UICI::IUIReactive::None);

    object_->start();
    object_->start();
    threads_.drain();
    EXPECT_EQ(state(), "started");
    EXPECT_EQ(object_->starts.load(), 1);
}

TEST_F(UiReactiveTest, EventsOutsideTheirStatesAreDiscardedWithTheirTokens) {
    RootToken first;
    object_->keep = true;
    object_->initialize(first.take());
    threads_.drain();
    EXPECT_EQ(state(), "initializing");
    EXPECT_FALSE(first.done());
    RootToken again;
    object_->initialize(again.take());  // initializing: discarded, its token done
    threads_.drain();
    EXPECT_TRUE(again.done());
    threads_.runOn(ui_, [this] { object_->kept.release(); });
    threads_.drain();
    EXPECT_TRUE(first.done());
    EXPECT_EQ(object_->inits.load(), 1);

    object_->terminate();  // ready: discarded
    threads_.drain();
    EXPECT_EQ(state(), "initialized");
    object_->start();
    threads_.drain();
    RootToken down;
    object_->deinitialize(down.take());
    threads_.drain();
    EXPECT_TRUE(down.done());
    EXPECT_EQ(state(), "uninitialized");
    RootToken downAgain;
    object_->deinitialize(downAgain.take());  // uninitialized: discarded
    threads_.drain();
    EXPECT_TRUE(downAgain.done());
    EXPECT_EQ(state(), "uninitialized");
}

TEST_F(UiReactiveTest, AFailedInitialisationReturnsToUninitializedAndMayBeRepeated) {
    object_->keep = true;
    RootToken first;
    object_->initialize(first.take());
    threads_.drain();
    object_->onUIConfirmFailed();
    threads_.drain();
    EXPECT_EQ(state(), "uninitialized");
    threads_.runOn(ui_, [this] {
        object_->keep = false;
        object_->kept.release();  // its late confirmation finds the object uninitialized
    });
    threads_.drain();
    RootToken second;
    object_->initialize(second.take());
    threads_.drain();
    EXPECT_TRUE(second.done());
    EXPECT_EQ(state(), "initialized");
    EXPECT_EQ(object_->inits.load(), 2);
}

struct UiHost : UUII::IUUIMGR {
    void doCreateSubSystem() override {}
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    void doTerminate() override {}
    uint32_t getDefaultPriority() const override { return 29; }
};

// Initialised from ready on, the subsystem ready once started with the UI thread's owner on its
// thread, each only when the container's behaviours are too.
TEST_F(UiReactiveTest, InitialisedAndReadyFollowTheStatesOfTheObjectAndOfItsChildren) {
    Reactive* child = new Reactive(nullptr);
    threads_.runOn(ui_, [this, child] {
        object_->container().add(child);
        EXPECT_TRUE(child->attachThread(ui_));
    });
    threads_.drain();
    testsupport::NullSystemMGR system;
    UiHost host;
    host.setThread(ui_);
    UUII::IUUIMGR::registerInstance(&host);
    const auto answers = [this] {
        std::pair<bool, bool> out;
        threads_.runOn(ui_, [this, &out] { out = {object_->isInitialized(), object_->isSubSystemReady()}; });
        threads_.drain();
        return out;
    };
    EXPECT_EQ(answers(), std::make_pair(false, false));
    RootToken root;
    object_->initialize(root.take());
    threads_.drain();
    EXPECT_EQ(answers(), std::make_pair(false, false));  // its hook leaves the child alone
    RootToken childRoot;
    child->initialize(childRoot.take());
    threads_.drain();
    EXPECT_EQ(answers(), std::make_pair(true, false));
    object_->start();
    threads_.drain();
    EXPECT_EQ(answers(), std::make_pair(true, false));
    child->start();
    threads_.drain();
    EXPECT_EQ(answers(), std::make_pair(true, true));
    host.setThread(nullptr);
    EXPECT_EQ(answers(), std::make_pair(true, false));
    UUII::IUUIMGR::clearInstance();
    EXPECT_EQ(answers(), std::make_pair(true, false));
    RootToken down;
    object_->deinitialize(down.take());
    threads_.drain();
    EXPECT_EQ(answers(), std::make_pair(false, false));
    RootToken childDown;
    child->deinitialize(childDown.take());
    threads_.drain();  // the object's container ends the child with the object
}

// Terminated while uninitialized, the object terminates its children and the framework ends it.
TEST(UiReactiveEndTest, TerminateFromUninitializedEndsTheObject) {
    struct Ending : Reactive {
        explicit Ending(std::atomic<bool>& gone) : Reactive(nullptr), gone_(gone) {}
        ~Ending() override { gone_ = true; }
        std::atomic<bool>& gone_;
    };
    struct Child : UICI::IUIThing {
        std::atomic<int> terminated{0};
        void terminate() override { ++terminated; }
    };
    msgitest::Threads threads;
    OMThread* ui = threads.thread("UI", 21);
    std::atomic<bool> gone{false};
    Child child;
    auto* object = new Ending(gone);
    object->container().add(&child);
    ASSERT_TRUE(object->attachThread(ui));
    object->terminate();
    threads.drain();
    EXPECT_TRUE(gone.load());
    EXPECT_EQ(child.terminated.load(), 1);
}

// The main application and its sub-applications on the bus.
class SubApp : public UICI::IUISubApp {
public:
    SubApp(OMThread* thread, const char* name) : IUISubApp(thread), name_(name) {}
    const char* getName() override { return name_; }
    void enterSetup() override { ++setupEntered; }
    void exitSetup() override { ++setupLeft; }
    void showMainWindow(int32_t, int32_t) override { ++shown; }
    std::atomic<int> inits{0};
    std::atomic<int> deinits{0};
    std::atomic<int> setupEntered{0};
    std::atomic<int> setupLeft{0};
    std::atomic<int> shown{0};
    // What the sub-application does with its screen, on the UI thread.
    std::function<void()> build;
    std::function<void()> release;
    // Its initialisation is confirmed once the test lets go of the kept token.
    bool keep = false;
    CUIConfirmationTokenRef kept;

protected:
    void onInitialize(CUIConfirmationTokenRef token) override {
        ++inits;
        if (build) build();
        if (keep) kept = token;
    }
    void onDeinitialize(CUIConfirmationTokenRef) override {
        ++deinits;
        if (release) release();
    }

private:
    const char* name_;
};

class MainApp : public UICI::IUIMainApp {
public:
    explicit MainApp(OMThread* thread) : IUIMainApp(thread) {}
    std::map<int32_t, SubApp*> byMode;
    std::atomic<int> initialSetups{0};
    void showInitialUserSetup() override { ++initialSetups; }
    UICI::IUISubApp* subAppForMode(int32_t runMode, int32_t) override {
        auto it = byMode.find(runMode);
        return it == byMode.end() ? nullptr : it->second;
    }

protected:
    void onInitialize(CUIConfirmationTokenRef) override {}
};

// The system manager the bus manager registers with.
using QuietSystem = testsupport::NullSystemMGR;

class UiMainAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        bus_ = testsupport::startMsgBus(threads_, busReady_);

        ui_ = threads_.thread("UI", 21);
        main_ = new MainApp(nullptr);
        for (auto [mode, name] : {std::pair{0, "Sewing"}, {1, "Embroidery"}, {3, "Setup"}}) {
            auto* sub = new SubApp(nullptr, name);
            main_->byMode[mode] = sub;
            ASSERT_TRUE(sub->attachThread(ui_));
        }
        ASSERT_TRUE(main_->resolveRelations());
        ASSERT_TRUE(main_->attachThread(ui_));
        RootToken root;
        main_->initialize(root.take());
        threads_.drain();
        ASSERT_TRUE(root.done());
    }
    void TearDown() override {
        threads_.runOn(ui_, [this] {
            for (auto& [mode, sub] : main_->byMode) {
                if (sub->isSubscribed()) sub->unsubscribe();
                delete sub;
            }
            if (main_->isSubscribed()) main_->unsubscribe();
            delete main_;
        });
        threads_.drain();
        MSBI::IMsgBusMGR::clearInstance();
        bus_->doTerminate();
        threads_.drain();
        bus_.reset();
    }
    // Enters the run mode and answers whether its token was confirmed.
    bool enter(int32_t runMode, int32_t subMode = 0) {
        RootToken token;
        main_->enterRunMode(runMode, subMode, token.take());
        threads_.drain();
        return token.done();
    }
    SubApp& sub(int32_t mode) { return *main_->byMode[mode]; }

    msgitest::Threads threads_;
    QuietSystem system_;
    Confirmation busReady_;
    std::unique_ptr<MSB::CMsgBusMGR> bus_;
    OMThread* ui_ = nullptr;
    MainApp* main_ = nullptr;
};

TEST_F(UiMainAppTest, RunModesSwitchSubApplicationsAndSetupPausesTheOneBelow) {
    EXPECT_EQ(main_->getStateName(), "initialized");
    ASSERT_TRUE(enter(0));
    EXPECT_EQ(sub(0).inits.load(), 1);
    EXPECT_EQ(sub(0).getStateName(), "initialized");
    main_->start();
    threads_.drain();
    EXPECT_EQ(sub(0).getStateName(), "started");
    EXPECT_EQ(sub(0).shown.load(), 1);

    // The same sub-application for another sub-mode: only its sub-mode changes.
    ASSERT_TRUE(enter(0, 5));
    EXPECT_EQ(sub(0).subMode(), 5);
    EXPECT_EQ(sub(0).inits.load(), 1);
    EXPECT_EQ(sub(0).deinits.load(), 0);

    // Sewing to setup: sewing pauses, setup is initialised.
    ASSERT_TRUE(enter(3));
    EXPECT_EQ(sub(0).setupEntered.load(), 1);
    EXPECT_EQ(sub(0).deinits.load(), 0);
    EXPECT_EQ(sub(3).inits.load(), 1);
    EXPECT_EQ(main_->getPausedSubApp(), &sub(0));
    // Back: setup goes, sewing resumes without a new initialisation.
    ASSERT_TRUE(enter(0));
    EXPECT_EQ(sub(3).deinits.load(), 1);
    EXPECT_EQ(sub(0).setupLeft.load(), 1);
    EXPECT_EQ(sub(0).inits.load(), 1);
    EXPECT_EQ(main_->getPausedSubApp(), nullptr);

    // Sewing to setup to embroidery: setup and sewing both go, embroidery comes.
    ASSERT_TRUE(enter(3));
    ASSERT_TRUE(enter(1));
    EXPECT_EQ(sub(3).deinits.load(), 2);
    EXPECT_EQ(sub(0).deinits.load(), 1);
    EXPECT_EQ(sub(1).inits.load(), 1);
    EXPECT_EQ(main_->getCurrentSubApp(), &sub(1));
    main_->start();
    threads_.drain();
    EXPECT_EQ(sub(1).shown.load(), 1);

    // Without a sub-application for the mode the old one goes and none is active.
    ASSERT_TRUE(enter(4));
    EXPECT_EQ(sub(1).deinits.load(), 1);
    EXPECT_EQ(main_->getCurrentSubApp(), nullptr);
}

TEST_F(UiMainAppTest, DeinitialisingEndsSetupAndTheOnePausedBelowIt) {
    ASSERT_TRUE(enter(0));
    ASSERT_TRUE(enter(3));
    RootToken down;
    main_->deinitialize(down.take());
    threads_.drain();
    EXPECT_TRUE(down.done());
    EXPECT_EQ(sub(3).deinits.load(), 1);
    EXPECT_EQ(sub(0).deinits.load(), 1);
    EXPECT_EQ(sub(0).getStateName(), "uninitialized");
    EXPECT_EQ(main_->getPausedSubApp(), nullptr);
    EXPECT_EQ(main_->getCurrentSubApp(), nullptr);
}

TEST_F(UiMainAppTest, SetupEnteredFirstIsLeftToANormalInitialisation) {
    ASSERT_TRUE(enter(3));
    ASSERT_TRUE(enter(0));
    EXPECT_EQ(sub(3).deinits.load(), 1);
    EXPECT_EQ(sub(0).inits.load(), 1);
    EXPECT_EQ(sub(0).setupLeft.load(), 0);
}

// A change of sub-application holds the page spares from the old one's release until the new one's
// initialisation is confirmed: every page the old screen gave up is there for the new one, and
// when the change is done those the new one left stay until the next change. Pages of a size no
// pool uses, so that no other thread takes them meanwhile.
TEST_F(UiMainAppTest, AChangeOfSubApplicationKeepsThePagesTheOldScreenGaveUpForTheNewOne) {
    using MMU::CPageSpares;
    CPageSpares& spares = CPageSpares::instance();
    spares.releaseAll();
    constexpr uint32_t kPage = 4093;
    const uint32_t count = 3 * CPageSpares::kBudgetBytes / kPage;
    std::set<unsigned char*> given;
    std::vector<unsigned char*> taken;
    uint32_t budgetAtBuild = 0;
    sub(0).release = [&] {
        for (uint32_t i = 0; i < count; ++i) {
            unsigned char* page = new unsigned char[kPage];
            given.insert(page);
            spares.give(page, kPage);
        }
    };
    // The new screen is half the old one's size.
    sub(1).build = [&] {
        budgetAtBuild = spares.getBudgetBytes();
        for (uint32_t i = 0; i < count / 2; ++i) taken.push_back(spares.take(kPage));
    };
    sub(1).keep = true;
    ASSERT_TRUE(enter(0));
    RootToken change;
    main_->enterRunMode(1, 0, change.take());
    threads_.drain();
    EXPECT_EQ(budgetAtBuild, CPageSpares::kHeldBudgetBytes);
    ASSERT_EQ(taken.size(), count / 2);
    for (unsigned char* page : taken) EXPECT_EQ(given.count(page), 1u);
    EXPECT_FALSE(change.done());
    EXPECT_GE(spares.getSpareBytes(), (count - count / 2) * kPage);

    threads_.runOn(ui_, [&] { sub(1).kept.release(); });
    threads_.drain();
    EXPECT_TRUE(change.done());
    // What the old screen gave beyond the new one's stays for its return.
    EXPECT_EQ(spares.getBudgetBytes(), CPageSpares::kBudgetBytes);
    EXPECT_EQ(spares.getSpareBytes(), (count - count / 2) * kPage);
    EXPECT_GT(spares.getReserveBytes(), 0u);

    // A change that releases no screen (into setup and back) ends its hold with it, and the
    // spares beyond their budget go back to the heap.
    sub(0).release = nullptr;
    ASSERT_TRUE(enter(3));
    ASSERT_TRUE(enter(1));
    EXPECT_EQ(spares.getBudgetBytes(), CPageSpares::kBudgetBytes);
    EXPECT_LE(spares.getSpareBytes(), CPageSpares::kBudgetBytes);
    EXPECT_EQ(spares.getReserveBytes(), 0u);
    for (unsigned char* page : taken) delete[] page;
    spares.releaseAll();
}

TEST_F(UiMainAppTest, AnUndefinedLanguageAsksForTheInitialUserSetupOnceWhenSewingStarts) {
    UICI::IUIMainApp::resetInitialUserSetupCheck();
    threads_.runOn(ui_, [] {
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(MMU::CRcPtrConst<PARI::CParameter>(
            new PARI::CParameter(UICI::IUIMainApp::kLanguageParameter, new PARI::CVariant("UNDEFINED"))));
    });
    threads_.drain();
    ASSERT_TRUE(enter(0));
    main_->start();
    threads_.drain();
    EXPECT_EQ(main_->initialSetups.load(), 1);
    main_->start();
    threads_.drain();
    EXPECT_EQ(main_->initialSetups.load(), 1);
}

}  // namespace uici_tests
