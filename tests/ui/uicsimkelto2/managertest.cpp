// The simulation frame's manager: its answers, a start without the UI host, and the embroidery
// module attached in the embroidery run mode and detached in the sewing run mode.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "ui/uicsim/simfixture.h"
#include "uicsim/cuisimulation.h"
#include "uicsimkelto2/cuicsimng2mgr.h"
#include "uicsimkelto2/cuiwinsimulation.h"

namespace uicsimkelto2_tests {

namespace {
struct Outcome : SYMI::IManagerCB {
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    std::atomic<int> done{0};
    std::atomic<int> failed{0};
};
}  // namespace

class SimManagerTest : public uicsim_tests::SimFixture {};

TEST_F(SimManagerTest, WithoutTheUiHostItNeitherResolvesNorInitialisesAndModesSwitchTheModule) {
    listen({"EmbroideryModule"});
    auto* manager = new UICSimKelto2::CUICSimNG2MGR();
    EXPECT_STREQ(manager->getName(), "CUICSimNG1MGR");
    EXPECT_TRUE(manager->needsWinThread());
    EXPECT_EQ(manager->getDefaultPriority(), 29u);
    EXPECT_TRUE(manager->doReadConfiguration());
    onUi([&] {
        manager->doCreateSubSystem();
        ASSERT_NE(manager->simulation(), nullptr);
        ASSERT_NE(manager->window(), nullptr);
        EXPECT_NE(manager->simulation()->getFabricObserver(), nullptr);
        EXPECT_FALSE(manager->doResolveRelations());  // no UI host published
    });
    Outcome outcome;
    manager->doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)));
    EXPECT_EQ(outcome.failed.load(), 1);
    EXPECT_EQ(outcome.done.load(), 0);
    // Ended before it was initialised: the steps confirm without the sub-application.
    Outcome ending;
    onUi([&] {
        manager->doStart();
        manager->doPrepareTerminate(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&ending)));
        manager->doTerminate();
    });
    EXPECT_EQ(ending.done.load(), 1);
    onUi([&] {
        manager->onEmbroideryModeEntered(SYMI::CConfirmationTokenPtr());
        manager->onSewingModeEntered(SYMI::CConfirmationTokenPtr());
    });
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"EmbroideryModule=1", "EmbroideryModule=0"}));
    onUi([&] {
        delete manager->window();
        delete manager->simulation();
        delete manager;
    });
}

}  // namespace uicsimkelto2_tests
