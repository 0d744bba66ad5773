// The bus as packages reach it: published by its manager, which the system
// manager drives through the life cycle.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "framework/omthread.h"
#include "msb/cmsgbusmgr.h"
#include "msbi/cmsgbusclient.h"
#include "msbi/cmsgsrcresponse.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "msgi/imsgchannel.h"
#include "sym/csystemmgr.h"
#include "symi/ichangerunmodecb.h"
#include "fatal/assertionfailed.h"

namespace msbi_tests {

using namespace MSBI;
using msgitest::Log;
using msgitest::Threads;

namespace {

class Client : public CMsgBusClient {
public:
    Client(OMThread* thread, Log<std::string>& log) : CMsgBusClient(thread), log_(log) {}
    const char* getName() override { return "TestClient"; }
    void onMsgSrcResponse(const CMsgSrcResponse& message) override {
        log_.add(std::to_string(message.getResponse()) + "@" +
                 std::to_string(msgitest::currentThreadId() == getThread()->getOsThreadId()));
    }

private:
    Log<std::string>& log_;
};

// The mode master, as the machine controller is in the system: it asks for
// sewing mode once the system is initialised.
class Master : public SYMI::IChangeRunModeCB {
public:
    void onChangeRefused() override {}
    void onInitializationDone() override { SYM::CSystemMGR::instance()->changeRunMode(0, 0, this); }
};

class MasteredBusMGR : public MSB::CMsgBusMGR {
public:
    void doInitialize(SYMI::CConfirmationTokenPtr token) override {
        SYM::CSystemMGR::instance()->registerModeMaster(&master_);
        MSB::CMsgBusMGR::doInitialize(token);
    }

private:
    Master master_;
};

}  // namespace

TEST(PublishedBus, ClientsSubscribeThroughTheManagerAndAreUnsubscribedWhenDeleted) {
    MSGI::IMsgChannel::startDelivery();
    Threads threads;
    SYM::CSystemMGR::createInstance();
    EXPECT_EQ(nullptr, IMsgBusMGR::instance());

    auto* manager = new MasteredBusMGR();  // deleted by its runner at the end of the run
    manager->registerWithThreadManager();
    IMsgBusMGR::registerInstance(manager);
    SYM::CSystemMGR::announceSubSystemsRegistered();
    for (int i = 0; i < 20 && manager->getMsgBus() == nullptr; ++i) threads.drain();
    EXPECT_EQ(SYM::CSystemMGR::RunModeSet, SYM::CSystemMGR::instance()->getState());
    ASSERT_EQ(manager, IMsgBusMGR::instance());
    IMsgBus* bus = manager->getMsgBus();
    ASSERT_NE(nullptr, bus);

    Log<std::string> log;
    OMThread* thread = threads.thread("Client");
    auto client = std::make_unique<Client>(thread, log);
    client->subscribe(1);
    EXPECT_TRUE(client->isSubscribed());
    ASSERT_TRUE(client->startBehavior());
    client->enable(CMsgSrcResponse::TYPE, true);
    bus->sendMsg(new CMsgSrcResponse(3));
    threads.drain();
    EXPECT_EQ((std::vector<std::string>{"3@1"}), log.values());

    // Deleted while subscribed: unsubscribed with one warning.
    std::string out;
    {
        testsupport::TraceCapture trace;
        client.reset();
        threads.drain();
        bus->sendMsg(new CMsgSrcResponse(4));
        threads.drain();
        out = trace.text();
    }
    EXPECT_EQ(
        "MSBI/Warning/Default> MSBI::CMsgHandler deleted while still subscribed - handler will be unsubscribed!\n",
        out);
    EXPECT_EQ(1u, log.size());

    // An unsubscribed client leaves without a word.
    auto quiet = std::make_unique<Client>(thread, log);
    quiet->subscribe(1);
    quiet->unsubscribe();
    EXPECT_EQ("", testsupport::captureTrace([&] { quiet.reset(); }));

    SYM::CSystemMGR::instance()->requestTermination();
    // The bus manager ends its bus and its runner deletes it.
    bool ended = false;
    for (int i = 0; i < 3000 && !ended; ++i) {
        threads.advance(1);
        ended = SYM::CSystemMGR::waitForEnd(0);  // the end is signalled once
    }
    EXPECT_TRUE(ended);
}

}  // namespace msbi_tests
