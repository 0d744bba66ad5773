// The key input control: the simulation view's key bus messages become
// key-state messages until the control leaves the bus.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "kici/cmsgkickeystatechanged.h"
#include "kics/ckeyinputcontrol.h"
#include "kics/ckeyinputcontrolmgr.h"
#include "msb/cmsgbusmgr.h"
#include "msbi/cmsgsimkeypressed.h"
#include "msbi/cmsgsimkeyreleased.h"
#include "msbi/imsgbus.h"
#include "msgi/imsgchannel.h"
#include "support/msgbus.h"
#include "support/nullsystem.h"
#include "support/threadrunner.h"
#include "symi/imanagercb.h"
#include "symi/isystemmgr.h"
#include "ver/cversioninfo.h"

namespace kics_tests {

using KICI::CMsgKICKeyStateChanged;
using Key = std::tuple<int32_t, bool>;

namespace {

using System = testsupport::NullSystemMGR;

class Outcome : public SYMI::IManagerCB {
public:
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    std::atomic<int> done{0};
    std::atomic<int> failed{0};
};

class Keys : public CMsgKICKeyStateChanged::CMsgKICKeyStateChangedReceiver {
public:
    void onMsgKICKeyStateChanged(const CMsgKICKeyStateChanged& m) override {
        seen.add({m.getKeyCode(), m.isKeyPressed()});
    }
    msgitest::Log<Key> seen;
};

}  // namespace

TEST(KeyInputControlTest, KeyBusMessagesBecomeKeyStatesUntilTheControlLeavesTheBus) {
    MSGI::IMsgChannel::startDelivery();
    msgitest::Threads threads;
    System system;
    Outcome outcome;
    auto token = [&] { return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)); };
    auto busManager = testsupport::startMsgBus(threads, outcome);

    auto manager = std::make_unique<KICS::CKeyInputControlMGR>();
    EXPECT_STREQ(manager->getName(), "KIC");
    EXPECT_EQ(manager->getDefaultPriority(), 11u);
    EXPECT_EQ(manager->getKeyInputControl(), nullptr);
    manager->registerWithThreadManager();
    OMThread* kic = manager->getThread();
    threads.runOn(kic, [&] {
        manager->doCreateSubSystem();
        EXPECT_TRUE(manager->doResolveRelations());
        EXPECT_TRUE(manager->doReadConfiguration());
        manager->doInitialize(token());
    });
    threads.drain();
    EXPECT_NE(manager->getKeyInputControl(), nullptr);
    EXPECT_EQ(manager->getControl()->getState(), KICS::CKeyInputControl::Listening);

    OMThread* user = threads.thread("USER", 21);
    std::unique_ptr<Keys> keys;
    threads.runOn(user, [&] {
        keys = std::make_unique<Keys>();
        keys->subscribeKeyCode(4, true, false);
    });
    MSBI::IMsgBus* bus = busManager->getMsgBus();
    bus->sendMsg(new MSBI::CMsgSimKeyPressed(4));
    threads.drain();
    bus->sendMsg(new MSBI::CMsgSimKeyReleased(4));
    threads.drain();
    EXPECT_EQ(keys->seen.values(), (std::vector<Key>{{4, true}, {4, false}}));

    // A terminate before the prepare is not taken.
    threads.runOn(kic, [&] { manager->doTerminate(); });
    threads.drain();
    EXPECT_EQ(manager->getControl()->getState(), KICS::CKeyInputControl::Listening);
    threads.runOn(kic, [&] { manager->doPrepareTerminate(token()); });
    threads.drain();
    EXPECT_EQ(manager->getControl()->getState(), KICS::CKeyInputControl::Uninitialized);
    bus->sendMsg(new MSBI::CMsgSimKeyPressed(4));
    threads.drain();
    EXPECT_EQ(keys->seen.size(), 2u);
    threads.runOn(kic, [&] { manager->doTerminate(); });
    threads.drain();
    EXPECT_EQ(manager->getControl()->getState(), KICS::CKeyInputControl::Terminated);

    threads.runOn(user, [&] { keys.reset(); });
    threads.runOn(kic, [&] { manager.reset(); });
    MSBI::IMsgBusMGR::clearInstance();
    busManager->doTerminate();
    threads.drain();
    busManager.reset();
    EXPECT_EQ(outcome.failed, 0);
}

}  // namespace kics_tests
