// The service-test messages: the last test response, the send traces and the
// script command that waits for a response, time from the manual tick.
#include <gtest/gtest.h>

#include <string>

#include "cmdi/ccmdexecuter.h"
#include "cmdi/cmdiregistration.h"
#include "cmditestsupport.h"
#include "srci/cmsgsrctestcommand.h"
#include "srci/cmsgsrctestresponse.h"
#include "srci/cmsgsrctestuserconfirmed.h"
#include "srci/srciregistration.h"
#include "support/tracecapture.h"
#include "tcsi/ctracesource.h"

namespace srci_tests {

using namespace SRCI;

namespace {

// Two threads play the parts: the executer runs on "Scripts" and the responses are sent from
// "Peer". The body of each test steers both and moves the time.
class ServiceTestMessages : public testing::Test {
protected:
    void SetUp() override {
        CMDI::registerCreators();
        SRCI::registerCreators();
        thread = threads.thread("Scripts");
        peer = threads.thread("Peer");
        threads.runOn(peer, [this] { sender = new CMsgSRCTestResponse::CMsgSRCTestResponseSender(); });
    }
    void TearDown() override {
        // A test may finish with its command still waiting, so the executer is ended before the
        // sender goes.
        end();
        threads.runOn(peer, [this] { delete sender; });
        threads.drain();
    }
    void respond(uint32_t response) {
        threads.runOn(peer, [&] { sender->send(response); });
        // Lets the message be handled before returning, so a test can check the outcome on the
        // next line.
        threads.drain();
    }
    // The counts are cleared so that outcome() speaks of this run alone. The executer pointer is
    // overwritten, so an earlier run must be closed with end() first. An empty body leaves the
    // command its default time-out and response.
    void start(const std::string& body) {
        client.successes = 0;
        client.failures = 0;
        threads.runOn(thread, [this] { executer = new CMDI::CCmdExecuter(nullptr); });
        ASSERT_TRUE(executer->loadString("<root><CCmdComposite><Commands><Element v=\"CCmdSRCCheckTestResponse\">" +
                                         body + "</Element></Commands></CCmdComposite></root>"));
        threads.runOn(thread, [this] { executer->run(&client, false); });
        threads.drain();
    }
    void end() {
        // Makes a second call harmless: tests call this between runs and TearDown calls it again.
        if (executer == nullptr) return;
        threads.runOn(thread, [this] { executer->terminate(); });
        threads.drain();
        executer = nullptr;
    }
    // Gives -1 while the command has not answered, 1 after a success and 0 after a failure.
    int outcome() const {
        if (client.successes + client.failures == 0) return -1;
        return client.successes > 0 ? 1 : 0;
    }

    cmditest::Threads threads;
    OMThread* thread = nullptr;
    OMThread* peer = nullptr;
    CMsgSRCTestResponse::CMsgSRCTestResponseSender* sender = nullptr;
    CMDI::CCmdExecuter* executer = nullptr;
    cmditest::ExecuterClient client;
};

}  // namespace

// The last response starts at 0, so with no time to wait an expected 0 succeeds and 3 fails,
// without any message sent. After respond(3) the same command for 3 succeeds from the remembered
// value.
TEST_F(ServiceTestMessages, TheLastResponseDecidesAtOnce) {
    EXPECT_EQ(0, CMsgSRCTestResponse::getLastResponse());
    start("<TimeoutMs>0</TimeoutMs><Response>0</Response>");
    EXPECT_EQ(1, outcome());
    end();
    start("<TimeoutMs>0</TimeoutMs><Response>3</Response>");
    EXPECT_EQ(0, outcome());
    end();

    respond(3);
    EXPECT_EQ(3, CMsgSRCTestResponse::getLastResponse());
    start("<TimeoutMs>0</TimeoutMs><Response>3</Response>");
    EXPECT_EQ(1, outcome());
    end();
    // Replaces the remembered 3, which would end the next command at once. With a time-out of -1
    // it is still waiting after 100 ticks of 10 ms, one second.
    respond(1);
    start("<TimeoutMs>-1</TimeoutMs><Response>3</Response>");
    threads.advance(100);
    EXPECT_EQ(-1, outcome());
}

// Each case records the time at which the outcome first shows. A wrong response neither ends the
// wait nor restarts its time: 4 at 2000 ms still fails at 5000 ms.
TEST_F(ServiceTestMessages, AWaitEndsWithTheExpectedResponseOrTheTimeOut) {
    const struct {
        const char* name;
        int32_t respondAtMs;  // -1: never
        uint32_t response;
        int outcome;
        int32_t endsAtMs;
    } cases[] = {
        {"3 within 5 s", 2000, 3, 1, 2000},
        {"4 is ignored", 2000, 4, 0, 5000},
        {"none", -1, 0, 0, 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start("<TimeoutMs>5000</TimeoutMs><Response>3</Response>");
        int32_t endedAt = -1;
        // One tick is 10 ms. The response is sent and the outcome read before the tick, so an
        // answer to a response at 2000 is noted as 2000, and a time-out after 500 ticks as 5000.
        // The loop runs on past the limit to see a late end.
        for (int32_t ms = 0; ms <= 5100; ms += 10) {
            if (ms == c.respondAtMs) respond(c.response);
            if (endedAt < 0 && outcome() >= 0) endedAt = ms;
            threads.advance(1);
        }
        EXPECT_EQ(c.outcome, outcome());
        EXPECT_EQ(c.endsAtMs, endedAt);
        end();
        // The last response outlives the executer. Without the reset, the 3 of the first case
        // would decide the second at its start.
        CMsgSRCTestResponse::channel().resetForTest();
    }
    // The defaults wait one millisecond for "Running".
    start("");
    EXPECT_EQ(-1, outcome());
    // A single tick is already longer than the default wait of one millisecond.
    threads.advance(1);
    EXPECT_EQ(0, outcome());
    end();
    start("");
    // Sent before any tick, so the default wait is still open when the response comes.
    respond(1);
    EXPECT_EQ(1, outcome());
}

TEST_F(ServiceTestMessages, SendsAreTracedWithTheValueText) {
    struct Senders {
        CMsgSRCTestCommand::CMsgSRCTestCommandSender command;
        CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedSender confirmed;
    };
    Senders* senders = nullptr;
    threads.runOn(peer, [&] { senders = new Senders(); });
    // The channels are reached through static functions and outlast the test, so the thresholds
    // set here are put back at the end.
    CMsgSRCTestCommand::channel().getTraceSource().setThreshold(TCSI::TL_INFO);
    CMsgSRCTestResponse::channel().getTraceSource().setThreshold(TCSI::TL_INFO);
    CMsgSRCTestUserConfirmed::channel().getTraceSource().setThreshold(TCSI::TL_INFO);
    testsupport::TraceCapture records;
    // The same number has its own text in each message: 1 is "Step" for the command and
    // "Cancelled" for the confirmation. The command has no text for 7, so the number itself is
    // traced.
    threads.runOn(peer, [&] {
        senders->command.send(1);
        senders->confirmed.send(1);
        senders->command.send(7);
        sender->send(4);
    });
    threads.drain();
    EXPECT_TRUE(records.contains(" >>> class SRCI::CMsgSRCTestCommand::CMsgSRCTestCommandSender: Step"))
        << records.text();
    EXPECT_TRUE(records.contains("CMsgSRCTestUserConfirmedSender: Cancelled")) << records.text();
    EXPECT_TRUE(records.contains("CMsgSRCTestCommandSender: 7")) << records.text();
    EXPECT_TRUE(records.contains("CMsgSRCTestResponseSender: Failed")) << records.text();
    CMsgSRCTestCommand::channel().getTraceSource().resetThreshold();
    CMsgSRCTestResponse::channel().getTraceSource().resetThreshold();
    CMsgSRCTestUserConfirmed::channel().getTraceSource().resetThreshold();
    threads.runOn(peer, [&] { delete senders; });
}

}  // namespace srci_tests
