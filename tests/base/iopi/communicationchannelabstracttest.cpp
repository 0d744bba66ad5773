// The base of byte channels: open and connected state, one pending transfer
// of each kind, the one callback and the checks of its notifications.
#include <gtest/gtest.h>

#include <string>

#include "iopi/ccommunicationchannelabstract.h"
#include "iopi/icommunicationchannelcb.h"
#include "support/servicetable.h"

namespace iopi_tests {

namespace {

// Each notification appends a short token with its byte count, so one string comparison checks
// kind, order and count together: "C R4 S2" is a connect, 4 bytes received, then 2 sent.
struct Log : IOPI::ICommunicationChannelCB {
    void onConnected() override { text += "C "; }
    void onDisconnected() override { text += "D "; }
    void onReceived(int32_t count) override { text += "R" + std::to_string(count) + " "; }
    void onSent(int32_t count) override { text += "S" + std::to_string(count) + " "; }
    void onTransmissionError() override { text += "E "; }
    std::string text;
};

// Makes the base's protected notifications callable and records which hooks the base reaches. The
// transfer hooks complete nothing themselves, so a transfer stays pending until the test calls the
// matching complete method.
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
        // The disconnect is reported only from the connected state, so stopping a channel that was
        // opened but not connected leaves the callback silent.
        if (isConnected()) notifyDisconnected();
    }
    bool open() override {
        hooks += "open ";
        return opens;
    }
    void doReceive(int32_t count, char*) override { hooks += "receive" + std::to_string(count) + " "; }
    void doSend(int32_t count, const char*) override { hooks += "send" + std::to_string(count) + " "; }
};

TEST(CommunicationChannelAbstractTest, CallbackRegistrationAndOpening) {
    Channel channel;
    Log a, b;
    EXPECT_TRUE(channel.initialize());
    EXPECT_FALSE(channel.start());  // no callback: not opened
    EXPECT_EQ(channel.hooks, "");
    EXPECT_TRUE(channel.setCB(&a));
    EXPECT_FALSE(channel.setCB(&b));
    EXPECT_FALSE(channel.removeCB(&b));
    EXPECT_TRUE(channel.removeCB(&a));
    EXPECT_TRUE(channel.setCB(&b));

    EXPECT_FALSE(channel.stop());  // not open
    channel.opens = false;
    EXPECT_FALSE(channel.start());
    channel.opens = true;
    EXPECT_TRUE(channel.start());
    EXPECT_TRUE(channel.start());  // open already: no second open
    EXPECT_TRUE(channel.configure(1, 2));
    EXPECT_TRUE(channel.stop());
    // The first "open" is the refused start, the second the accepted one. The start without a
    // callback, the repeated start and the stop of a closed channel reach no hook.
    EXPECT_EQ(channel.hooks, "open open close ");
    EXPECT_EQ(b.text, "");  // never connected: no disconnect
}

TEST(CommunicationChannelAbstractTest, TransfersNeedAnOpenConnectedChannelAndOneAtATime) {
    Channel channel;
    Log log;
    ASSERT_TRUE(channel.setCB(&log));
    char buffer[4];
    EXPECT_FALSE(channel.receive(4, buffer));  // closed
    ASSERT_TRUE(channel.start());
    EXPECT_FALSE(channel.send(2, "ab"));  // not connected
    channel.connect();
    EXPECT_TRUE(channel.receive(4, buffer));
    EXPECT_FALSE(channel.receive(4, buffer));
    EXPECT_TRUE(channel.send(2, "ab"));
    EXPECT_FALSE(channel.send(2, "ab"));
    channel.completeReceive(4);
    channel.completeSend(2);
    EXPECT_TRUE(channel.send(0, nullptr));  // completes at once
    EXPECT_TRUE(channel.receive(0, nullptr));
    channel.transmissionError();
    EXPECT_TRUE(channel.send(1, "x"));
    EXPECT_TRUE(channel.stop());  // the disconnect clears the pending send
    // S0 and R0 arrive although no completion was called, and the error leaves the channel usable,
    // since the one-byte send after it is accepted.
    EXPECT_EQ(log.text, "C R4 S2 S0 R0 E D ");
    // The transfers of zero bytes are missing here because the base answers them without calling
    // the hooks.
    EXPECT_EQ(channel.hooks, "open receive4 send2 send1 close ");
    EXPECT_FALSE(channel.isConnected());
    EXPECT_FALSE(channel.isOpen());
}

TEST(CommunicationChannelAbstractDeathTest, BrokenPreconditionsAreFatal) {
    Channel channel;
    Log log;
    EXPECT_DEATH(channel.setCB(nullptr), "Assertion failed");
    EXPECT_DEATH(channel.removeCB(nullptr), "Assertion failed");
    EXPECT_DEATH(channel.connect(), "Assertion failed");  // no callback
    ASSERT_TRUE(channel.setCB(&log));
    char buffer[1];
    // A zero count must come with a null buffer. The channel is closed here, yet the call dies
    // instead of returning false, so this check does not wait for the open state.
    EXPECT_DEATH(channel.receive(0, buffer), "Assertion failed");
    EXPECT_DEATH(channel.send(0, "x"), "Assertion failed");
    EXPECT_DEATH(channel.completeReceive(1), "Assertion failed");  // none pending
    EXPECT_DEATH(channel.completeSend(1), "Assertion failed");
}

}  // namespace

}  // namespace iopi_tests
