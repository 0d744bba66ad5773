// Delivery starts closed in this program: the gate holds every message sent
// before it opens, and the one test below opens it.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/omthread.h"
#include "msgi/cdeliverygate.h"
#include "msgi/cmsgtimer.h"
#include "msgi/cmsgvalue.h"
#include "msgi/imsgchannel.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace msgi_tests {

using namespace MSGI;
using msgitest::Log;
using msgitest::Threads;

namespace {

// A second message class with a channel of its own and no fields.
class CMsgTestPing : public IMessage {
public:
    class Receiver : public IMsgReceiver {
    public:
        Receiver() : IMsgReceiver(&channel()) {}
        virtual void onMsgTestPing(const CMsgTestPing& message) = 0;
    };
    class Sender : public IMsgSender {
    public:
        Sender() : IMsgSender(&channel()) {}
    };
    const char* getClassName() override { return "CMsgTestPing"; }
    void describeAttributes(SERI::ISerContext&) override {}
    void accept(IMsgReceiver* receiver) override { static_cast<Receiver*>(receiver)->onMsgTestPing(*this); }
    IMsgChannel* getChannel() override { return &channel(); }
    static IMsgChannel& channel() {
        static IMsgChannel c("CMsgTestPing");
        return c;
    }
};

// A class nobody receives.
class CMsgTestLonely : public CMsgTestPing {
public:
    const char* getClassName() override { return "CMsgTestLonely"; }
    IMsgChannel* getChannel() override { return &lonelyChannel(); }
    static IMsgChannel& lonelyChannel() {
        static IMsgChannel c("CMsgTestLonely");
        return c;
    }
    class Sender : public IMsgSender {
    public:
        Sender() : IMsgSender(&lonelyChannel()) {}
    };
};

class Recorder : public CMsgValue::CMsgValueReceiver, public CMsgTestPing::Receiver {
public:
    Recorder(std::string label, Log<std::string>& log) : label_(std::move(label)), log_(log) {}
    void onMsgValue(const CMsgValue& message) override { log_.add(label_ + ":" + message.getName()); }
    void onMsgTestPing(const CMsgTestPing&) override { log_.add(label_ + ":ping"); }

private:
    std::string label_;
    Log<std::string>& log_;
};

class Ticker : public CMsgTimer::CMsgTimerReceiver {
public:
    void onMsgTimer(const CMsgTimer&) override { ++ticks; }
    std::atomic<int> ticks{0};
};

std::vector<std::string> only(const std::vector<std::string>& all, const std::string& label) {
    std::vector<std::string> out;
    for (const std::string& s : all) {
        if (s.rfind(label + ":", 0) == 0) out.push_back(s.substr(label.size() + 1));
    }
    return out;
}

}  // namespace

TEST(DeliveryGate, HoldsMessagesUntilDeliveryStartsThenDeliversThemInOrder) {
    ASSERT_FALSE(IMsgChannel::isDeliveryStarted());
    testsupport::ConsoleTrace console;
    Threads threads;
    CMsgTimer::initTimers();
    OMThread* threadA = threads.thread("A");
    OMThread* threadB = threads.thread("B");
    OMThread* senderThread = threads.thread("Sender");
    Log<std::string> log;
    std::unique_ptr<Recorder> a, b, late, own;
    std::unique_ptr<CMsgValue::CMsgValueSender> valueSender;
    std::unique_ptr<CMsgTestPing::Sender> pingSender;
    std::unique_ptr<Ticker> ticker;
    threads.runOn(threadA, [&] {
        a = std::make_unique<Recorder>("A", log);
        ticker = std::make_unique<Ticker>();
        ticker->startPeriodic(20);
    });
    threads.runOn(threadB, [&] { b = std::make_unique<Recorder>("B", log); });

    // Sent while the gate is closed.
    struct Sent {
        bool delivered = false;
    } v1, p1, toB, v2, lonely;
    threads.runOn(senderThread, [&] {
        valueSender = std::make_unique<CMsgValue::CMsgValueSender>();
        pingSender = std::make_unique<CMsgTestPing::Sender>();
        valueSender->send(new CMsgValue("v1", 1), nullptr, &v1.delivered);
        pingSender->send(new CMsgTestPing, nullptr, &p1.delivered);
        valueSender->send(new CMsgValue("toB", 2), b->CMsgValue::CMsgValueReceiver::getReceiver(), &toB.delivered);
        valueSender->send(new CMsgValue("v2", 3), nullptr, &v2.delivered);
        CMsgTestLonely::Sender().send(new CMsgTestLonely, nullptr, &lonely.delivered);
    });
    // A target that goes away while its message is parked: the message is dropped.
    threads.runOn(threadB, [&] {
        auto gone = std::make_unique<Recorder>("gone", log);
        valueSender->send(new CMsgValue("toGone", 5), gone->CMsgValue::CMsgValueReceiver::getReceiver());
    });
    EXPECT_TRUE(v1.delivered);
    EXPECT_TRUE(p1.delivered);
    EXPECT_TRUE(toB.delivered);
    EXPECT_FALSE(lonely.delivered);
    EXPECT_EQ(6u, CDeliveryGate::instance().getParkedCount());

    // Nothing is handled and no timer counts while the gate is closed.
    threads.advance(5);
    EXPECT_EQ(0u, log.size());
    EXPECT_EQ(0, ticker->ticks.load());

    // A receiver that attaches while messages are parked gets them; one whose
    // own sender sent them does not.
    threads.runOn(threadB, [&] {
        late = std::make_unique<Recorder>("late", log);
        own = std::make_unique<Recorder>("own", log);
        own->CMsgValue::CMsgValueReceiver::setOwnSender(valueSender.get());
    });

    // A synchronous receiver on the opening thread that sends while the parked
    // messages are released: its message follows them, in order.
    struct Echo : CMsgTestPing::Receiver {
        CMsgValue::CMsgValueSender sender;
        void onMsgTestPing(const CMsgTestPing&) override { sender.send("echo", 0); }
    };
    std::unique_ptr<Echo> echo;
    OMThread* opener = threads.thread("Opener");
    threads.runOn(opener, [&] {
        echo = std::make_unique<Echo>();
        echo->setSynchronous(true);
    });

    CMsgTestLonely::lonelyChannel().getTraceSource().setThreshold(4);
    testing::internal::CaptureStdout();
    threads.runOn(opener, [] { IMsgChannel::startDelivery(); });
    threads.runOn(senderThread, [&] { valueSender->send("after", 4); });
    threads.drain();
    const std::string out = testing::internal::GetCapturedStdout();
    CMsgTestLonely::lonelyChannel().getTraceSource().resetThreshold();

    EXPECT_TRUE(IMsgChannel::isDeliveryStarted());
    EXPECT_EQ(0u, CDeliveryGate::instance().getParkedCount());
    const std::vector<std::string> all = log.values();
    EXPECT_EQ((std::vector<std::string>{"v1", "ping", "v2", "echo", "after"}), only(all, "A"));
    // The targeted message reached its target only.
    EXPECT_EQ((std::vector<std::string>{"v1", "ping", "toB", "v2", "echo", "after"}), only(all, "B"));
    EXPECT_EQ((std::vector<std::string>{"v1", "ping", "v2", "echo", "after"}), only(all, "late"));
    EXPECT_EQ((std::vector<std::string>{"ping", "echo"}), only(all, "own"));
    EXPECT_TRUE(only(all, "gone").empty());
    for (const std::string& s : all) EXPECT_EQ(std::string::npos, s.find("toGone")) << s;
    // The parked message without receivers is recorded when released.
    EXPECT_NE(std::string::npos, out.find("CMsgTestLonely/Info/In> ")) << out;
    EXPECT_NE(std::string::npos, out.find(" No receiver!")) << out;

    // Timers count from the opening: the full interval after it.
    threads.advance(1);
    EXPECT_EQ(0, ticker->ticks.load());
    threads.advance(1);
    EXPECT_EQ(1, ticker->ticks.load());

    threads.runOn(threadA, [&] {
        ticker.reset();
        a.reset();
    });
    threads.runOn(threadB, [&] {
        b.reset();
        late.reset();
        own.reset();
    });
    threads.runOn(opener, [&] { echo.reset(); });
    threads.runOn(senderThread, [&] {
        valueSender.reset();
        pingSender.reset();
    });
}

}  // namespace msgi_tests
