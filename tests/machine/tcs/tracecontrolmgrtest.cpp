#include <gtest/gtest.h>

#include <filesystem>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "support/servicetable.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "tcs/ctracecontrolmgr.h"
#include "tcs/ctracecontroller.h"
#include "tcsi/itracecontrolmgr.h"

namespace tcs_tests {

namespace managertest {

TEST(TraceControlMgr, TheControllerReplacesTheStandInWhileTheManagerLives) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() + "/AppData");
    // The current directory belongs to the whole process, so it is kept here and put back at the
    // end for later tests.
    const auto previousFolder = std::filesystem::current_path();
    FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir.path() + "/tqx"));
    {
        msgitest::Threads threads;
        testsupport::ConsoleTrace standIn;
        TCSI::ITraceController* console = getTraceController();
        auto* manager = new TCS::CTraceControlMGR();
        EXPECT_STREQ("TCS", manager->getName());
        EXPECT_EQ(26u, manager->getDefaultPriority());
        manager->registerWithThreadManager();
        OMThread* thread = manager->getThread();
        ASSERT_NE(nullptr, thread);
        threads.runOn(thread, [&] { manager->doCreateSubSystem(); });
        EXPECT_EQ(manager->getController(), getTraceController());
        EXPECT_EQ(manager, TCSI::ITraceControlMgr::getInstance());
        EXPECT_EQ(manager->getController(), manager->getTraceController());
        // Deleted on the thread that ran doCreateSubSystem. The pointer dangles from here on, so
        // the checks below ask the two global accessors instead.
        threads.runOn(thread, [&] { delete manager; });
        EXPECT_EQ(console, getTraceController());
        EXPECT_EQ(nullptr, TCSI::ITraceControlMgr::getInstance());
        threads.drain();
    }
    FSAI::IAbstractFactory::deleteInstance();
    std::filesystem::current_path(previousFolder);
}

}  // namespace managertest

}  // namespace tcs_tests
