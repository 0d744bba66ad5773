// The manual increment encoders: the simulation view's encoder bus messages
// become encoder messages of the matching encoder until the encoders leave the bus.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <tuple>
#include <vector>

#include "miei/cmsgmieencodervaluechanged.h"
#include "mies/cmanualincrementencoder.h"
#include "mies/cmanualincrementencodermgr.h"
#include "msb/cmsgbusmgr.h"
#include "msbi/cmsgsimencodervaluechanged.h"
#include "msbi/imsgbus.h"
#include "msgi/imsgchannel.h"
#include "support/nullsystem.h"
#include "support/threadrunner.h"
#include "symi/imanagercb.h"
#include "symi/isystemmgr.h"
#include "ver/cversioninfo.h"

namespace mies_tests {

using MIEI::CMsgMIEEncoderValueChanged;
using MIES::CManualIncrementEncoder;
using Turn = std::tuple<int32_t, int32_t, int32_t>;
using System = testsupport::NullSystemMGR;

namespace {

class Outcome : public SYMI::IManagerCB {
public:
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    std::atomic<int> done{0};
    std::atomic<int> failed{0};
};

class Turns : public CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedReceiver {
public:
    void onMsgMIEEncoderValueChanged(const CMsgMIEEncoderValueChanged& m) override {
        seen.add({m.getEncoderCode(), m.getDelta(), m.getTicksPerRotation()});
    }
    msgitest::Log<Turn> seen;
};

}  // namespace

TEST(ManualIncrementEncoderTest, EncoderBusMessagesBecomeTurnsOfTheirEncoderUntilTheEncodersLeaveTheBus) {
    MSGI::IMsgChannel::startDelivery();
    msgitest::Threads threads;
    System system;
    Outcome outcome;
    auto token = [&] { return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)); };
    auto busManager = std::make_unique<MSB::CMsgBusMGR>();
    busManager->registerWithThreadManager();
    threads.runOn(busManager->getThread(), [&] { busManager->doCreateSubSystem(); });
    busManager->doInitialize(token());

    auto manager = std::make_unique<MIES::CManualIncrementEncoderMGR>();
    EXPECT_STREQ(manager->getName(), "MIE");
    EXPECT_EQ(manager->getDefaultPriority(), 11u);
    EXPECT_EQ(manager->getManualIncrementEncoder(1), nullptr);
    manager->registerWithThreadManager();
    OMThread* mie = manager->getThread();
    threads.runOn(mie, [&] {
        manager->doCreateSubSystem();
        EXPECT_FALSE(manager->doResolveRelations());  // no bus manager published yet
    });
    MSBI::IMsgBusMGR::registerInstance(busManager.get());
    threads.drain();
    threads.runOn(mie, [&] {
        EXPECT_TRUE(manager->doResolveRelations());
        EXPECT_TRUE(manager->doReadConfiguration());
        manager->doInitialize(token());
    });
    threads.drain();
    const auto& encoders = manager->getEncoders();
    ASSERT_EQ(encoders.size(), 2u);
    EXPECT_EQ(encoders[0]->getEncoderCode(), 1);
    EXPECT_EQ(encoders[1]->getEncoderCode(), 2);
    EXPECT_EQ(manager->getManualIncrementEncoder(1), encoders[0].get());
    EXPECT_EQ(manager->getManualIncrementEncoder(2), encoders[1].get());
    EXPECT_EQ(manager->getManualIncrementEncoder(0), nullptr);
    EXPECT_STREQ(encoders[0]->getName(), "MIES::CManualIncrementEncoder");
    for (const auto& encoder : encoders) EXPECT_EQ(encoder->getState(), CManualIncrementEncoder::Listening);

    OMThread* user = threads.thread("USER", 21);
    std::unique_ptr<Turns> one, two;
    threads.runOn(user, [&] {
        one = std::make_unique<Turns>();
        two = std::make_unique<Turns>();
        one->subscribeEncoderCode(1, true);
        two->subscribeEncoderCode(2, true);
    });
    MSBI::IMsgBus* bus = busManager->getMsgBus();
    bus->sendMsg(new MSBI::CMsgSimEncoderValueChanged(1, 5));
    threads.drain();
    bus->sendMsg(new MSBI::CMsgSimEncoderValueChanged(2, -5));
    threads.drain();
    bus->sendMsg(new MSBI::CMsgSimEncoderValueChanged(3, 5));  // no such encoder
    threads.drain();
    EXPECT_EQ(one->seen.values(), (std::vector<Turn>{{1, 5, 96}}));
    EXPECT_EQ(two->seen.values(), (std::vector<Turn>{{2, -5, 96}}));

    // A terminate before the prepare is not taken.
    threads.runOn(mie, [&] { manager->doTerminate(); });
    threads.drain();
    for (const auto& encoder : encoders) EXPECT_EQ(encoder->getState(), CManualIncrementEncoder::Listening);
    threads.runOn(mie, [&] { manager->doPrepareTerminate(token()); });
    threads.drain();
    for (const auto& encoder : encoders) EXPECT_EQ(encoder->getState(), CManualIncrementEncoder::Uninitialized);
    bus->sendMsg(new MSBI::CMsgSimEncoderValueChanged(1, 5));
    threads.drain();
    EXPECT_EQ(one->seen.size(), 1u);
    threads.runOn(mie, [&] { manager->doTerminate(); });
    threads.drain();
    for (const auto& encoder : encoders) EXPECT_EQ(encoder->getState(), CManualIncrementEncoder::Terminated);

    threads.runOn(user, [&] {
        one.reset();
        two.reset();
    });
    threads.runOn(mie, [&] { manager.reset(); });
    MSBI::IMsgBusMGR::clearInstance();
    busManager->doTerminate();
    threads.drain();
    busManager.reset();
    EXPECT_EQ(outcome.failed, 0);
}

}  // namespace mies_tests
