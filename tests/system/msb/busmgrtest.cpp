/*
 * Takes a bus manager by hand through its life cycle: create, initialise, enter a run mode, start
 * and terminate. The calls come mostly from the test thread while the bus has a thread of its own,
 * so the threads are drained before results are checked. Tokens report the initialisation to
 * Outcome, and the announced mode arrives at ModeWatcher as a bus message.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "support/threadrunner.h"
#include "msb/cmsgbusmgr.h"
#include "msgi/imsgchannel.h"
#include "msbi/cmsgappmodestarted.h"
#include "msbi/cmsghandler.h"
#include "msbi/imsgbus.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"

namespace msb_tests {

using namespace MSBI;
using msgitest::Log;
using msgitest::Threads;

namespace {

class Outcome : public SYMI::IManagerCB {
public:
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    // Atomic, since a confirmation may come from another thread than the one that reads the count.
    std::atomic<int> done{0};
    std::atomic<int> failed{0};
};

class ModeWatcher : public CMsgHandler {
public:
    explicit ModeWatcher(Log<std::string>& log) : log_(log) { enable(CMsgAppModeStarted::TYPE, true); }
    bool dispatchMsg(IMsg* message) override {
        // accept() calls the typed onMsg method back, and that is what fills the log.
        message->accept(this);
        return true;
    }
    const char* getName() override { return "ModeWatcher"; }
    void onMsgAppModeStarted(const CMsgAppModeStarted& m) override {
        log_.add(std::to_string(m.getRunMode()) + "/" + std::to_string(m.getSubMode()));
    }

private:
    Log<std::string>& log_;
};

}  // namespace

TEST(MsgBusMGR, CreatesStartsAnnouncesAndEndsTheBus) {
    MSGI::IMsgChannel::startDelivery();
    Threads threads;
    auto manager = std::make_unique<MSB::CMsgBusMGR>();
    EXPECT_STREQ("MSB", manager->getName());
    EXPECT_EQ(12u, manager->getDefaultPriority());
    EXPECT_EQ(nullptr, manager->getMsgBus());
    manager->registerWithThreadManager();
    // The runner creates the bus on the manager's thread.
    threads.runOn(manager->getThread(), [&] { manager->doCreateSubSystem(); });
    IMsgBus* bus = manager->getMsgBus();
    ASSERT_NE(nullptr, bus);
    EXPECT_TRUE(manager->doReadConfiguration());
    EXPECT_TRUE(manager->doResolveRelations());

    Outcome outcome;
    manager->doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)));
    threads.drain();
    EXPECT_EQ(1, outcome.done.load());
    EXPECT_EQ(0, outcome.failed.load());

    Log<std::string> log;
    ModeWatcher watcher(log);
    bus->subscribeMsgHandler(&watcher, 1);
    // Entering the mode and starting lead to one announcement, 1/132, not to one for each call.
    manager->doEnterRunMode(1, 132, SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)));
    manager->doStart();
    threads.drain();
    EXPECT_EQ((std::vector<std::string>{"1/132"}), log.values());
    bus->unsubscribeMsgHandler(&watcher);

    manager->doTerminate();
    // The bus pointer is gone at once; the drain below lets queued work end before the manager is
    // deleted.
    EXPECT_EQ(nullptr, manager->getMsgBus());
    threads.drain();
    manager.reset();
}

}  // namespace msb_tests
