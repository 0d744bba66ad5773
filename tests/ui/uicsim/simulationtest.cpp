// The simulation sub-application's life cycle and the window base's factory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simfixture.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "uici/cuiconfirmationtoken.h"
#include "uicsim/csimfabricobserver.h"
#include "uicsim/cuicsimbobbinwinder.h"
#include "uicsim/cuicsimtrackmgr.h"
#include "uicsim/cuisimulation.h"
#include "uicsim/cuisimwin.h"
#include "uif/cuifvaluemodel.h"

namespace uicsim_tests {

namespace {
// Counts rather than flags, so a confirmation given twice shows as 2. They are atomic because the
// confirming thread need not be the one that reads them.
struct Outcome : SYMI::IManagerCB {
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    std::atomic<int> done{0};
    std::atomic<int> failed{0};
};

// Gives inert answers for the window's own surface, leaving the factory methods under test to the
// base class.
class Window : public UICSim::CUISimWin {
public:
    using CUISimWin::CUISimWin;
    void close() override {}
    const char* getTitle() override { return nullptr; }
    peg::PegThing* rootWindow() override { return nullptr; }
    peg::PegThing* applicationWindow() override { return nullptr; }
};
}  // namespace

class SimulationTest : public SimFixture {
protected:
    // The token keeps a pointer to the outcome, so the outcome must live until the confirmation
    // has come. The tests drain the threads before it goes out of scope.
    UICI::CUIConfirmationTokenRef token(Outcome& outcome) {
        return UICI::CUIConfirmationTokenRef(new UICI::CUIConfirmationToken(
            SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)), nullptr));
    }
};

TEST_F(SimulationTest, TheLifeCycleIsConfirmedAtOnceAndTheChildrenGoWhenTerminated) {
    UICSim::CUISimulation* simulation = nullptr;
    onUi([&] {
        simulation = new UICSim::CUISimulation();
        EXPECT_STREQ(simulation->getName(), "CUISimulation");
        // The observer does not exist until create() has run, which the check after this block
        // confirms.
        EXPECT_EQ(simulation->getFabricObserver(), nullptr);
        EXPECT_TRUE(simulation->create());
    });
    EXPECT_NE(simulation->getFabricObserver(), nullptr);
    EXPECT_NE(simulation->getBobbinWinder(), nullptr);
    onUi([&] { ASSERT_TRUE(simulation->attachThread(ui_)); });
    EXPECT_EQ(simulation->getStateName(), "uninitialized");

    Outcome initialised;
    simulation->initialize(token(initialised));
    // Each step of the life cycle is followed by a drain, so that whatever it queued is done
    // before the count and the state are read.
    threads_.drain();
    EXPECT_EQ(initialised.done.load(), 1);
    EXPECT_EQ(simulation->getStateName(), "initialized");
    simulation->start();
    threads_.drain();
    EXPECT_EQ(simulation->getStateName(), "started");
    Outcome deinitialised;
    simulation->deinitialize(token(deinitialised));
    threads_.drain();
    EXPECT_EQ(deinitialised.done.load(), 1);
    EXPECT_EQ(simulation->getStateName(), "uninitialized");

    Window window(simulation);
    UICSim::CSimFabricObserver* observer = window.getFabricObserver();
    // The window hands out the simulation's observer instead of making its own, and does so even
    // after deinitialize.
    EXPECT_EQ(observer, simulation->getFabricObserver());
    simulation->terminate();  // ends the object once its children are gone
    threads_.drain();
    // The framework deletes the sub-application after its last step.
}

TEST_F(SimulationTest, TheWindowMakesItsFabricAndTrackManagerOnceAndItsModelsSendChanges) {
    // Without this the model's request would leave no entry, and the log check at the end would
    // fail.
    listen({"FeeddogSensor"});
    UICSim::CUISimulation* simulation = nullptr;
    onUi([&] {
        simulation = new UICSim::CUISimulation();
        simulation->create();
    });
    // On the heap, because the test deletes it midway to see what it releases, and before the
    // simulation it was given.
    auto* window = new Window(simulation);
    onUi([&] {
        UIF::CUIFValueModel* fabric = window->getFabric();
        ASSERT_NE(fabric, nullptr);
        EXPECT_EQ(window->getFabric(), fabric);
        UICSim::CUICSimTrackMgr* tracks = window->getTrackMgr();
        EXPECT_EQ(window->getTrackMgr(), tracks);
        // Two calls of getTrackMgr still leave one reference, the window's: the getter adds none,
        // so a caller that keeps the pointer must retain it.
        EXPECT_EQ(tracks->refCount(), 1);
        UIF::CUIFValueModel* item = window->createModelPFEItem("FeeddogSensor", 0);
        item->retain();
        item->setValue(1);
        item->release();

        // Raises the count to 2, so the track manager survives the window and its count can still
        // be read afterwards.
        tracks->retain();
        delete window;
        EXPECT_EQ(tracks->refCount(), 1);  // the window released its one reference
        tracks->release();
    });
    // Exactly one entry: making the fabric and the track manager and deleting the window requested
    // no change of this item.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"FeeddogSensor=1"}));
    // Deleted directly, as it was never attached to a thread or initialized here; in the test
    // above terminate() ends it.
    onUi([&] { delete simulation; });
}

}  // namespace uicsim_tests
