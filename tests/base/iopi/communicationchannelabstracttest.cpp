// The base of byte channels: open and connected state, one pending transfer
// of each kind, the one callback and the checks of its notifications.
#include <gtest/gtest.h>

#include <string>

#include "iopi/ccommunicationchannelabstract.h"
#include "iopi/icommunicationchannelcb.h"
#include "support/servicetable.h"

namespace iopi_tests {

namespace {

struct Log : IOPI::ICommunicationChannelCB {
    void onConnected() override { text += "C "; }
    void onDisconnected() override { text += "D "; }
    void onReceived(int32_t count) override { text += "R" + std::to_string(count) + " "; }
    void onSent(int32_t count) override { text += "S" + std::to_string(count) + " "; }
    void onTransmissionError() override { text += "E "; }
    std::string text;
};

class Channel : public IOPI::CCommunicationChannelAbstract {
public:
    void connect() { onConnected(); }
    void completeReceive(int32_t n) { notifyReceived(n); }
    void completeSend(int32_t n) { notifySent(n); }
    void transmissionError() { notifyTransmissionError(); }
    std::string hooks;
    bool opens = true;

protected:
    void close() override {
        hooks += "close ";
        if (isConnected()) notifyDisconnected();
    }
    bool open() override {
        hooks += "open ";
        return opens;
    }
    void receive(char*, int32_t count) override { hooks += "receive" + std::to_string(count) + " "; }
    void send(const char*, int32_t count) override { hooks += "send" + std::to_string(count) + " "; }
};

TEST(CommunicationChannelAbstractTest, CallbackRegistrationAndOpening) {
    Channel channel;
    Log a, b;
    EXPECT_TRUE(channel.initialize());
    EXPECT_FALSE(channel.enable());  // no callback: not opened
    EXPECT_EQ(channel.hooks, "");
    EXPECT_TRUE(channel.setCallback(&a));
    EXPECT_FALSE(channel.setCallback(&b));
    EXPECT_FALSE(channel.removeCallback(&b));
    EXPECT_TRUE(channel.removeCallback(&a));
    EXPECT_TRUE(channel.setCallback(&b));

    EXPECT_FALSE(channel.disable());  // not open
    channel.opens = false;
    EXPECT_FALSE(channel.enable());
    channel.opens = true;
    EXPECT_TRUE(channel.enable());
    EXPECT_TRUE(channel.enable());  // open already: no second open
    EXPECT_TRUE(channel.configure(1, 2));
    EXPECT_TRUE(channel.disable());
    EXPECT_EQ(channel.hooks, "open open close ");
    EXPECT_EQ(b.text, "");  // never connected: no disconnect
}

TEST(CommunicationChannelAbstractTest, TransfersNeedAnOpenConnectedChannelAndOneAtATime) {
    Channel channel;
    Log log;
    ASSERT_TRUE(channel.setCallback(&log));
    char buffer[4];
    EXPECT_FALSE(channel.startReceive(buffer, 4));  // closed
    ASSERT_TRUE(channel.enable());
    EXPECT_FALSE(channel.startSend("ab", 2));  // not connected
    channel.connect();
    EXPECT_TRUE(channel.startReceive(buffer, 4));
    EXPECT_FALSE(channel.startReceive(buffer, 4));
    EXPECT_TRUE(channel.startSend("ab", 2));
    EXPECT_FALSE(channel.startSend("ab", 2));
    channel.completeReceive(4);
    channel.completeSend(2);
    EXPECT_TRUE(channel.startSend(nullptr, 0));  // completes at once
    EXPECT_TRUE(channel.startReceive(nullptr, 0));
    channel.transmissionError();
    EXPECT_TRUE(channel.startSend("x", 1));
    EXPECT_TRUE(channel.disable());  // the disconnect clears the pending send
    EXPECT_EQ(log.text, "C R4 S2 S0 R0 E D ");
    EXPECT_EQ(channel.hooks, "open receive4 send2 send1 close ");
    EXPECT_FALSE(channel.isConnected());
    EXPECT_FALSE(channel.isOpen());
}

TEST(CommunicationChannelAbstractDeathTest, BrokenPreconditionsAreFatal) {
    Channel channel;
    Log log;
    EXPECT_DEATH(channel.setCallback(nullptr), "Assertion failed");
    EXPECT_DEATH(channel.removeCallback(nullptr), "Assertion failed");
    EXPECT_DEATH(channel.connect(), "Assertion failed");  // no callback
    ASSERT_TRUE(channel.setCallback(&log));
    char buffer[1];
    EXPECT_DEATH(channel.startReceive(buffer, 0), "Assertion failed");
    EXPECT_DEATH(channel.startSend("x", 0), "Assertion failed");
    EXPECT_DEATH(channel.completeReceive(1), "Assertion failed");  // none pending
    EXPECT_DEATH(channel.completeSend(1), "Assertion failed");
}

}  // namespace

}  // namespace iopi_tests
