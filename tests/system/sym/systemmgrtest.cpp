#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "support/frameworkharness.h"
#include "support/servicetable.h"
#include "sym/csystemmgr.h"
#include "symi/ichangerunmodecb.h"
#include "symi/isubsystemmgr.h"
#include "thm/cthreadmgr.h"

namespace sym_tests {

using SYM::CSystemMGR;
using SYMI::CConfirmationTokenPtr;

namespace {

// What every manager did, in order, across threads.
struct Log {
    std::mutex mutex;
    std::vector<std::string> lines;
    void add(const std::string& line) {
        std::lock_guard<std::mutex> guard(mutex);
        lines.push_back(line);
    }
    // The lines that end with the given operation, in order.
    std::vector<std::string> of(const std::string& op) {
        std::lock_guard<std::mutex> guard(mutex);
        std::vector<std::string> out;
        for (const std::string& l : lines) {
            if (l.size() > op.size() && l.compare(l.size() - op.size(), op.size(), op) == 0) out.push_back(l);
        }
        return out;
    }
    bool contains(const std::string& line) {
        std::lock_guard<std::mutex> guard(mutex);
        for (const std::string& l : lines) {
            if (l == line) return true;
        }
        return false;
    }
};

class Master : public SYMI::IChangeRunModeCB {
public:
    void onChangeRefused() override { ++refused; }
    void onInitializationDone() override {
        ++initDone;
        if (startMode >= 0) CSystemMGR::instance()->changeRunMode(startMode, startSubMode, this);
    }
    void onRunModeSet(int32_t runMode, int32_t subMode) override { modesSet.push_back(runMode * 1000 + subMode); }
    int refused = 0;
    int initDone = 0;
    int32_t startMode = 0;
    int32_t startSubMode = 0;
    std::vector<int32_t> modesSet;
};

struct Behaviour {
    bool failInitialize = false;
    bool registerMaster = false;
    SYMI::ISubSystemMGR* asksFor = nullptr;
    bool keepInitToken = false;
    bool keepPrepareToken = false;
};

class TestManager : public SYMI::ISubSystemMGR {
public:
    TestManager(const char* name, Log& log, Master& master, Behaviour behaviour = {})
        : name_(name), log_(log), master_(master), behaviour_(behaviour) {}
    ~TestManager() override { log_.add(name_ + ".deleted"); }

    const char* getName() const override { return name_.c_str(); }
    uint32_t getDefaultPriority() const override { return 20; }
    void doCreateSubSystem() override { log_.add(name_ + ".create"); }
    bool doResolveRelations() override {
        log_.add(name_ + ".resolve");
        if (behaviour_.asksFor != nullptr) CSystemMGR::instance()->resolveRelation(behaviour_.asksFor);
        return true;
    }
    bool doReadConfiguration() override {
        log_.add(name_ + ".read");
        return true;
    }
    void doInitialize(CConfirmationTokenPtr token) override {
        log_.add(name_ + ".init");
        if (behaviour_.registerMaster) CSystemMGR::instance()->registerModeMaster(&master_);
        if (behaviour_.failInitialize) token->confirmFailed();
        if (behaviour_.keepInitToken) kept = token;
    }
    void onSystemInitialized() override { log_.add(name_ + ".sysinit"); }
    void doCalibrate(CConfirmationTokenPtr) override { log_.add(name_ + ".calibrate"); }
    void doPostCalibrate(CConfirmationTokenPtr) override { log_.add(name_ + ".postcalibrate"); }
    void onRunModeEntered(int32_t runMode, int32_t subMode, CConfirmationTokenPtr) override {
        log_.add(name_ + ".enter" + std::to_string(runMode) + "_" + std::to_string(subMode));
    }
    void doStart() override { log_.add(name_ + ".start"); }
    void doPrepareModeChange(int32_t, int32_t, CConfirmationTokenPtr token) override {
        log_.add(name_ + ".prepare");
        if (behaviour_.keepPrepareToken) kept = token;
    }
    void onFatalError() override { log_.add(name_ + ".fatal"); }
    void doPrepareTerminate(CConfirmationTokenPtr) override { log_.add(name_ + ".prepareterminate"); }
    void doTerminate() override { log_.add(name_ + ".terminate"); }

    void setAsksFor(SYMI::ISubSystemMGR* other) { behaviour_.asksFor = other; }
    CConfirmationTokenPtr kept;

private:
    std::string name_;
    Log& log_;
    Master& master_;
    Behaviour behaviour_;
};

class SystemMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_ = std::make_unique<testsupport::FrameworkHarness>();
        THM::CThreadMgr::createInstance();
        CSystemMGR::createInstance();
    }
    void TearDown() override {
        harness_->end();
        harness_.reset();
        THM::CThreadMgr::destroyInstance();
    }

    TestManager* add(const char* name, Behaviour behaviour = {}) {
        auto* manager = new TestManager(name, log_, master_, behaviour);
        manager->registerWithThreadManager();
        CSystemMGR::instance()->registerSubSystem(manager);
        return manager;
    }
    void boot() {
        CSystemMGR::announceSubSystemsRegistered();
        harness_->drain();
    }
    // Runs the termination through its 5 ms steps and the final pause.
    void runDown() {
        for (int i = 0; i < 200 && !CSystemMGR::waitForEnd(0); ++i) harness_->advance(1);
    }

    Log log_;
    Master master_;
    std::unique_ptr<testsupport::FrameworkHarness> harness_;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(SystemMgrTest, PhasesRunInRegistrationOrderAndTerminationInReverse) {
    add("A", {.registerMaster = true});
    add("B");
    boot();
    EXPECT_EQ(log_.of(".create"), (Lines{"A.create", "B.create"}));
    EXPECT_EQ(log_.of(".resolve"), (Lines{"A.resolve", "B.resolve"}));
    EXPECT_EQ(log_.of(".read"), (Lines{"A.read", "B.read"}));
    EXPECT_EQ(log_.of(".init"), (Lines{"A.init", "B.init"}));
    EXPECT_EQ(log_.of(".sysinit").size(), 2u);  // told to every manager at once
    EXPECT_EQ(log_.of(".postcalibrate"), (Lines{"A.postcalibrate", "B.postcalibrate"}));
    EXPECT_EQ(log_.of(".enter0_0"), (Lines{"A.enter0_0", "B.enter0_0"}));
    // The start goes to every manager at once, each on its own thread.
    EXPECT_EQ(log_.of(".start").size(), 2u);
    EXPECT_EQ(CSystemMGR::instance()->getState(), CSystemMGR::RunModeSet);
    EXPECT_EQ(master_.modesSet, (std::vector<int32_t>{0}));
    EXPECT_TRUE(CSystemMGR::instance()->isSubSystemRegistered("B"));
    EXPECT_FALSE(CSystemMGR::instance()->isSubSystemRegistered("C"));

    CSystemMGR::instance()->requestTermination();
    harness_->drain();
    runDown();
    EXPECT_EQ(log_.of(".prepareterminate"), (Lines{"B.prepareterminate", "A.prepareterminate"}));
    EXPECT_EQ(log_.of(".terminate"), (Lines{"B.terminate", "A.terminate"}));
    EXPECT_EQ(log_.of(".deleted"), (Lines{"B.deleted", "A.deleted"}));
    // Withdrawn as the subsystems see it too, also when nobody waits in run().
    EXPECT_EQ(CSystemMGR::findInstance(), nullptr);
    EXPECT_EQ(SYMI::ISystemMGR::findInstance(), nullptr);
    EXPECT_FALSE(CSystemMGR::lastRunHadFatalError());
}

// The termination hook runs before the first prepare-terminate step, the pause
// hook after the last terminate step.
TEST_F(SystemMgrTest, HooksMarkTheTerminationsBeginningAndItsPause) {
    static Log* hooks = nullptr;
    hooks = &log_;
    CSystemMGR::setTerminationHook([] { hooks->add("termination hook"); });
    CSystemMGR::setPauseHook([] { hooks->add("pause hook"); });
    add("A", {.registerMaster = true});
    add("B");
    boot();
    CSystemMGR::instance()->requestTermination();
    harness_->drain();
    runDown();
    CSystemMGR::setTerminationHook(nullptr);
    CSystemMGR::setPauseHook(nullptr);
    EXPECT_EQ(log_.of(" hook"), (Lines{"termination hook", "pause hook"}));
    Lines order;
    for (const std::string& line : log_.lines)
        if (line.find("hook") != std::string::npos || line.find("terminate") != std::string::npos)
            order.push_back(line);
    EXPECT_EQ(order, (Lines{"termination hook", "B.prepareterminate", "A.prepareterminate", "B.terminate",
                            "A.terminate", "pause hook"}));
}

TEST_F(SystemMgrTest, AManagerAskedForInResolveComesFirstFromThenOn) {
    // A asks for B, which registered after it.
    TestManager* a = add("A", {.registerMaster = true});
    TestManager* b = add("B");
    a->setAsksFor(b);
    boot();
    EXPECT_EQ(log_.of(".resolve"), (Lines{"A.resolve", "B.resolve"}));
    EXPECT_EQ(log_.of(".read"), (Lines{"B.read", "A.read"}));
    EXPECT_EQ(log_.of(".init"), (Lines{"B.init", "A.init"}));
    EXPECT_EQ(log_.of(".enter0_0"), (Lines{"B.enter0_0", "A.enter0_0"}));
    CSystemMGR::instance()->requestTermination();
    harness_->drain();
    runDown();
    EXPECT_EQ(log_.of(".terminate"), (Lines{"A.terminate", "B.terminate"}));
}

TEST_F(SystemMgrTest, ModeChangePreparesBackwardsAndEntersForwards) {
    add("A", {.registerMaster = true});
    add("B");
    add("C");
    boot();
    CSystemMGR::instance()->changeRunMode(2, 1, &master_);
    harness_->drain();
    EXPECT_EQ(log_.of(".prepare"), (Lines{"C.prepare", "B.prepare", "A.prepare"}));
    EXPECT_EQ(log_.of(".enter2_1"), (Lines{"A.enter2_1", "B.enter2_1", "C.enter2_1"}));
    EXPECT_EQ(master_.modesSet, (std::vector<int32_t>{0, 2001}));

    // Requests from anybody but the master only warn.
    Master stranger;
    CSystemMGR::instance()->changeRunMode(3, 0, &stranger);
    harness_->drain();
    EXPECT_EQ(log_.of(".enter3_0"), Lines{});

    CSystemMGR::instance()->requestTermination();
    harness_->drain();
    runDown();
}

TEST_F(SystemMgrTest, AChangeDuringAChangeIsRefused) {
    add("A", {.registerMaster = true});
    TestManager* b = add("B", {.keepPrepareToken = true});
    boot();
    // B keeps its prepare token: the change stays under way.
    CSystemMGR::instance()->changeRunMode(2, 1, &master_);
    harness_->drain();
    CSystemMGR::instance()->changeRunMode(3, 1, &master_);
    harness_->drain();
    EXPECT_EQ(master_.refused, 1);
    EXPECT_EQ(log_.of(".prepare"), (Lines{"B.prepare"}));
    b->kept.release();
    harness_->drain();
    EXPECT_EQ(log_.of(".prepare"), (Lines{"B.prepare", "A.prepare"}));
    EXPECT_EQ(master_.modesSet, (std::vector<int32_t>{0, 2001}));
    CSystemMGR::instance()->requestTermination();
    harness_->drain();
    runDown();
}

TEST_F(SystemMgrTest, AFailedTokenEndsTheStartInTheFatalState) {
    add("A", {.registerMaster = true});
    add("B", {.failInitialize = true});
    add("C");
    boot();
    EXPECT_EQ(CSystemMGR::instance()->getState(), CSystemMGR::FatalErrorOccured);
    EXPECT_TRUE(log_.contains("A.fatal"));
    EXPECT_TRUE(log_.contains("B.fatal"));
    EXPECT_FALSE(log_.contains("C.init"));
    EXPECT_FALSE(log_.contains("A.calibrate"));
    // Nobody asks for the end: the system terminates by itself after its grace time.
    runDown();
    runDown();
    EXPECT_TRUE(CSystemMGR::lastRunHadFatalError());
    EXPECT_EQ(log_.of(".prepareterminate"), (Lines{"B.prepareterminate", "A.prepareterminate"}));
    // C was created but never initialised: it is terminated without preparation.
    EXPECT_EQ(log_.of(".terminate"), (Lines{"C.terminate", "B.terminate", "A.terminate"}));
    EXPECT_TRUE(log_.contains("C.deleted"));
}

TEST_F(SystemMgrTest, WithoutModeMasterTheRunEnds) {
    add("A");
    boot();
    runDown();
    EXPECT_EQ(log_.of(".start"), Lines{});
    EXPECT_EQ(log_.of(".terminate"), (Lines{"A.terminate"}));
    EXPECT_EQ(CSystemMGR::findInstance(), nullptr);
    EXPECT_EQ(SYMI::ISystemMGR::findInstance(), nullptr);
}

TEST_F(SystemMgrTest, WithoutManagersTheRunEndsInTheFatalState) {
    boot();
    runDown();
    EXPECT_TRUE(CSystemMGR::lastRunHadFatalError());
}

TEST_F(SystemMgrTest, TerminateDuringStartWaitsForTheStepUnderWay) {
    TestManager* a = add("A", {.registerMaster = true, .keepInitToken = true});
    add("B");
    boot();
    EXPECT_EQ(log_.of(".init"), (Lines{"A.init"}));
    CSystemMGR::instance()->requestTermination();
    harness_->drain();
    EXPECT_EQ(CSystemMGR::instance()->getState(), CSystemMGR::Initializing);
    // The kept token goes: the termination follows instead of the next step.
    a->kept.release();
    harness_->drain();
    runDown();
    EXPECT_EQ(log_.of(".init"), (Lines{"A.init"}));
    EXPECT_EQ(log_.of(".prepareterminate"), (Lines{"A.prepareterminate"}));
    EXPECT_EQ(log_.of(".terminate"), (Lines{"B.terminate", "A.terminate"}));
    EXPECT_EQ(log_.of(".deleted"), (Lines{"B.deleted", "A.deleted"}));
}

TEST_F(SystemMgrTest, RelationCycleIsFatal) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(
        {
            TestManager* a = add("A", {.registerMaster = true});
            TestManager* b = add("B");
            a->setAsksFor(b);
            b->setAsksFor(a);
            boot();
        },
        "Assertion failed");
    // The parent process never booted: end cleanly.
    CSystemMGR::announceSubSystemsRegistered();
    harness_->drain();
    runDown();
}

}  // namespace sym_tests
