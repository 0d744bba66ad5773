// The data-exchange service over an in-memory port 4 with the manual tick:
// the start notification without a host, requests and their answers, the
// 10-second limit, early frames, acknowledgements and the notifications of
// parameter changes and machine modes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "adx/adxtrace.h"
#include "adx/cadxmsgbusclient.h"
#include "adx/ccmdbase.h"
#include "adx/ccommandfactory.h"
#include "adx/ccommandproxy.h"
#include "adx/cservice.h"
#include "../spds/memorychannel.h"
#include "adxrecords.h"
#include "ebyi/cmsgebyrunningisallowed.h"
#include "mmu/crcptrconst.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "spds/cserialprotokollmgr.h"
#include "spds/cspdcontextholder.h"
#include "support/poolcheck.h"
#include "support/protocolport.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"

namespace adx_tests {

using namespace ADX;
using namespace adxtest;
using PARI::CParameter;
using PARI::CVariant;

namespace servicetest {

// An asynchronous request that ends only when the test finishes it through its handle.
class CCmdSlow : public CCmdBase {
public:
    bool execute() override {
        handles.push_back(getHandle());
        return true;
    }
    const char* getName() const override { return "Slow"; }
    std::string& getResult(std::string& out) override {
        buildStatusResponse(out, true);
        return out;
    }
    bool isAsync() override { return true; }
    static inline std::vector<std::shared_ptr<CHandle>> handles;
};

class SlowFactory : public CCommandFactory {
public:
    using CCommandFactory::CCommandFactory;
    CCmdBase* createCommand(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t size) override {
        if (size == 8 + 4 && request->getCurrentPos() == 0) {
            char name[12];
            if (request->readRaw(name, 12) == 12 && std::string(name + 4, 4) == "Slow") return new CCmdSlow();
            request->setCurrentPos(0);
        }
        return CCommandFactory::createCommand(request, size);
    }
};

// The owner of parameter 308: clamps a change to 100..1000 and publishes it.
class Owner : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
              public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
              public EBYI::CMsgEBYRunningIsAllowed::CMsgEBYRunningIsAllowedSender {
public:
    Owner() { subscribe(308); }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        publish(message.getParameter()->getValue(CParameter::TEMP, true)->asLong());
    }
    void publish(int32_t value) {
        value = value < 100 ? 100 : (value > 1000 ? 1000 : value);
        CMsgPARParameterChangedSender::send(MMU::CRcPtrConst<CParameter>(
            new CParameter(308, new CVariant(value), new CVariant(int32_t{100}), new CVariant(int32_t{1000}))));
    }
};

// The embroidery permission's channel keeps its last message, as the parameters' keep theirs.
std::vector<std::string> poolsOtherThanKeptMessages() {
    std::vector<std::string> lines = testsupport::poolsOtherThanParameters();
    std::erase_if(lines,
                  [](const std::string& line) { return line.find("CMsgEBYRunningIsAllowed") != std::string::npos; });
    return lines;
}

// The bus client and the service on the ADX thread, their commands made by the slow factory.
void makeService(msgitest::Threads& threads, OMThread* adx, SPDI::ISerialProtokollMGR* protocol,
                 std::unique_ptr<CADXMsgBusClient>& client, std::unique_ptr<CService>& service) {
    threads.runOn(adx, [&] {
        client = std::make_unique<CADXMsgBusClient>(adx);
        ASSERT_TRUE(client->startBehavior());
        service = std::make_unique<CService>(*client, adx, protocol);
        service->getProxy().setFactory(std::make_unique<SlowFactory>(*client));
        service->setRunMode(0, 0);
    });
}

// Lets every thread finish, forgets the slow commands and ends the service and its client on
// their thread.
void endService(msgitest::Threads& threads, OMThread* adx, std::unique_ptr<CADXMsgBusClient>& client,
                std::unique_ptr<CService>& service) {
    threads.drain();
    CCmdSlow::handles.clear();
    threads.runOn(adx, [&] {
        service.reset();
        client.reset();
    });
}

class Service : public testing::Test {
protected:
    void SetUp() override {
        testsupport::FrameworkHarness::setPoolCheck(&poolsOtherThanKeptMessages);
        MSGI::IMsgChannel::startDelivery();
        adx = threads.thread("ADX", 20);
        ownerThread = threads.thread("Owner", 25);
        threads.runOn(ownerThread, [this] { owner = std::make_unique<Owner>(); });
        makeService(threads, adx, &protocol, client, service);
        port = protocol.port(4);
        ASSERT_NE(nullptr, port);
        EXPECT_STREQ("Constructed", service->getStateName());
    }
    void TearDown() override {
        endService(threads, adx, client, service);
        threads.runOn(ownerThread, [this] { owner.reset(); });
    }

    // Queues "Started", starts and acknowledges it: the service is idle.
    void startIdle() {
        threads.runOn(adx, [this] {
            service->notifyMachineState(0);
            service->start();
        });
        threads.drain();
        ASSERT_EQ(std::vector<std::string>{"MachineState"}, sentNames());
        acknowledge("true");
        ASSERT_STREQ("AcceptCommand", service->getStateName());
    }
    void feed(const std::string& body) {
        port->feed(frame(body));
        threads.drain();
    }
    void acknowledge(const char* result) { feed(record("Status", {{"Result", result}})); }
    // The bodies written since the last call.
    std::vector<std::string> sent() {
        std::vector<std::string> bodies;
        for (const std::string& f : port->takeWritten()) bodies.push_back(body(f));
        return bodies;
    }
    std::vector<std::string> sentNames() {
        std::vector<std::string> names;
        for (const std::string& b : sent()) names.push_back(parse(b).name);
        return names;
    }
    // ms of the framework clock (ticks of 10 ms).
    void advance(uint32_t ms) { threads.advance(ms / 10); }

    msgitest::Threads threads;
    OMThread* adx = nullptr;
    OMThread* ownerThread = nullptr;
    testsupport::FakeSerialProtokollMGR protocol;
    testsupport::ProtocolPort* port = nullptr;
    std::unique_ptr<Owner> owner;
    std::unique_ptr<CADXMsgBusClient> client;
    std::unique_ptr<CService> service;
};

TEST_F(Service, WithoutAHostTheStartNotificationEndsOfflineAndTheServiceComesBack) {
    testsupport::TraceCapture capture;
    threads.runOn(adx, [this] {
        service->notifyMachineState(0);
        service->start();
        service->start();  // a second start changes nothing
    });
    threads.drain();
    const std::vector<std::string> bodies = sent();
    ASSERT_EQ(1u, bodies.size());
    EXPECT_EQ(40u, bodies[0].size());
    EXPECT_STREQ("SendNotification", service->getStateName());
    advance(990);
    EXPECT_FALSE(capture.contains("Timeout receiving ACK."));
    advance(10);
    EXPECT_EQ(1, capture.count("ADX/Warning/Default> Timeout receiving ACK."));
    EXPECT_STREQ("Offline", service->getStateName());
    advance(1990);
    EXPECT_STREQ("Offline", service->getStateName());
    advance(10);
    EXPECT_STREQ("AcceptCommand", service->getStateName());
    EXPECT_TRUE(sent().empty());  // the notification is dropped
    // Requests are served again.
    feed(record("GetMachineMode", {}));
    EXPECT_EQ(std::vector<std::string>{"MachineMode"}, sentNames());
}

TEST_F(Service, ANakIsTracedAndNotResent) {
    testsupport::TraceCapture capture;
    threads.runOn(adx, [this] {
        service->notifyMachineState(0);
        service->start();
    });
    threads.drain();
    sent();
    acknowledge("false");
    EXPECT_TRUE(capture.contains("NAK received. Notification command failed."));
    EXPECT_STREQ("AcceptCommand", service->getStateName());
    advance(3000);
    EXPECT_TRUE(sent().empty());
}

TEST_F(Service, RequestsAreAnsweredOneAtATime) {
    startIdle();
    testsupport::TraceCapture capture;
    feed(record("GetMachineMode", {}));
    std::vector<std::string> bodies = sent();
    ASSERT_EQ(1u, bodies.size());
    EXPECT_EQ(67u, bodies[0].size());
    Parsed answer = parse(bodies[0]);
    EXPECT_EQ(48u, answer.fieldsLength);
    EXPECT_EQ((Fields{{"Mode", "Sewing"}, {"EbyRunningAllowed", "false"}}), answer.fields);

    // Nothing for an unknown request, a "Status" as a request, or a record without a frame.
    for (const std::string& b : {record("Foo", {{"x", "y"}}), record("Status", {{"Result", "true"}})}) feed(b);
    port->feed("no frame");
    threads.drain();
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(3, capture.count("Invalid command received and ignored."));
    EXPECT_TRUE(capture.contains("Unexpected ACK message received."));

    // A synchronous command that fails is answered from the execution error.
    feed(record("ChangeParameter", {{"Id", "\x34\x01"}}));
    bodies = sent();
    ASSERT_EQ(1u, bodies.size());
    EXPECT_EQ(52u, bodies[0].size());
    EXPECT_EQ("false", parse(bodies[0]).get("Result"));
    EXPECT_TRUE(capture.contains("Error on command execution."));

    threads.runOn(adx, [this] { service->setRunMode(1, 0); });
    feed(record("GetMachineMode", {}));
    EXPECT_EQ("Embroidery", parse(sent().at(0)).get("Mode"));
    EXPECT_STREQ("AcceptCommand", service->getStateName());
}

// Requests that wait while a command runs are served in their order; one whose
// record the port kept only the head of (no room while the others waited, or a
// record running on beyond the limit) is refused in its turn with its own
// answer and message 8, and one Error line each.
TEST_F(Service, RequestsThePortKeptOnlyTheHeadsOfAreRefusedInTheirTurn) {
    using ERecord = SPDI::IProtokollPort::ERecord;
    startIdle();
    testsupport::TraceCapture capture;
    feed(record("Slow", {}));
    ASSERT_STREQ("ProcessCommand", service->getStateName());
    port->feed(frame(record("GetMachineMode", {})), ERecord::eNoRoom);
    port->feed(frame(record("GetMachineMode", {})));
    port->feed(frame(record("GetMachineMode", {})) + "runs on", ERecord::eAboveLimit);
    threads.drain();
    EXPECT_TRUE(sent().empty());
    ASSERT_EQ(1u, CCmdSlow::handles.size());
    EXPECT_TRUE(CCmdSlow::handles.back()->finish(0));
    threads.drain();
    const std::vector<std::string> bodies = sent();
    ASSERT_EQ(4u, bodies.size());
    EXPECT_EQ("true", parse(bodies[0]).get("Result"));
    EXPECT_EQ("MachineMode", parse(bodies[2]).name);
    for (const std::size_t refused : {1u, 3u}) {
        const Parsed answer = parse(bodies[refused]);
        EXPECT_EQ("Status", answer.name);
        EXPECT_EQ("false", answer.get("Result"));
        EXPECT_EQ(std::string("\x08\0\0\0", 4), answer.get("Message"));
    }
    EXPECT_EQ(2, capture.count("/Error/")) << capture.text();
    EXPECT_TRUE(capture.contains("GetMachineMode: the requests received before it leave no room for it; refused"));
    EXPECT_TRUE(capture.contains("GetMachineMode: its record runs on beyond the limit of"));
    EXPECT_STREQ("AcceptCommand", service->getStateName());
}

TEST_F(Service, AnAsynchronousCommandIsAnsweredWhenItFinishes) {
    startIdle();
    feed(record("Slow", {}));
    EXPECT_STREQ("ProcessCommand", service->getStateName());
    ASSERT_EQ(1u, CCmdSlow::handles.size());
    advance(5000);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(CCmdSlow::handles[0]->finish(0));  // from the test's thread, as a storage answer would
    threads.drain();
    EXPECT_EQ(std::vector<std::string>{"Status"}, sentNames());
    EXPECT_STREQ("AcceptCommand", service->getStateName());
}

TEST_F(Service, ACommandThatNeverFinishesIsGivenUpAfterTenSecondsAndItsLateDoneIsDropped) {
    startIdle();
    testsupport::TraceCapture capture;
    feed(record("Slow", {}));
    const uint32_t serial = service->getCommand()->getSerial();
    advance(9990);
    EXPECT_STREQ("ProcessCommand", service->getStateName());
    advance(10);
    EXPECT_TRUE(capture.contains("Command execution time-out: <Slow>"));
    EXPECT_TRUE(capture.contains("Command time-out - recovering."));
    EXPECT_STREQ("AcceptCommand", service->getStateName());
    EXPECT_TRUE(sent().empty());

    // The next request deletes the old command: its handle is dead and its done is ignored.
    feed(record("ParameterRequest", {{"ParameterId", u32(308)}, {"Action", "notify"}}));
    EXPECT_EQ(std::vector<std::string>{"Status"}, sentNames());
    EXPECT_FALSE(CCmdSlow::handles[0]->finish(0));
    service->onCommandDone(true, serial);
    threads.drain();
    EXPECT_TRUE(capture.contains("Done of a command no longer held ignored"));
    EXPECT_TRUE(sent().empty());
    EXPECT_STREQ("AcceptCommand", service->getStateName());
}

TEST_F(Service, AFrameReportedWhileACommandRunsIsReadAndDropped) {
    startIdle();
    testsupport::TraceCapture capture;
    feed(record("Slow", {}));
    port->feed(frame(record("GetMachineMode", {})));  // waits: the report is not armed
    threads.drain();
    EXPECT_STREQ("ProcessCommand", service->getStateName());
    service->onDataReceived();  // a report that raced the command
    threads.drain();
    EXPECT_TRUE(capture.contains("Command received while processing. Command is ignored."));
    EXPECT_EQ(0u, port->waitingCount());
    EXPECT_STREQ("AcceptCommand", service->getStateName());
    EXPECT_TRUE(sent().empty());
    // The held command still ends: its answer goes out from the execution error.
    EXPECT_TRUE(CCmdSlow::handles[0]->finish(0));
    threads.drain();
    EXPECT_EQ(std::vector<std::string>{"Status"}, sentNames());
    EXPECT_STREQ("AcceptCommand", service->getStateName());
}

TEST_F(Service, AStaleReportMeetingAFetchWithoutARequestIsAnInvalidCommand) {
    startIdle();
    testsupport::TraceCapture capture;
    // A report without a record, and a notification's report queued right behind it.
    threads.post(adx, [this] {
        service->onDataReceived();
        service->notifyMachineMode(true);
    });
    threads.drain();
    EXPECT_EQ(1, capture.count("Invalid command received and ignored."));
    EXPECT_EQ(std::vector<std::string>{"MachineModeChange"}, sentNames());
    acknowledge("true");
    EXPECT_STREQ("AcceptCommand", service->getStateName());
}

TEST_F(Service, ParameterChangesTravelInOneNotificationAfterTheModeChange) {
    startIdle();
    feed(record("ParameterRequest", {{"ParameterId", u32(308)}, {"Action", "notify"}}));
    EXPECT_EQ("true", parse(sent().at(0)).get("Result"));

    // A change request answered at once; the owner's announcement becomes a notification.
    feed(record("ChangeParameter", {{"Id", u32(308)}, {"Value", "700"}}));
    std::vector<std::string> bodies = sent();
    ASSERT_EQ(2u, bodies.size());
    EXPECT_EQ((Fields{{"Result", "true"}, {"Message", u32(0)}}), parse(bodies[0]).fields);
    Parsed data = parse(bodies[1]);
    ASSERT_EQ("ParameterData", data.name);
    ASSERT_EQ(1u, data.fields.size());
    bool ok = false;
    const std::string& inner = data.fields[0].second;
    EXPECT_EQ(
        (Fields{{"Id", std::string("\x34\x01\x00\x00", 4)}, {"Min", "100 "}, {"Max", "1000 "}, {"Value", "700 "}}),
        parseFields(inner, 0, inner.size(), ok));
    acknowledge("true");
    EXPECT_STREQ("AcceptCommand", service->getStateName());

    // While a notification waits for its acknowledgement: a burst of changes and a mode change.
    threads.runOn(adx, [this] { service->notifyMachineState(0); });
    threads.drain();
    EXPECT_EQ(std::vector<std::string>{"MachineState"}, sentNames());
    threads.runOn(ownerThread, [this] {
        for (int32_t value = 441; value <= 500; ++value) owner->publish(value);
        owner->EBYI::CMsgEBYRunningIsAllowed::CMsgEBYRunningIsAllowedSender::send(true);
    });
    threads.drain();
    EXPECT_TRUE(sent().empty());
    acknowledge("true");
    bodies = sent();
    ASSERT_EQ(1u, bodies.size());
    EXPECT_EQ((Fields{{"Mode", "Sewing"}, {"EbyRunningAllowed", "true"}}), parse(bodies[0]).fields);
    acknowledge("true");
    bodies = sent();
    ASSERT_EQ(1u, bodies.size());
    data = parse(bodies[0]);
    ASSERT_EQ(1u, data.fields.size());
    EXPECT_NE(std::string::npos, data.fields[0].second.find("500 "));
    acknowledge("true");
    EXPECT_STREQ("AcceptCommand", service->getStateName());
    EXPECT_TRUE(service->isEbyRunningAllowed());

    // A request instead of the acknowledgement takes the service offline.
    threads.runOn(ownerThread, [this] { owner->publish(600); });
    threads.drain();
    EXPECT_EQ(std::vector<std::string>{"ParameterData"}, sentNames());
    testsupport::TraceCapture capture;
    feed(record("GetMachineMode", {}));
    EXPECT_TRUE(capture.contains("Error receiving acknowledge: GetMachineMode received instead of acknowledge."));
    EXPECT_STREQ("Offline", service->getStateName());
    advance(2000);
    EXPECT_STREQ("AcceptCommand", service->getStateName());
    EXPECT_TRUE(sent().empty());
}

TEST_F(Service, TheModeNotificationWithoutAServiceOnlyTraces) {
    threads.runOn(adx, [this] { service.reset(); });
    ADX::trace.source().setThreshold(4);
    testsupport::TraceCapture capture;
    threads.runOn(adx, [this] { client->onEbyRunningAllowed(false); });
    ADX::trace.source().resetThreshold();
    EXPECT_TRUE(capture.contains("CADXMsgBusClient::onMsgEbyRunningAllowed: NO callback <false>"));
}

// The service on the serial protocol itself, fed datagrams as a host sends
// them: requests pipelined while a command runs wait at port 4 as far as its
// waiting room holds them; the rest wait as heads. Each is answered in its
// order, none left without an answer.
class ServiceOnTheWire : public testing::Test {
protected:
    void SetUp() override {
        testsupport::FrameworkHarness::setPoolCheck(&poolsOtherThanKeptMessages);
        MSGI::IMsgChannel::startDelivery();
        spd = threads.thread("SPD", 12);
        adx = threads.thread("ADX", 20);
        threads.runOn(spd, [this] { manager.createContexts(&channel, spd); });
        makeService(threads, adx, &manager, client, service);
        channel.connectPeer();
        threads.drain();
    }
    void TearDown() override {
        endService(threads, adx, client, service);
        threads.runOn(spd, [] { SPDS::CSpdContextHolder::destroyInstance(); });
    }
    // The body as one record of port-4 datagrams.
    static std::string datagrams(const std::string& body) { return spds_tests::spdstest::datagramsOf(4, frame(body)); }
    void feed(const std::string& wire) {
        channel.feed(wire);
        threads.drain();
    }
    // The bodies of the port-4 records that went out since the last call.
    std::vector<std::string> sent() {
        for (const std::string& bytes : channel.takeSent()) out_ += bytes;
        std::vector<std::string> bodies;
        while (out_.size() >= 7) {
            const uint32_t length = readU32(out_, 3);
            if (out_.size() < 7 + length) break;
            if (out_[0] == 4) record_ += out_.substr(7, length);
            if (out_[0] == 4 && out_[2] != 0) bodies.push_back(std::exchange(record_, std::string()).substr(8));
            out_.erase(0, 7 + length);
        }
        return bodies;
    }

    msgitest::Threads threads;
    OMThread* spd = nullptr;
    OMThread* adx = nullptr;
    spds_tests::spdstest::MemoryChannel channel;
    SPDS::CSerialProtokollMGR manager;
    std::unique_ptr<CADXMsgBusClient> client;
    std::unique_ptr<CService> service;
    std::string out_;
    std::string record_;
};

TEST_F(ServiceOnTheWire, PipelinedRequestsBeyondThePortsWaitingRoomAreEachAnswered) {
    threads.runOn(adx, [this] {
        service->notifyMachineState(0);
        service->start();
    });
    threads.drain();
    ASSERT_EQ(1u, sent().size());
    feed(datagrams(record("Status", {{"Result", "true"}})));
    ASSERT_STREQ("AcceptCommand", service->getStateName());
    feed(datagrams(record("Slow", {})));
    ASSERT_STREQ("ProcessCommand", service->getStateName());
    testsupport::TraceCapture capture;
    // Four requests of 1.5 MB each: two fit the room while the command runs.
    std::string wire;
    for (int i = 0; i < 4; ++i) wire += datagrams(record("GetMachineMode", {}) + std::string(1500000, 'p'));
    feed(wire);
    EXPECT_TRUE(sent().empty());
    ASSERT_EQ(1u, CCmdSlow::handles.size());
    EXPECT_TRUE(CCmdSlow::handles.back()->finish(0));
    threads.drain();
    std::vector<std::string> answers;
    for (const std::string& body : sent()) {
        const Parsed answer = parse(body);
        answers.push_back(answer.name == "Status"
                              ? answer.get("Result") + "/" + std::to_string(readU32(answer.get("Message"), 0))
                              : answer.name);
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"true/0", "MachineMode", "MachineMode", "false/8", "false/8"}));
    EXPECT_EQ(2, capture.count("/Error/")) << capture.text();
    EXPECT_STREQ("AcceptCommand", service->getStateName());
}

}  // namespace servicetest

}  // namespace adx_tests
