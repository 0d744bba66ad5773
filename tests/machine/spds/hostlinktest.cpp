// The serial protocol end to end: a client on a real loopback TCP socket
// against the TCP host channel (ephemeral port) and both contexts.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "framework/ommainthread.h"
#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "memorychannel.h"
#include "spdi/iprotokollcb.h"
#include "spdi/iprotokollport.h"
#include "spds/cserialprotokollmgr.h"
#include "spds/cspdcontextholder.h"
#include "spds/cspdreader.h"
#include "support/frameworkharness.h"
#include "support/servicetable.h"
#include "ucswin32/ccommunicationchanneltcpip.h"

namespace spds_tests {

namespace hostlink {

using spdstest::datagram;
using spdstest::ints;

class HostOwner : public SPDI::IProtokollCB {
public:
    void onConnectionFailed() override { log += "F "; }
    void onStreamError() override { log += "E "; }
    void onReceived() override {
        auto reader = port->getReader();
        auto* record = static_cast<SPDS::CSpdReader*>(reader.get());
        std::string bytes(static_cast<std::size_t>(record->getLength()), '\0');
        record->readRaw(bytes.data(), record->getLength());
        records.push_back(bytes);
    }
    void onSent() override { log += "S "; }
    SPDI::IProtokollPort* port = nullptr;
    std::vector<std::string> records;
    std::string log;
};

// The worker threads block in accept and recv, so the framework is not
// drained here: the test thread dispatches the main thread's queue (where the
// contexts run) while it waits, within a generous bound.
class HostLinkTest : public ::testing::Test {
protected:
    HostLinkTest() {
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        channel_ = new UCSWin32::CCommunicationChannelTcpIp(SPDS::CSerialProtokollMGR::kChannelName, 0);
        manager_.createContexts(channel_, OMMainThread::instance());
        owner_.port = manager_.openPort(22, &owner_);
    }
    ~HostLinkTest() override {
        manager_.closePort(owner_.port);
        delete owner_.port;
        manager_.doTerminate();
        disconnect();
        delete channel_;
        SPDS::CSpdContextHolder::destroyInstance();
        IOPI::IIOPointMGR::deleteInstance();
    }

    void connectClient() {
        client_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(channel_->getListeningPort());
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(client_, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    }
    void disconnect() {
        if (client_ >= 0) ::close(client_);
        client_ = -1;
    }
    void send(const std::string& bytes) {
        ASSERT_EQ(::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
    }

    template <class F>
    bool pumpUntil(F done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        OMThread* main = OMMainThread::instance();
        while (std::chrono::steady_clock::now() < limit) {
            main->dispatchPending();
            char bytes[4096];
            const ssize_t n = client_ >= 0 ? ::recv(client_, bytes, sizeof bytes, MSG_DONTWAIT) : -1;
            if (n > 0) inbound_.append(bytes, static_cast<std::size_t>(n));
            if (done()) return true;
            std::this_thread::yield();
        }
        return false;
    }
    // The next datagram the client got, waiting for it.
    std::string nextDatagram() {
        std::string d;
        pumpUntil([&] {
            if (inbound_.size() < 7) return false;
            const auto* h = reinterpret_cast<const unsigned char*>(inbound_.data());
            const std::size_t n = h[3] | (h[4] << 8) | (h[5] << 16) | (std::size_t(h[6]) << 24);
            if (inbound_.size() < 7 + n) return false;
            d = inbound_.substr(0, 7 + n);
            inbound_.erase(0, 7 + n);
            return true;
        });
        return d;
    }

    testsupport::FrameworkHarness harness_;
    UCSWin32::CCommunicationChannelTcpIp* channel_ = nullptr;
    SPDS::CSerialProtokollMGR manager_;
    HostOwner owner_;
    int client_ = -1;
    std::string inbound_;
};

TEST_F(HostLinkTest, AHostPingsLearnsThePortsAndExchangesRecords) {
    connectClient();
    send(datagram(0, true, ints({4})));
    EXPECT_EQ(nextDatagram(), datagram(0, true, ints({4})));

    send(datagram(0, true, ints({3})));
    EXPECT_EQ(nextDatagram(), datagram(0, true, ints({1, 0})));
    EXPECT_EQ(nextDatagram(), datagram(0, true, ints({1, 22})));
    EXPECT_EQ(nextDatagram(), datagram(0, true, ints({1, 89})));

    // A record in two datagrams, answered with a record that needs three.
    send(datagram(22, false, "que") + datagram(22, true, "ry"));
    ASSERT_TRUE(pumpUntil([&] { return owner_.records.size() == 1; }));
    EXPECT_EQ(owner_.records[0], "query");
    const std::string answer(2 * 1886 + 10, 'a');
    {
        auto writer = owner_.port->getWriter();
        writer->writeRaw(answer.data(), static_cast<int32_t>(answer.size()));
    }
    EXPECT_EQ(nextDatagram(), datagram(22, false, answer.substr(0, 1886)));
    EXPECT_EQ(nextDatagram(), datagram(22, false, answer.substr(1886, 1886)));
    EXPECT_EQ(nextDatagram(), datagram(22, true, answer.substr(2 * 1886)));
    EXPECT_TRUE(pumpUntil([&] { return owner_.log == "S "; })) << owner_.log;
}

TEST_F(HostLinkTest, AHostThatLeavesIsFollowedByTheNext) {
    connectClient();
    send(datagram(0, true, ints({4})));
    EXPECT_EQ(nextDatagram(), datagram(0, true, ints({4})));
    disconnect();
    ASSERT_TRUE(pumpUntil([&] { return owner_.log == "E "; }));
    ASSERT_TRUE(pumpUntil([&] { return channel_->getState() == UCSWin32::CCommunicationChannelTcpIp::eListening; }));
    connectClient();
    send(datagram(0, true, ints({4})));
    EXPECT_EQ(nextDatagram(), datagram(0, true, ints({4})));
}

TEST_F(HostLinkTest, AnOversizedHeaderClosesTheConnection) {
    connectClient();
    send(datagram(22, true, "", 1 << 30));
    ASSERT_TRUE(pumpUntil([&] { return owner_.log == "E "; }));
    char byte;
    EXPECT_EQ(::recv(client_, &byte, 1, 0), 0);  // the machine closed it
    ASSERT_TRUE(pumpUntil([&] { return channel_->getState() == UCSWin32::CCommunicationChannelTcpIp::eListening; }));
}

}  // namespace hostlink

}  // namespace spds_tests
