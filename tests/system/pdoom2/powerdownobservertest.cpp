/*
 * Drives the power-down observer with a fake digital input and checks who is told, in which order
 * and in which state. Calls on the observer and changes of the input leave work in the framework's
 * queue, so the tests drain the harness before they look at a result. The fixture holds the
 * harness, the input and one observer, and publishes its IO-point manager as the global instance,
 * which has to be there before an observer is constructed. Every initialised observer must be
 * de-initialised before it is destroyed. The last fixture test reaches the observer through its
 * manager, and the death tests set up their own surroundings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/ommainthread.h"
#include "iopi/idigitalinput.h"
#include "support/fakedigitalinput.h"
#include "iopi/iinterruptcb.h"
#include "iopi/iwatchdog.h"
#include "iopmgr/ciopointmgr.h"
#include "pdoi/ipowerdowncb.h"
#include "pdoom2/cpowerdownobserver.h"
#include "pdoom2/cpowerdownobservermgr.h"
#include "support/frameworkharness.h"
#include "support/servicetable.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "thm/cthreadmgr.h"

namespace pdoom2_tests {

using PDOOM2::CPowerDownObserver;

namespace {

// Accepts every request and counts only expire(), so a test can tell a single expiry from a
// repeated one. The death test also uses it as a point that is no digital input.
class FakeWatchDog : public IOPI::IWatchDog {
public:
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    bool expire() override {
        ++expired;
        return true;
    }
    int expired = 0;
};

using Log = std::vector<std::string>;

// Appends its name to a log shared by reference, so one vector shows the order across several
// callbacks. The log must outlive the callback.
class Callback : public PDOI::IPowerDownCB {
public:
    Callback(std::string name, uint32_t priority, Log& log) : name_(std::move(name)), priority_(priority), log_(log) {}
    uint32_t getPriority() const override { return priority_; }
    // All callbacks name the main thread, so the level requests made for them differ only in the
    // priority.
    OMThread* getThread() const override { return OMMainThread::instance(false); }
    void onPowerDown() override { log_.push_back(name_); }

private:
    std::string name_;
    uint32_t priority_;
    Log& log_;
};

// Records the thread levels the observer asks for.
class RecordingObserver : public CPowerDownObserver {
public:
    using CPowerDownObserver::CPowerDownObserver;
    std::vector<std::pair<OMThread*, int32_t>> levels;

protected:
    // The base method is not called: the request is only recorded and the main thread keeps its
    // level during the test.
    void requestThreadLevel(OMThread* thread, int32_t level) override { levels.emplace_back(thread, level); }
};

// Counts the reports of a confirmation token. Both counters staying at 0 means that the token has
// not reported.
class ManagerCB : public SYMI::IManagerCB {
public:
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    int done = 0;
    int failed = 0;
};

class PowerDownObserverTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_ = std::make_unique<testsupport::FrameworkHarness>();
        points_ = new IOPMgr::CIOPointMGR();
        // The constructor of the observer looks this point up by name and aborts without it, so it
        // is registered before make() can run.
        points_->registerIOPoint("diPowerDownDetection", &input_);
        IOPI::IIOPointMGR::setInstance(points_);
    }
    void TearDown() override {
        // The observer goes while the input and the IO-point manager still exist. The drain then
        // handles what is left in the queue before the manager is deleted. A test that initialised
        // observer_ must have called deInitialize() by now.
        observer_.reset();
        harness_->drain();
        IOPI::IIOPointMGR::deleteInstance();
        harness_->end();
    }

    // A fresh observer on the main thread, initialised (and started when asked).
    RecordingObserver& make(bool started = true) {
        // The new observer is constructed before the assignment destroys the old one. A test that
        // calls make() repeatedly therefore resets observer_ itself first.
        observer_ = std::make_unique<RecordingObserver>(OMMainThread::instance());
        EXPECT_TRUE(observer_->initialize());
        if (started) observer_->start();
        harness_->drain();
        return *observer_;
    }
    // Prepare-terminate; answers the token's report (1 done, -1 failed).
    int deInitialize() {
        // The token reports to this local object, so the drain has to come before the return. A
        // failure wins over a success, and 0 would mean that no report came.
        ManagerCB cb;
        observer_->deInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&cb)));
        harness_->drain();
        return cb.failed > 0 ? -1 : cb.done;
    }
    void powerDown() {
        // change() alone leaves the reaction queued. Tests that need to act between the change and
        // its handling call it directly instead of this helper.
        input_.change(1);
        harness_->drain();
    }

    std::unique_ptr<testsupport::FrameworkHarness> harness_;
    testsupport::FakeDigitalInput input_;
    IOPMgr::CIOPointMGR* points_ = nullptr;
    std::unique_ptr<RecordingObserver> observer_;
    Log log_;
};

}  // namespace

TEST_F(PowerDownObserverTest, InitialisationTakesTheInputIntoUse) {
    RecordingObserver& observer = make(false);
    EXPECT_EQ(input_.stops, 1);
    EXPECT_EQ(input_.starts, 1);
    EXPECT_EQ(input_.callback, static_cast<IOPI::IInterruptCB*>(&observer));
    EXPECT_TRUE(observer.isInStart());
    observer.start();
    harness_->drain();
    EXPECT_TRUE(observer.isWorking());
    EXPECT_EQ(deInitialize(), 1);
    EXPECT_EQ(input_.initializations, 1);
    EXPECT_EQ(input_.callback, nullptr);  // the input no longer reaches the observer
    EXPECT_TRUE(observer.isDeinitialized());
}

TEST_F(PowerDownObserverTest, RefusedStepsOfTheInputFailInitialisation) {
    for (int refused = 0; refused < 2; ++refused) {
        // Round 0 refuses the stop and accepts the callback; round 1 accepts the stop and refuses
        // the callback. Each round thus has a single reason to fail.
        input_.acceptStop = refused != 0;
        input_.acceptCallback = refused == 0;
        auto observer = std::make_unique<RecordingObserver>(OMMainThread::instance());
        EXPECT_FALSE(observer->initialize()) << refused;
        // An observer whose initialisation failed is de-initialised too before it is destroyed. An
        // empty token is accepted here, since nobody waits for the report.
        observer->deInitialize(SYMI::CConfirmationTokenPtr());
        harness_->drain();
    }
}

TEST_F(PowerDownObserverTest, CallbacksAreToldInAscendingPriorityThenTheObserverThreadIsRaised) {
    FakeWatchDog watchDog;
    // Registered before the observer is built, so the watchdog is found whether it is looked up at
    // construction or later.
    points_->registerIOPoint("IO_WatchDog", &watchDog);
    RecordingObserver& observer = make();
    // Registered in the order 5, 1, 13. Neither this order nor the alphabetical one gives the
    // expected one, five, thirteen; only sorting by priority does.
    Callback five("five", 5, log_), one("one", 1, log_), thirteen("thirteen", 13, log_);
    observer.registerPowerDown(&five);
    observer.registerPowerDown(&one);
    observer.registerPowerDown(&thirteen);
    harness_->drain();
    EXPECT_TRUE(log_.empty());

    powerDown();
    EXPECT_EQ(log_, (Log{"one", "five", "thirteen"}));
    OMThread* main = OMMainThread::instance(false);
    // One request per callback at that callback's priority, in the order of notification. The last
    // is for the observer's own thread, which is also the main thread here, at 14 and so above the
    // highest callback's 13.
    const std::vector<std::pair<OMThread*, int32_t>> expected = {{main, 1}, {main, 5}, {main, 13}, {main, 14}};
    EXPECT_EQ(observer.levels, expected);
    EXPECT_EQ(watchDog.expired, 1);
    EXPECT_TRUE(observer.isPoweredDown());

    // Handled once per run: further changes, registrations and de-init in power-down.
    powerDown();
    observer.registerPowerDown(&one);
    harness_->drain();
    input_.change(0);
    powerDown();
    // The second change, the late registration of "one" and the new change from 0 to 1 have added
    // nothing to the three names.
    EXPECT_EQ(log_.size(), 3u);
    EXPECT_EQ(watchDog.expired, 1);
    EXPECT_EQ(deInitialize(), 1);
    EXPECT_TRUE(observer.isDeinitialized());
}

TEST_F(PowerDownObserverTest, RegistrationsCountOnePerCall) {
    struct Case {
        int registrations;
        int unregistrations;
        std::size_t notified;
    };
    // Registrations are counted: two registrations and one withdrawal leave one notification. The
    // last case withdraws a callback that was never registered, which must not disturb the other
    // one.
    const Case cases[] = {{2, 0, 2}, {2, 1, 1}, {1, 1, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        log_.clear();
        RecordingObserver& observer = make();
        Callback callback("cb", 4, log_);
        // A witness that stays registered in every case. It proves that the power-down was handled
        // even where the callback under test expects no call, and it accounts for the + 1 below.
        Callback other("other", 7, log_);
        observer.registerPowerDown(&other);
        for (int i = 0; i < c.registrations; ++i) observer.registerPowerDown(&callback);
        for (int i = 0; i < c.unregistrations; ++i) observer.unregisterPowerDown(&callback);
        harness_->drain();
        powerDown();
        // ASSERT rather than EXPECT, because back() on an empty log would be undefined.
        ASSERT_EQ(log_.size(), c.notified + 1) << c.registrations << "/" << c.unregistrations;
        EXPECT_EQ(log_.back(), "other");  // priority 7 comes last
        EXPECT_EQ(deInitialize(), 1);
        // Both callbacks end with this round, so the observer that was given their addresses is
        // destroyed before them.
        observer_.reset();
    }
}

TEST_F(PowerDownObserverTest, AnUnregisteredCallbackIsNeverToldAgain) {
    RecordingObserver& observer = make();
    // Both withdrawn callbacks have a lower priority value than "stays", so they would be told
    // before it and show up in the log.
    Callback gone("gone", 3, log_), stays("stays", 4, log_), late("late", 1, log_);
    observer.registerPowerDown(&stays);
    observer.registerPowerDown(&gone);
    // Withdrawn while its registration is still queued.
    observer.registerPowerDown(&late);
    observer.unregisterPowerDown(&late);
    // From here on "gone" is fully registered, so its later withdrawal meets a handled
    // registration and not a queued one.
    harness_->drain();
    // Withdrawn with a power-down already queued: its owner may delete it at once.
    input_.change(1);
    observer.unregisterPowerDown(&gone);
    harness_->drain();
    EXPECT_EQ(log_, (Log{"stays"}));
    EXPECT_EQ(deInitialize(), 1);
}

TEST_F(PowerDownObserverTest, PowerDownBeforeTheStartIsIgnored) {
    RecordingObserver& observer = make(false);
    Callback callback("cb", 1, log_);
    observer.registerPowerDown(&callback);  // registrations are taken before the start
    powerDown();
    EXPECT_TRUE(log_.empty());
    EXPECT_TRUE(observer.isInStart());
    observer.start();
    harness_->drain();
    // The ignored power-down left the input at 1, so it has to fall to 0 before powerDown() can
    // raise it again.
    input_.change(0);  // the input going back to 0 is not a power-down
    powerDown();
    EXPECT_EQ(log_, (Log{"cb"}));
    EXPECT_EQ(deInitialize(), 1);
}

TEST_F(PowerDownObserverTest, ARefusedDeInitialisationFailsTheToken) {
    make();
    // De-initialising the observer initialises the input again. A refusal of that step is what the
    // token reports as failed.
    input_.acceptInitialize = false;
    EXPECT_EQ(deInitialize(), -1);
    // The failure is reported but does not hold the observer back: it still reaches its final
    // state and can be destroyed.
    EXPECT_TRUE(observer_->isDeinitialized());
    // Nothing more happens once de-initialised.
    Callback callback("cb", 1, log_);
    observer_->registerPowerDown(&callback);
    harness_->drain();
    input_.change(1);
    EXPECT_EQ(deInitialize(), 1);  // ignored: the token is just released
    EXPECT_TRUE(log_.empty());
}

TEST_F(PowerDownObserverTest, ManagerRunsTheObserverOnItsOwnThread) {
    // The thread manager must exist before the manager registers with it, and it is destroyed only
    // after the manager has been deleted.
    THM::CThreadMgr::createInstance();
    auto* manager = new PDOOM2::CPowerDownObserverMGR();
    manager->registerWithThreadManager();
    EXPECT_STREQ(manager->getName(), "PDO");
    EXPECT_EQ(manager->getDefaultPriority(), 0u);
    // There is no observer until doCreateSubSystem() builds it, and none again after
    // doTerminate().
    EXPECT_EQ(manager->getPowerDownObserver(), nullptr);
    manager->doCreateSubSystem();
    ASSERT_NE(manager->getPowerDownObserver(), nullptr);
    EXPECT_EQ(manager->getObserver()->getThread(), manager->getThread());
    EXPECT_TRUE(manager->doResolveRelations());
    EXPECT_TRUE(manager->doReadConfiguration());

    ManagerCB init;
    manager->doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&init)));
    // Checked without a drain: the report has to be there when doInitialize() returns. Preparing
    // to terminate, further down, reports only after the queue has been drained.
    EXPECT_EQ(init.done, 1);
    manager->doStart();
    harness_->drain();
    EXPECT_TRUE(manager->getObserver()->isWorking());

    class ThreadCallback : public PDOI::IPowerDownCB {
    public:
        OMThread* getThread() const override { return nullptr; }  // keeps its level
        void onPowerDown() override { ++calls; }
        int calls = 0;
    } callback;
    // ThreadCallback does not override getPriority(), so this is the default of the interface.
    EXPECT_EQ(callback.getPriority(), 4u);
    manager->getPowerDownObserver()->registerPowerDown(&callback);
    harness_->drain();
    powerDown();
    EXPECT_EQ(callback.calls, 1);

    ManagerCB terminate;
    manager->doPrepareTerminate(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&terminate)));
    harness_->drain();
    EXPECT_EQ(terminate.done, 1);
    EXPECT_TRUE(manager->getObserver()->isDeinitialized());
    manager->doTerminate();
    EXPECT_EQ(manager->getPowerDownObserver(), nullptr);
    delete manager;
    THM::CThreadMgr::destroyInstance();
}

TEST(PowerDownObserverDeathTest, MissingInputOrManagerIsFatal) {
    // The threadsafe style starts the test program anew for the child instead of only forking it,
    // which matters when the process may have several threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testsupport::FrameworkHarness harness;
    OMThread* main = OMMainThread::instance();
    // The statements add one prerequisite after the other, so each construction dies of the next
    // one that is lacking. The empty pattern accepts whatever is printed; only the abort counts.
    EXPECT_DEATH(CPowerDownObserver observer(main), "");  // no IO-point manager
    auto* points = new IOPMgr::CIOPointMGR();
    IOPI::IIOPointMGR::setInstance(points);
    EXPECT_DEATH(CPowerDownObserver observer(main), "");  // no input
    FakeWatchDog notAnInput;
    points->registerIOPoint("diPowerDownDetection", &notAnInput);
    EXPECT_DEATH(CPowerDownObserver observer(main), "");  // not a digital input
    EXPECT_DEATH(CPowerDownObserver observer(nullptr), "");
    IOPI::IIOPointMGR::deleteInstance();
    harness.end();
}

TEST(PowerDownObserverDeathTest, DestroyingAStartedObserverBeforeDeInitialisationIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Everything is built inside the statement, so only the child process holds the observer and
    // the parent has nothing to clean up. initialize() is enough to make the deletion fatal;
    // start() is not called.
    EXPECT_DEATH(
        {
            testsupport::FrameworkHarness harness;
            testsupport::FakeDigitalInput input;
            auto* points = new IOPMgr::CIOPointMGR();
            points->registerIOPoint("diPowerDownDetection", &input);
            IOPI::IIOPointMGR::setInstance(points);
            auto* observer = new CPowerDownObserver(OMMainThread::instance());
            observer->initialize();
            delete observer;
        },
        "");
}

}  // namespace pdoom2_tests
