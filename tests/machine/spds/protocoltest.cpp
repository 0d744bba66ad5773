// The serial protocol over an in-memory channel: contexts, sender and
// receiver statecharts, ports, the tunnel and the control port, on the test's
// thread with the manual tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ommainthread.h"
#include "memorychannel.h"
#include "spdi/iprotokollcb.h"
#include "spdi/iprotokollport.h"
#include "spds/ccommunicationchannelprotokollport.h"
#include "spds/cprotokollport.h"
#include "spds/cserialprotokollmgr.h"
#include "spds/cspdcommunicationchannelcontext.h"
#include "spds/cspdcommunicationchannelreceiver.h"
#include "spds/cspdcommunicationchannelsender.h"
#include "spds/cspdcontextholder.h"
#include "spds/cspddatagramm.h"
#include "spds/cspdreader.h"
#include "spds/spdslimits.h"
#include "support/frameworkharness.h"
#include "support/servicetable.h"
#include "support/tracecapture.h"

namespace spds_tests {

namespace {

using spdstest::datagram;
using spdstest::datagramsOf;
using spdstest::ints;
using Sender = SPDS::CSpdCommunicationChannelSender;

// An owner that logs its callbacks ("S1" sent on port 1 ...) and the records it reads.
class Owner : public SPDI::IProtokollCB {
public:
    Owner(std::string& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void onConnectionFailed() override { log_ += "F" + tag_ + " "; }
    void onStreamError() override { log_ += "E" + tag_ + " "; }
    void onReceived() override {
        auto reader = port->getReader();
        std::string bytes(static_cast<std::size_t>(static_cast<SPDS::CSpdReader*>(reader.get())->getLength()), '\0');
        reader->readRaw(bytes.data(), static_cast<int32_t>(bytes.size()));
        records.push_back(bytes);
        log_ += "R" + tag_ + " ";
    }
    void onSent() override { log_ += "S" + tag_ + " "; }

    SPDI::IProtokollPort* port = nullptr;
    std::vector<std::string> records;

private:
    std::string& log_;
    std::string tag_;
};

class ProtocolTest : public ::testing::Test {
protected:
    ProtocolTest() {
        manager_.createContexts(&channel_, OMMainThread::instance());
        harness_.drain();
    }
    ~ProtocolTest() override {
        for (Owner* owner : opened_) {
            manager_.closePort(owner->port);
            delete owner->port;
        }
        SPDS::CSpdContextHolder::destroyInstance();
    }

    SPDS::CSpdContextHolder& holder() { return *SPDS::CSpdContextHolder::getInstance(); }
    Sender& mainSender() { return holder().getMain().getSender(); }

    void connect() {
        channel_.connectPeer();
        harness_.drain();
    }
    void peer(const std::string& bytes) {
        channel_.feed(bytes);
        harness_.drain();
    }
    Owner& open(uint8_t number) {
        auto* owner = new Owner(log_, std::to_string(number));
        owners_.emplace_back(owner);
        owner->port = manager_.openPort(number, owner);
        opened_.push_back(owner);
        return *owner;
    }
    void close(Owner& owner) {
        manager_.closePort(owner.port);
        delete owner.port;
        owner.port = nullptr;
        std::erase(opened_, &owner);
    }
    // What went out, the channel's sends joined (datagrams that wait go in one send).
    std::string takeWire() {
        std::string wire;
        for (const std::string& bytes : channel_.takeSent()) wire += bytes;
        return wire;
    }
    void write(Owner& owner, const std::string& bytes) {
        auto writer = owner.port->getWriter();
        writer->writeRaw(bytes.data(), static_cast<int32_t>(bytes.size()));
    }

    testsupport::FrameworkHarness harness_;
    spdstest::MemoryChannel channel_;
    SPDS::CSerialProtokollMGR manager_;
    std::string log_;
    std::vector<std::unique_ptr<Owner>> owners_;
    std::vector<Owner*> opened_;
};

TEST_F(ProtocolTest, DatagramsOfInterleavedPortsAreJoinedPerPort) {
    Owner& one = open(1);
    Owner& two = open(2);
    connect();
    peer(datagram(1, false, "ab") + datagram(2, false, "xy") + datagram(1, false, "", 0) + datagram(1, true, "c") +
         datagram(3, true, "closed port") + datagram(2, true, "z"));
    EXPECT_EQ(one.records, std::vector<std::string>{"abc"});
    EXPECT_EQ(two.records, std::vector<std::string>{"xyz"});
    // A zero-length datagram with last set neither starts nor ends a record.
    peer(datagram(1, true, "", 0) + datagram(1, true, "d"));
    EXPECT_EQ(one.records, (std::vector<std::string>{"abc", "d"}));
}

TEST_F(ProtocolTest, DatagramsReadTogetherAreAllDeliveredInOrderBeyondOneStepsShare) {
    Owner& one = open(1);
    connect();
    // Each datagram is two channel receives; more than one step serves at once.
    const int count = SPDS::CSpdCommunicationChannelContext::kMaxInlineCompletions;
    std::string bytes;
    std::vector<std::string> expected;
    for (int i = 0; i < count; ++i) {
        expected.push_back("r" + std::to_string(i));
        bytes += datagram(1, true, expected.back());
    }
    peer(bytes);
    EXPECT_EQ(one.records, expected);
}

TEST_F(ProtocolTest, RecordsGoOutWholeAndInOrderWithTheirOutcomesInOrder) {
    Owner& one = open(1);
    Owner& two = open(2);
    connect();
    channel_.holdSends(true);
    const std::string big(1900, 'b');
    write(one, "first");
    write(two, big);
    write(one, "third");
    harness_.drain();
    while (channel_.completeSend()) harness_.drain();
    // The datagrams that waited while the first was under way go in one send.
    const std::vector<std::string> wire = channel_.takeSent();
    ASSERT_EQ(wire.size(), 2u);
    EXPECT_EQ(wire[0], datagram(1, true, "first"));
    EXPECT_EQ(wire[1], datagram(2, false, big.substr(0, 1886)) + datagram(2, true, big.substr(1886)) +
                           datagram(1, true, "third"));
    EXPECT_EQ(log_, "S1 S2 S1 ");
}

TEST_F(ProtocolTest, ASendTakesTheWaitingDatagramsUpToItsLimitAndTellsEachOwnerOnce) {
    Owner& one = open(1);
    Owner& two = open(2);
    connect();
    channel_.holdSends(true);
    write(one, "first");
    std::string big(3 * SPDS::kMainBatchBytes, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i % 253);
    write(two, big);
    write(one, "last");
    harness_.drain();
    EXPECT_EQ(log_, "");
    std::string expected = datagram(1, true, "first");
    for (std::size_t at = 0; at < big.size(); at += 1886)
        expected += datagram(2, at + 1886 >= big.size(), big.substr(at, 1886));
    expected += datagram(1, true, "last");
    std::string wire;
    std::size_t sends = 0;
    while (channel_.completeSend()) {
        harness_.drain();
        for (const std::string& bytes : channel_.takeSent()) {
            // Each send ends on a datagram; no further datagram joins it past the limit.
            EXPECT_LT(bytes.size(), SPDS::kMainBatchBytes + 1893u);
            wire += bytes;
            ++sends;
        }
    }
    EXPECT_TRUE(wire == expected);
    EXPECT_GE(sends, 4u);
    EXPECT_LE(sends, 6u);
    EXPECT_EQ(log_, "S1 S2 S1 ");
    EXPECT_EQ(SPDS::CSpdDatagramm::getUsedCount(), 0);
}

// Each port counts its own records on their way out until they are sent or failed.
TEST_F(ProtocolTest, DatagramsJoinedInOneSendFailTogetherWhenTheHostLeaves) {
    Owner& one = open(1);
    Owner& two = open(2);
    connect();
    channel_.holdSends(true);
    write(one, "a");
    write(two, "b");
    write(one, "c");
    harness_.drain();
    EXPECT_EQ(one.port->getRecordsOnTheirWay(), 2);
    EXPECT_EQ(two.port->getRecordsOnTheirWay(), 1);
    ASSERT_TRUE(channel_.completeSend());  // "a"; "b" and "c" go in the next send, held
    harness_.drain();
    EXPECT_EQ(channel_.takeSent().size(), 2u);
    EXPECT_EQ(one.port->getRecordsOnTheirWay(), 1);
    EXPECT_EQ(two.port->getRecordsOnTheirWay(), 1);
    channel_.dropPeer();
    harness_.drain();
    EXPECT_EQ(log_.substr(0, 3), "S1 ");
    EXPECT_NE(log_.find("F2 F1 "), std::string::npos) << log_;
    EXPECT_EQ(SPDS::CSpdDatagramm::getUsedCount(), 0);
    EXPECT_EQ(one.port->getRecordsOnTheirWay(), 0);
    EXPECT_EQ(two.port->getRecordsOnTheirWay(), 0);
}

TEST_F(ProtocolTest, WithoutAHostARecordFailsAtOnce) {
    Owner& one = open(1);
    write(one, "lost");
    harness_.drain();
    EXPECT_EQ(log_, "F1 ");
    EXPECT_TRUE(channel_.takeSent().empty());
}

TEST_F(ProtocolTest, ASendNotDoneInTenSecondsFailsEveryRecordAndListensAgain) {
    Owner& one = open(1);
    Owner& two = open(2);
    connect();
    channel_.holdSends(true);
    write(one, "a");
    write(two, "b");
    harness_.drain();
    const int opens = channel_.opens;
    harness_.advance(999);  // 9.99 s of 10 ms ticks
    EXPECT_EQ(log_, "");
    harness_.advance(1);
    EXPECT_EQ(log_, "E1 E2 F1 F2 ");
    EXPECT_EQ(channel_.closes, 1);
    EXPECT_EQ(channel_.opens, opens + 1);
    EXPECT_EQ(mainSender().getState(), Sender::eDisconnected);
}

TEST_F(ProtocolTest, TheHostLeavingFailsTheRecordsUnderWayAndTellsEveryOpenPort) {
    Owner& one = open(1);
    Owner& two = open(2);
    connect();
    channel_.holdSends(true);
    write(one, "a");
    write(one, "b");
    peer(datagram(2, false, "partial"));
    harness_.drain();
    channel_.dropPeer();
    harness_.drain();
    EXPECT_EQ(log_, "E1 E2 F1 F1 ");
    // The partial record went with the connection.
    connect();
    peer(datagram(2, true, "new"));
    EXPECT_EQ(two.records, std::vector<std::string>{"new"});
}

TEST_F(ProtocolTest, ALengthAboveTheLimitClosesTheConnection) {
    struct Case {
        uint8_t port;
        uint32_t length;
        bool closes;
    };
    const Case cases[] = {
        {2, 1893, false}, {2, 1894, true}, {89, 1900, false}, {89, 1901, true}, {2, 0xFFFFFFFF, true}};
    open(2);
    for (const Case& c : cases) {
        connect();
        const int closes = channel_.closes;
        testsupport::TraceCapture capture;
        peer(datagram(c.port, true, "", c.length));
        EXPECT_EQ(channel_.closes - closes, c.closes ? 1 : 0) << int(c.port) << " " << c.length;
        EXPECT_EQ(capture.contains("connection closed"), c.closes);
        if (!c.closes) channel_.dropPeer();
        harness_.drain();
    }
}

// An owner that keeps heads and takes nothing: a host that goes on sending
// while a full waiting room holds the most heads loses its connection, with
// one Error line; the records waiting stay for the owner.
TEST_F(ProtocolTest, AHostThatSendsBeyondTheMostHeadsThatFoundNoRoomLosesItsConnection) {
    struct Lazy : SPDI::IProtokollCB {
        void onConnectionFailed() override {}
        void onReceived() override { ++received; }
        void onSent() override {}
        int received = 0;
    } lazy;
    SPDI::IProtokollPort* port = manager_.openPort(4, &lazy);
    ASSERT_NE(port, nullptr);
    port->keepHeadsAbove(SPDS::kRecordHeadBytes, SPDS::kRecordHeadBytes);
    connect();
    std::string wire = datagramsOf(4, std::string(static_cast<std::size_t>(SPDS::kRecordHeadBytes), 'f'));
    for (int32_t i = 0; i < SPDS::kMostNoRoomRecords; ++i) wire += datagram(4, true, "r");
    const int closes = channel_.closes;
    peer(wire);
    EXPECT_EQ(channel_.closes, closes);
    EXPECT_EQ(lazy.received, 1 + SPDS::kMostNoRoomRecords);
    testsupport::TraceCapture capture;
    peer(datagram(4, true, "r"));
    EXPECT_EQ(channel_.closes, closes + 1);
    EXPECT_EQ(capture.count("/Error/"), 1) << capture.text();
    EXPECT_TRUE(capture.contains("the connection is closed")) << capture.text();
    EXPECT_FALSE(port->getReader().isNull());
    manager_.closePort(port);
    delete port;
}

TEST_F(ProtocolTest, PortsAreOpenedByTheContextThatOwnsTheirNumber) {
    Owner& monitor = open(81);
    Owner& main = open(90);
    Owner& trace = open(80);
    EXPECT_TRUE(holder().getMonitor().isOpen(static_cast<SPDS::CProtokollPort*>(monitor.port)));
    EXPECT_TRUE(holder().getMain().isOpen(static_cast<SPDS::CProtokollPort*>(main.port)));
    EXPECT_TRUE(holder().getMonitor().isOpen(static_cast<SPDS::CProtokollPort*>(trace.port)));
    EXPECT_TRUE(holder().getMain().ownsPort(89));
    EXPECT_FALSE(holder().getMain().ownsPort(81));
}

TEST_F(ProtocolTest, MonitorDatagramsTravelInsidePort89Records) {
    Owner& monitor = open(81);
    connect();
    // Two Monitor datagrams in one port-89 record.
    peer(datagram(89, true, datagram(81, true, "one") + datagram(81, true, "two")));
    EXPECT_EQ(monitor.records, (std::vector<std::string>{"one", "two"}));
    // The Monitor receive waits for the next port-89 record.
    harness_.drain();
    peer(datagram(89, true, datagram(81, true, "three")));
    EXPECT_EQ(monitor.records.size(), 3u);

    // A record of port 81 goes out as a port-89 record.
    channel_.takeSent();
    write(monitor, "out");
    harness_.drain();
    const std::vector<std::string> wire = channel_.takeSent();
    ASSERT_EQ(wire.size(), 1u);
    EXPECT_EQ(wire[0], datagram(89, true, datagram(81, true, "out")));
    EXPECT_EQ(log_, "R81 R81 R81 S81 ");
}

TEST_F(ProtocolTest, APort89RecordEndingInsideATunnelledDatagramIsDropped) {
    Owner& monitor = open(81);
    connect();
    testsupport::TraceCapture capture;
    peer(datagram(89, true, datagram(81, true, "whole").substr(0, 9)));
    EXPECT_TRUE(capture.contains("ends inside a tunnelled datagram"));
    peer(datagram(89, true, datagram(81, true, "next")));
    EXPECT_EQ(monitor.records, std::vector<std::string>{"next"});
}

TEST_F(ProtocolTest, TheControlPortAnswersPingsAndAnnouncesPorts) {
    open(1);
    open(81);
    Owner& twentyTwo = open(22);
    connect();
    peer(datagram(0, true, ints({4, 77})));
    peer(datagram(0, true, ints({5})));
    EXPECT_EQ(channel_.takeSent(), std::vector<std::string>{datagram(0, true, ints({4}))});

    peer(datagram(0, true, ints({3})));
    EXPECT_TRUE(manager_.isHostListening());
    std::string expected;
    for (int32_t n : {0, 1, 22, 89, 81}) expected += datagram(0, true, ints({1, n}));
    EXPECT_EQ(takeWire(), expected);

    open(5);
    close(twentyTwo);
    harness_.drain();
    EXPECT_EQ(takeWire(), datagram(0, true, ints({1, 5})) + datagram(0, true, ints({2, 22})));
}

TEST_F(ProtocolTest, BadControlRecordsAreTracedAndIgnored) {
    connect();
    for (const std::string& record : {ints({9}), std::string("\x04\x00", 2)}) {
        testsupport::TraceCapture capture;
        peer(datagram(0, true, record));
        EXPECT_TRUE(capture.contains("Control port")) << capture.text();
    }
    EXPECT_TRUE(channel_.takeSent().empty());
    peer(datagram(0, true, ints({4})));
    EXPECT_EQ(channel_.takeSent().size(), 1u);
}

TEST_F(ProtocolTest, AChannelThatCannotBeEnabledIsTriedAgainEverySecond) {
    connect();
    channel_.failOpen(true);
    channel_.dropPeer();
    harness_.drain();
    const int opens = channel_.opens;
    harness_.advance(100);
    EXPECT_EQ(channel_.opens, opens + 1);
    channel_.failOpen(false);
    harness_.advance(100);
    EXPECT_EQ(channel_.opens, opens + 2);
    harness_.advance(300);
    EXPECT_EQ(channel_.opens, opens + 2);
    connect();
    EXPECT_EQ(mainSender().getState(), Sender::eConnected);
}

}  // namespace

}  // namespace spds_tests
