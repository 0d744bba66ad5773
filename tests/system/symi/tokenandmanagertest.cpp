#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/servicetable.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "symi/isubsystemmgr.h"

namespace symi_tests {

using namespace SYMI;

namespace {

struct RecordingCB : IManagerCB {
    int done = 0;
    int failed = 0;
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
};

// Overrides only what the case under test needs.
class Manager : public ISubSystemMGR {
public:
    const char* getName() const override { return "TST"; }
    uint32_t getDefaultPriority() const override { return 20; }
    void doCreateSubSystem() override {}
    void doInitialize(CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    void doTerminate() override {}
};

class ServiceManager : public Manager {
public:
    void doEnterServiceMode(int32_t subMode, CConfirmationTokenPtr token) override {
        entered.push_back(std::to_string(getRunMode()) + ":" + std::to_string(subMode));
        kept = token;
    }
    std::vector<std::string> entered;
    CConfirmationTokenPtr kept;
};

CConfirmationTokenPtr newToken(IManagerCB& cb) { return CConfirmationTokenPtr(new CConfirmationToken(&cb)); }

}  // namespace

TEST(CConfirmationTokenTest, ReportsDoneWhenTheLastReferenceGoes) {
    RecordingCB cb;
    {
        CConfirmationTokenPtr token = newToken(cb);
        CConfirmationTokenPtr copy = token;
        EXPECT_EQ(token->getReferenceCount(), 2u);
        token.release();
        EXPECT_EQ(cb.done, 0);
    }
    EXPECT_EQ(cb.done, 1);
    EXPECT_EQ(cb.failed, 0);
}

TEST(CConfirmationTokenTest, FailureIsReportedOnceAndNoSuccessFollows) {
    RecordingCB cb;
    {
        CConfirmationTokenPtr token = newToken(cb);
        token->confirmFailed();
        EXPECT_EQ(cb.failed, 1);
    }
    EXPECT_EQ(cb.done, 0);
    EXPECT_EQ(cb.failed, 1);
}

TEST(CConfirmationTokenTest, TheThreadDroppingTheLastCopyReports) {
    RecordingCB cb;
    CConfirmationTokenPtr token = newToken(cb);
    std::thread other([copy = token]() mutable { copy.release(); });
    other.join();
    EXPECT_EQ(cb.done, 0);
    token.release();
    EXPECT_EQ(cb.done, 1);
}

TEST(CConfirmationTokenDeathTest, MisuseIsFatal) {
    EXPECT_DEATH(CConfirmationToken(nullptr), "Assertion failed");
    RecordingCB cb;
    EXPECT_DEATH(
        {
            auto* token = new CConfirmationToken(&cb);
            token->release();
        },
        "Assertion failed");
}

TEST(ISubSystemMGRTest, DefaultsConfirmEveryRunModeAtOnce) {
    const std::pair<int32_t, int32_t> modes[] = {{0, 0}, {1, 132}, {2, 14}, {3, 1}, {4, 2}, {5, 0}, {6, 6}, {8, 3}};
    for (const auto& [run, sub] : modes) {
        Manager manager;
        RecordingCB cb;
        manager.doEnterRunMode(run, sub, newToken(cb));
        EXPECT_EQ(cb.done, 1) << run;
        EXPECT_EQ(manager.getRunMode(), run);
        EXPECT_EQ(manager.getSubMode(), sub);
    }
    Manager manager;
    RecordingCB cb;
    manager.doPrepareModeChange(2, 1, newToken(cb));
    manager.doCalibrate(newToken(cb));
    manager.doPostCalibrate(newToken(cb));
    manager.doPrepareTerminate(newToken(cb));
    EXPECT_EQ(cb.done, 4);
}

TEST(ISubSystemMGRTest, ServiceEntryAlsoReceivesProductionTest) {
    ServiceManager manager;
    RecordingCB cb;
    manager.doEnterRunMode(4, 7, newToken(cb));
    manager.doEnterRunMode(2, 14, newToken(cb));
    EXPECT_EQ(manager.entered, (std::vector<std::string>{"4:7", "2:14"}));
    EXPECT_EQ(cb.done, 1);  // the first token was confirmed when the second replaced it
    manager.kept.release();
    EXPECT_EQ(cb.done, 2);
}

TEST(ISubSystemMGRDeathTest, RunModeWithoutEntryIsFatal) {
    Manager manager;
    RecordingCB cb;
    EXPECT_DEATH(manager.doEnterRunMode(7, 0, newToken(cb)), "Assertion failed");
    EXPECT_DEATH(manager.doEnterRunMode(9, 0, newToken(cb)), "Assertion failed");
    EXPECT_DEATH(manager.doEnterRunMode(-1, 0, newToken(cb)), "Assertion failed");
}

}  // namespace symi_tests
