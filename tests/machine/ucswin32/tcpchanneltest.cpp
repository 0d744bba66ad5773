// The TCP host channel against a loopback client on an ephemeral port.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "iopi/icommunicationchannelcb.h"
#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "support/frameworkharness.h"
#include "support/servicetable.h"
#include "support/tracecapture.h"
#include "ucswin32/ccommunicationchanneltcpip.h"
#include "ucswin32/chostaddress.h"

namespace ucswin32_tests {

namespace {

using UCSWin32::CCommunicationChannelTcpIp;

// The channel's news, as they come from its workers. wait() gives up after a
// generous bound so that a fault fails the test instead of hanging it.
class Log : public IOPI::ICommunicationChannelCB {
public:
    // Each event adds its letter, the byte count for receives and sends, and a space, so a connect
    // followed by a ten-byte receive reads "C R10 ".
    void onConnected() override { add("C"); }
    void onDisconnected() override { add("D"); }
    void onReceived(int32_t count) override { add("R" + std::to_string(count)); }
    void onSent(int32_t count) override { add("S" + std::to_string(count)); }
    void onTransmissionError() override { add("E"); }

    bool waitFor(const std::string& entries) {
        std::unique_lock<std::mutex> lock(mutex_);
        // The whole log is compared, not its end: an extra or misplaced event makes the wait run
        // out, and the expected string needs its trailing space. The condition is tested before
        // sleeping, so events that came before the call count too.
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return text_ == entries; });
    }
    std::string text() {
        std::lock_guard<std::mutex> lock(mutex_);
        return text_;
    }

private:
    void add(const std::string& entry) {
        std::lock_guard<std::mutex> lock(mutex_);
        text_ += entry + " ";
        changed_.notify_all();
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string text_;
};

// A blocking loopback client that connects while it is constructed and owns its socket until
// close() or destruction.
class Client {
public:
    explicit Client(uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A refused connection is kept as a flag and fails nothing here, because one test expects
        // the refusal.
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    }
    ~Client() { close(); }
    bool isConnected() const { return connected_; }
    void send(const std::string& bytes) {
        // MSG_NOSIGNAL turns a send to a closed connection into an error return; without it
        // SIGPIPE would end the whole test process. A failed ASSERT leaves only this helper, and
        // the calling test runs on.
        ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
    }
    // Exactly n bytes, or what came before the end of the connection.
    std::string receive(std::size_t n) {
        std::string bytes(n, '\0');
        std::size_t got = 0;
        while (got < n) {
            // TCP keeps no message borders, so one recv may bring fewer bytes than asked; the loop
            // gathers the rest. An orderly end (0) and an error (-1) both stop it.
            const ssize_t r = ::recv(fd_, bytes.data() + got, n - got, 0);
            if (r <= 0) break;
            got += static_cast<std::size_t>(r);
        }
        bytes.resize(got);
        return bytes;
    }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        // Marks the socket as gone, so the destructor after an explicit close() does not close a
        // descriptor number that may have been reused.
        fd_ = -1;
    }

private:
    int fd_;
    bool connected_ = false;
};

class TcpChannelTest : public ::testing::Test {
protected:
    TcpChannelTest() {
        // The manager has to be in place before the channel, which registers with it under its
        // name. Port 0 lets the system choose a free port, so tests do not collide.
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        channel_ = new CCommunicationChannelTcpIp("comTest", 0);
        EXPECT_TRUE(channel_->setCB(&log_));
    }
    ~TcpChannelTest() override {
        // The channel goes before the manager it is registered with. The log it reports to is a
        // member, so it is destroyed only after this body.
        delete channel_;
        IOPI::IIOPointMGR::deleteInstance();
    }
    // Listens and takes one client.
    std::unique_ptr<Client> connectClient(const std::string& expected = "C ") {
        EXPECT_TRUE(channel_->start());
        auto client = std::make_unique<Client>(channel_->getListeningPort());
        EXPECT_TRUE(client->isConnected());
        // A connect succeeds as soon as the listener's backlog takes it, so only the "C" shows
        // that the channel has accepted. The expected text is the whole log so far, which is why a
        // reconnect passes "C D C ".
        EXPECT_TRUE(log_.waitFor(expected)) << log_.text();
        return client;
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    testsupport::FrameworkHarness harness_;
    Log log_;
    CCommunicationChannelTcpIp* channel_ = nullptr;
};

TEST_F(TcpChannelTest, ItRegistersAsAnIOPointAndListensOnLoopback) {
    EXPECT_EQ(IOPI::IIOPointMGR::getInstance()->getIOPoint("comTest"), channel_);
    EXPECT_EQ(channel_->getAddress(), "127.0.0.1");
    ASSERT_TRUE(channel_->start());
    EXPECT_EQ(channel_->getState(), CCommunicationChannelTcpIp::eListening);
    EXPECT_NE(channel_->getListeningPort(), 0);
}

TEST_F(TcpChannelTest, BytesInSeveralSegmentsCompleteOneReceiveAndSendsArrive) {
    auto client = connectClient();
    char buffer[10] = {};
    // The receive waits before any byte is sent. Four bytes must not complete it; the six that
    // follow do, with one R10. The buffer has to live until then.
    ASSERT_TRUE(channel_->receive(10, buffer));
    client->send("abcd");
    client->send("efghij");
    ASSERT_TRUE(log_.waitFor("C R10 "));
    EXPECT_EQ(std::string(buffer, 10), "abcdefghij");
    EXPECT_EQ(channel_->getState(), CCommunicationChannelTcpIp::eConnected);

    ASSERT_TRUE(channel_->send(5, "hello"));
    EXPECT_EQ(client->receive(5), "hello");
    EXPECT_TRUE(log_.waitFor("C R10 S5 "));
}

TEST_F(TcpChannelTest, BytesBeyondAReceiveServeTheNextOnes) {
    auto client = connectClient();
    char header[7] = {};
    ASSERT_TRUE(channel_->receive(7, header));
    client->send("1234567abc");  // a header and its payload in one segment
    ASSERT_TRUE(log_.waitFor("C R7 "));
    char payload[3] = {};
    // These three bytes arrived with the header, so this receive completes although the client
    // sends nothing more.
    ASSERT_TRUE(channel_->receive(3, payload));
    EXPECT_TRUE(log_.waitFor("C R7 R3 "));
    EXPECT_EQ(std::string(payload, 3), "abc");
    ASSERT_TRUE(channel_->receive(2, payload));  // nothing left: waits for the peer
    client->send("de");
    EXPECT_TRUE(log_.waitFor("C R7 R3 R2 "));
    EXPECT_EQ(std::string(payload, 2), "de");
}

TEST_F(TcpChannelTest, AFloodBeyondTheReadAheadIsServedWholeAndInOrder) {
    auto client = connectClient();
    // Four times what the worker reads ahead while no receive waits.
    std::string bytes(4 * CCommunicationChannelTcpIp::kReadAheadLimit + 123, '\0');
    // The pattern repeats every 251 bytes, which does not divide the 1000-byte reads, so a lost,
    // repeated or swapped chunk shows in the comparison.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 251);
    char first[7] = {};
    ASSERT_TRUE(channel_->receive(7, first));
    // A send this large can block until the channel reads on, so it needs its own thread while
    // this one issues the receives.
    std::thread peer([&] { client->send(bytes); });
    std::string expected = "C R7 ";
    ASSERT_TRUE(log_.waitFor(expected));
    std::string got(first, 7);
    std::vector<char> buffer(1000);
    while (got.size() < bytes.size()) {
        // The last receive asks for just what is left; a full 1000 would wait for bytes that never
        // come.
        const auto n = static_cast<int32_t>(std::min<std::size_t>(buffer.size(), bytes.size() - got.size()));
        ASSERT_TRUE(channel_->receive(n, buffer.data()));
        expected += "R" + std::to_string(n) + " ";
        ASSERT_TRUE(log_.waitFor(expected)) << got.size();
        got.append(buffer.data(), static_cast<std::size_t>(n));
    }
    peer.join();
    // Compared as a bool, so a failure does not print both long strings.
    EXPECT_TRUE(got == bytes);
}

TEST_F(TcpChannelTest, AReceiveOfManyReadBlocksCompletesOnceAndTheRestServesTheNext) {
    auto client = connectClient();
    // Larger than three read blocks, with ten bytes sent behind it: the log must show one
    // completion of the full count, and those ten must be kept for the next receive.
    const int32_t n = 3 * CCommunicationChannelTcpIp::kReadAheadBlock + 5;
    std::string bytes(static_cast<std::size_t>(n) + 10, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 253);
    std::vector<char> big(static_cast<std::size_t>(n));
    ASSERT_TRUE(channel_->receive(n, big.data()));
    std::thread peer([&] { client->send(bytes); });
    const std::string expected = "C R" + std::to_string(n) + " ";
    ASSERT_TRUE(log_.waitFor(expected));
    peer.join();
    EXPECT_TRUE(std::string(big.data(), big.size()) == bytes.substr(0, big.size()));
    char rest[10] = {};
    ASSERT_TRUE(channel_->receive(10, rest));
    EXPECT_TRUE(log_.waitFor(expected + "R10 "));
    EXPECT_EQ(std::string(rest, 10), bytes.substr(big.size()));
}

TEST_F(TcpChannelTest, BytesAPeerSentBeforeLeavingAreServedBeforeTheDisconnect) {
    auto client = connectClient();
    char buffer[7] = {};
    ASSERT_TRUE(channel_->receive(7, buffer));
    client->send("1234567ab");
    client->close();
    ASSERT_TRUE(log_.waitFor("C R7 "));
    ASSERT_TRUE(channel_->receive(2, buffer));
    ASSERT_TRUE(log_.waitFor("C R7 R2 "));
    EXPECT_EQ(std::string(buffer, 2), "ab");
    // Still accepted although the peer has left; with no bytes remaining it ends in the disconnect
    // instead of an R1.
    ASSERT_TRUE(channel_->receive(1, buffer));
    EXPECT_TRUE(log_.waitFor("C R7 R2 D ")) << log_.text();
}

TEST_F(TcpChannelTest, APeerThatLeavesGivesOneDisconnectAndEnablingAgainListensAtOnce) {
    auto client = connectClient();
    char buffer[7];
    ASSERT_TRUE(channel_->receive(7, buffer));
    client->close();
    ASSERT_TRUE(log_.waitFor("C D "));
    EXPECT_EQ(channel_->getState(), CCommunicationChannelTcpIp::eClosed);
    EXPECT_FALSE(channel_->isOpen());

    // The same channel object is started again, and the helper asks for its port anew.
    auto next = connectClient("C D C ");
    ASSERT_TRUE(channel_->receive(2, buffer));
    next->send("ok");
    EXPECT_TRUE(log_.waitFor("C D C R2 "));
}

TEST_F(TcpChannelTest, ASecondClientWaitsAndGoesWithTheFirst) {
    auto first = connectClient();
    Client second(channel_->getListeningPort());  // taken by the backlog, never accepted
    char buffer[7];
    ASSERT_TRUE(channel_->receive(7, buffer));
    first->close();
    ASSERT_TRUE(log_.waitFor("C D "));
    // Blocks until the connection ends; an empty result covers both a close and a reset.
    EXPECT_EQ(second.receive(1), "");  // dropped with the listener
}

TEST_F(TcpChannelTest, StoppingWhileListeningReportsNothing) {
    ASSERT_TRUE(channel_->start());
    // Read while listening, so that the connect after the stop can aim at the port that was in
    // use.
    const uint16_t port = channel_->getListeningPort();
    EXPECT_TRUE(channel_->stop());
    EXPECT_FALSE(channel_->stop());
    EXPECT_EQ(channel_->getState(), CCommunicationChannelTcpIp::eClosed);
    Client refused(port);
    EXPECT_FALSE(refused.isConnected());
    EXPECT_EQ(log_.text(), "");
}

TEST_F(TcpChannelTest, StoppingWhileConnectedReportsTheDisconnectOnce) {
    auto client = connectClient();
    char buffer[7];
    ASSERT_TRUE(channel_->receive(7, buffer));
    ASSERT_TRUE(channel_->send(3, "abc"));
    EXPECT_TRUE(channel_->stop());
    // The log is read without waiting, so the disconnect has to be in it when stop() returns.
    // Where the S3 of the send falls is left open, hence the check of the start and a search for
    // "D ".
    EXPECT_EQ(log_.text().substr(0, 2), "C ");
    EXPECT_NE(log_.text().find("D "), std::string::npos);
    // The receive that was pending is dropped, the peer sees the end.
    client->receive(10);
    EXPECT_EQ(channel_->getState(), CCommunicationChannelTcpIp::eClosed);
}

TEST_F(TcpChannelTest, AListenerThatCannotBeSetUpIsTracedAndRefused) {
    ASSERT_TRUE(channel_->start());
    const uint16_t taken = channel_->getListeningPort();
    // Asks for the port the fixture's channel is listening on, so its own listener cannot be set
    // up.
    auto* second = new CCommunicationChannelTcpIp("comSecond", taken);
    auto* elsewhere = new CCommunicationChannelTcpIp("comElsewhere", 0, "no.such.address");
    auto* badPort =
        new CCommunicationChannelTcpIp("comBadPort", UCSWin32::CHostAddress::parse("127.0.0.1:99999", 58099));
    Log other;
    ASSERT_TRUE(second->setCB(&other));
    ASSERT_TRUE(elsewhere->setCB(&other));
    ASSERT_TRUE(badPort->setCB(&other));
    testsupport::TraceCapture capture;
    EXPECT_FALSE(second->start());
    EXPECT_FALSE(second->start());  // the same failure again is not traced again
    EXPECT_FALSE(elsewhere->start());
    EXPECT_FALSE(badPort->start());
    const std::string text = capture.text();
    EXPECT_NE(text.find("127.0.0.1:" + std::to_string(taken) + ": Address already in use"), std::string::npos) << text;
    // The first and last occurrence are the same, so the two failed starts left one trace line.
    EXPECT_EQ(text.find("Address already in use"), text.rfind("Address already in use"));
    EXPECT_NE(text.find("no.such.address:0: not an IPv4 address"), std::string::npos) << text;
    EXPECT_NE(text.find("comBadPort cannot listen on 127.0.0.1:99999: bad port \"99999\""), std::string::npos) << text;
    EXPECT_EQ(badPort->getListeningPort(), 0);
    // The three go before their callback log leaves scope and before the fixture deletes the
    // manager.
    delete badPort;
    delete elsewhere;
    delete second;
}

TEST_F(TcpChannelTest, DeletingTheChannelWithAHostConnectedEndsItsWorkers) {
    auto client = connectClient();
    char buffer[7];
    ASSERT_TRUE(channel_->receive(7, buffer));
    // Deleted without stop(): the client sees the connection end, but the log stays at "C ",
    // whereas stop() reports a disconnect.
    delete channel_;
    channel_ = nullptr;
    EXPECT_EQ(client->receive(1), "");
    EXPECT_EQ(log_.text(), "C ");
    // Gives the fixture's destructor a channel to delete, under the same name.
    channel_ = new CCommunicationChannelTcpIp("comTest", 0);
}

}  // namespace

}  // namespace ucswin32_tests
