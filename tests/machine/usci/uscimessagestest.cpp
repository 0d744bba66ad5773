// The upper shaft control's interface: the manager's global instance, and the
// caches of the messages a strategy exchanges with the main shaft's users.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kici/cmsgkicactivateled.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "mssi/cmsgmssset.h"
#include "support/threadrunner.h"
#include "usci/cmsguscstate.h"
#include "usci/iuppershaftcontrolmgr.h"
#include "usci/usciregistration.h"

using namespace USCI;

namespace {

class NullManager : public IUpperShaftControlMGR {
public:
    IUpperShaftControl* create(int32_t, OMThread*) override { return nullptr; }
    IUpperShaftControl* get(OMThread*) override { return nullptr; }
    void reserved() override {}
    bool destroy(OMThread*) override { return false; }
};

class StateLog : public CMsgUSCState::CMsgUSCStateReceiver {
public:
    void onMsgUSCState(const CMsgUSCState& message) override {
        seen.add({message.getStarted(), message.getSoftStop()});
    }
    msgitest::Log<USCState> seen;
};

class UsciMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        owner_ = threads_.thread("SWC", 21);
        user_ = threads_.thread("MAC", 25);
    }

    msgitest::Threads threads_;
    OMThread* owner_ = nullptr;
    OMThread* user_ = nullptr;
};

}  // namespace

TEST(UsciInstanceDeathTest, NullOrSecondInstanceIsFatal) {
    EXPECT_DEATH(IUpperShaftControlMGR::setInstance(nullptr), "Assertion failed");
    static NullManager first, second;
    EXPECT_DEATH((IUpperShaftControlMGR::setInstance(&first), IUpperShaftControlMGR::setInstance(&second)),
                 "Assertion failed");
}

TEST(UsciInstanceTest, InstanceIsNullUntilSet) {
    EXPECT_EQ(IUpperShaftControlMGR::getInstance(), nullptr);
    static NullManager manager;
    IUpperShaftControlMGR::setInstance(&manager);
    EXPECT_EQ(IUpperShaftControlMGR::getInstance(), &manager);
}

TEST_F(UsciMessagesTest, StateAndRequestCachesFollowDelivery) {
    EXPECT_FALSE(CMsgUSCState::getLastStarted());
    EXPECT_FALSE(CMsgUSCState::getLastSoftStop());
    EXPECT_EQ(MSSI::CMsgMSSSet::getLastState(), 0);
    EXPECT_FALSE(KICI::CMsgKICActivateLED::getLastLEDState(4));

    std::unique_ptr<StateLog> log;
    threads_.runOn(user_, [&] { log = std::make_unique<StateLog>(); });
    threads_.runOn(owner_, [&] {
        CMsgUSCState::CMsgUSCStateSender state;
        state.send(true, false);
        state.send(false, true);
        MSSI::CMsgMSSSet::CMsgMSSSetSender request;
        request.send(3, 70);
        KICI::CMsgKICActivateLED::CMsgKICActivateLEDSender led;
        led.send(4, true);
        led.send(5, false);
    });
    threads_.drain();
    EXPECT_EQ(log->seen.values(), (std::vector<USCState>{{true, false}, {false, true}}));
    EXPECT_FALSE(CMsgUSCState::getLastStarted());
    EXPECT_TRUE(CMsgUSCState::getLastSoftStop());
    EXPECT_EQ(MSSI::CMsgMSSSet::getLastState(), 3);
    EXPECT_EQ(MSSI::CMsgMSSSet::getLastValue(), 70u);
    EXPECT_TRUE(KICI::CMsgKICActivateLED::getLastLEDState(4));
    EXPECT_FALSE(KICI::CMsgKICActivateLED::getLastLEDState(5));
    threads_.runOn(user_, [&] { log.reset(); });
}

TEST(UsciRegistrationTest, StateIsCreatedByName) {
    registerCreators();
    SERI::IComplexType* made = MSGI::IMsgFactory::instance().create("CMsgUSCState");
    EXPECT_NE(dynamic_cast<CMsgUSCState*>(made), nullptr);
    delete made;
}
