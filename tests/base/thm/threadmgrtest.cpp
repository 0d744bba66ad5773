#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/omthread.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"
#include "support/frameworkharness.h"
#include "support/tempdir.h"
#include "thm/cconfigurationitem.h"
#include "thm/crunoncetask.h"
#include "thm/cthreadmgr.h"
#include "thm/cthmthreadprioritybooster.h"
#include "thmi/ithreadowner.h"
#include "thmi/iworkingthread.h"
#include "support/servicetable.h"

namespace thm_tests {

using THM::CThreadMgr;

namespace {

class Owner : public THMI::IThreadOwner {
public:
    Owner(const char* name, uint32_t priority) : name_(name), priority_(priority) {}
    const char* getName() const override { return name_.c_str(); }
    uint32_t getDefaultPriority() const override { return priority_; }

private:
    std::string name_;
    uint32_t priority_;
};

std::atomic<int> gRuns{0};

class Task : public THM::CRunOnceTask {
public:
    using CRunOnceTask::CRunOnceTask;

protected:
    void run() override { ++gRuns; }
};

// Runs each case in a working folder "AppData" of its own, published through the
// file access facade, with or without a thread configuration file.
class ThreadMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_ = std::make_unique<testsupport::FrameworkHarness>();
        saved_ = getcwd(nullptr, 0);
        std::filesystem::create_directories(dir_.file("AppData"));
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
    }
    void TearDown() override {
        if (CThreadMgr::findInstance() != nullptr) CThreadMgr::destroyInstance();
        FSAI::IAbstractFactory::deleteInstance();
        ASSERT_EQ(chdir(saved_), 0);
        free(saved_);
        harness_->end();
        harness_.reset();
    }
    void writeConfiguration(const std::string& entries) {
        dir_.write(std::string("AppData/") + CThreadMgr::kConfigurationFile,
                   "<root><ThreadOwnerConfiguration><SubsystemConfiguration>" + entries +
                       "</SubsystemConfiguration></ThreadOwnerConfiguration></root>");
    }
    static std::string entry(const char* key, int priority, int stack = 0, int queue = 100) {
        return std::string("<e><Key>") + key + "</Key><Value v=\"THM::ConfigurationItem\"><Priority>" +
               std::to_string(priority) + "</Priority><Shareable>1</Shareable><StackSize>" + std::to_string(stack) +
               "</StackSize><EventQueueSize>" + std::to_string(queue) + "</EventQueueSize></Value></e>";
    }

    testsupport::TempDir dir_;
    char* saved_ = nullptr;
    std::unique_ptr<testsupport::FrameworkHarness> harness_;
};

}  // namespace

TEST_F(ThreadMgrTest, WithoutFileEveryOwnerRunsOnItsDefaults) {
    CThreadMgr::createInstance();
    CThreadMgr* manager = CThreadMgr::instance();
    Owner a("AAA", 13), b("BBB", 31);
    manager->registerThreadOwner(&a);
    manager->registerThreadOwner(&b);
    ASSERT_NE(a.getThread(), nullptr);
    EXPECT_NE(a.getThread(), b.getThread());
    EXPECT_EQ(manager->getConfigurationItem(&a)->getEventQueueSize(), 100u);
    const uint32_t idA = a.getThread()->getOsThreadId();
    EXPECT_EQ(manager->getThreadName(idA), "AAA");
    EXPECT_EQ(manager->getThreadPriority(idA), 1);
    EXPECT_EQ(manager->getThreadPriority(b.getThread()->getOsThreadId()), -15);
    EXPECT_EQ(manager->getThreadName(0xFFFFFFF0u), "???");
    std::string text;
    EXPECT_TRUE(manager->reportUnconfiguredOwners(text));
    EXPECT_EQ(text, "Configuration file 'ThreadOwnerData.xml' not found");
    // Level 1 selects the threads at levels 0 and 1; idle threads are never selected.
    EXPECT_EQ(manager->getWorkingThreadsUpTo(1).size(), 1u);
    EXPECT_EQ(manager->getWorkingThreadsUpTo(0).size(), 0u);
    manager->unregisterThreadOwner(&a);
    manager->unregisterThreadOwner(&b);
}

TEST_F(ThreadMgrTest, ConfiguredEntriesWinAndUnconfiguredOwnersAreReported) {
    writeConfiguration(entry("AAA", 26, 65536, 500) + entry("UNUSED", 1));
    CThreadMgr::createInstance();
    CThreadMgr* manager = CThreadMgr::instance();
    ASSERT_TRUE(manager->isConfigurationLoaded());
    Owner a("AAA", 3), b("BBB", 3);
    manager->registerThreadOwner(&a);
    manager->registerThreadOwner(&b);
    EXPECT_EQ(manager->getThreadPriority(a.getThread()->getOsThreadId()), 0);
    EXPECT_EQ(manager->getConfigurationItem(&a)->getEventQueueSize(), 500u);
    EXPECT_FALSE(manager->getConfigurationItem(&a)->isShareable());
    std::string text;
    EXPECT_TRUE(manager->reportUnconfiguredOwners(text));
    EXPECT_EQ(text, "Following Thread-Owners have no configuration:\n    - BBB");
    manager->unregisterThreadOwner(&a);
    manager->unregisterThreadOwner(&b);
}

TEST_F(ThreadMgrTest, AThreadWhoseOwnerLeftIsTakenOverByTheNextOwner) {
    CThreadMgr::createInstance();
    CThreadMgr* manager = CThreadMgr::instance();
    Owner a("AAA", 13), b("BBB", 13);
    manager->registerThreadOwner(&a);
    OMThread* thread = a.getThread();
    const uint32_t id = thread->getOsThreadId();
    manager->unregisterThreadOwner(&a);
    EXPECT_EQ(a.findThread(), nullptr);
    EXPECT_EQ(manager->getThreadById(id), nullptr);
    EXPECT_EQ(manager->getThreadName(id), "AAA");  // the stored name stays
    manager->registerThreadOwner(&b);
    EXPECT_EQ(b.getThread(), thread);
    EXPECT_EQ(manager->getThreadById(id), thread);
    EXPECT_EQ(manager->getThreadName(id), "BBB");
    // A second registration is refused: the owner keeps its one thread.
    manager->registerThreadOwner(&b);
    EXPECT_EQ(b.getThread(), thread);
    EXPECT_EQ(manager->getWorkingThreadsUpTo(2).size(), 1u);
    // Owners still registered at the end leave their threads when the manager goes.
    CThreadMgr::destroyInstance();
    EXPECT_EQ(b.findThread(), nullptr);
}

TEST_F(ThreadMgrTest, RecordedThreadsAndTheBooster) {
    CThreadMgr::createInstance();
    CThreadMgr* manager = CThreadMgr::instance();
    Owner a("AAA", 20);
    manager->registerThreadOwner(&a);
    THM::CThmThreadPriorityBooster booster;
    booster.setThread(a.getThread());
    EXPECT_EQ(booster.getWin32Level(), 1);
    booster.boost();
    booster.restore();
    EXPECT_EQ(booster.getWin32Level(), 1);
    manager->unregisterThreadOwner(&a);
}

TEST_F(ThreadMgrTest, RunOnceTaskTakesItsConfiguredStackAndRunsOnce) {
    writeConfiguration(entry("WSP", 5, 65536));
    CThreadMgr::createInstance();
    auto* task = new Task("WSP");
    EXPECT_EQ(task->getStackSize(), 65536u);
    EXPECT_EQ(task->getWin32Level(), 2);
    gRuns = 0;
    task->addRef();
    task->start();
    task->release();  // the last reference deletes it, after the work has ended
    EXPECT_EQ(gRuns.load(), 1);

    Task unconfigured("OTHER");
    EXPECT_EQ(unconfigured.getStackSize(), 0u);
    EXPECT_EQ(unconfigured.getWin32Level(), 0);
}

TEST_F(ThreadMgrTest, MisuseIsFatal) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    CThreadMgr::createInstance();
    EXPECT_DEATH(CThreadMgr::createInstance(), "Assertion failed");
    EXPECT_DEATH(CThreadMgr::instance()->registerThreadOwner(nullptr), "Assertion failed");
    Owner none("NONE", 1);
    EXPECT_DEATH(none.getThread(), "Assertion failed");
    EXPECT_DEATH(CThreadMgr::instance()->getThreadPriority(0xFFFFFFF0u), "Assertion failed");
    EXPECT_DEATH(
        {
            auto* task = new Task("T");
            task->start();
            task->start();
        },
        "Assertion failed");
    EXPECT_DEATH(
        {
            Task task("T");
            task.release();
        },
        "Assertion failed");
}

}  // namespace thm_tests
