#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/omthread.h"
#include "msgi/ceventslot.h"
#include "msgi/cmsgvalue.h"
#include "msgi/evmsgireceive.h"
#include "msgi/imsgchannel.h"
#include "platform/eventflag.h"
#include "support/threadrunner.h"
#include "thm/cthreadmgr.h"

namespace msgi_tests {

using namespace MSGI;
using msgitest::Log;
using msgitest::Threads;

namespace {

struct Seen {
    std::string receiver;
    std::string name;
    double value;
    uint32_t threadId;
};

// Records every value it handles, with the handling thread.
class ValueReceiver : public CMsgValue::CMsgValueReceiver {
public:
    ValueReceiver(std::string label, Log<Seen>& log) : label_(std::move(label)), log_(log) {}
    void onMsgValue(const CMsgValue& message) override {
        log_.add(Seen{label_, message.getName(), message.getValue(), msgitest::currentThreadId()});
    }

private:
    std::string label_;
    Log<Seen>& log_;
};

class Delivery : public ::testing::Test {
protected:
    void SetUp() override { IMsgChannel::startDelivery(); }
    Threads threads;
};

std::vector<std::string> receiversOf(const std::vector<Seen>& seen) {
    std::vector<std::string> out;
    for (const Seen& s : seen) out.push_back(s.receiver);
    return out;
}

}  // namespace

TEST_F(Delivery, EveryOtherReceiverGetsEveryMessageInOrderOnItsOwnThread) {
    OMThread* senderThread = threads.thread("Sender");
    OMThread* threadB = threads.thread("B");
    OMThread* threadC = threads.thread("C");
    Log<Seen> log;
    std::unique_ptr<CMsgValue::CMsgValueSender> sender;
    std::unique_ptr<ValueReceiver> own, b, c;
    threads.runOn(senderThread, [&] {
        sender = std::make_unique<CMsgValue::CMsgValueSender>();
        own = std::make_unique<ValueReceiver>("own", log);
        own->setOwnSender(sender.get());
    });
    threads.runOn(threadB, [&] { b = std::make_unique<ValueReceiver>("B", log); });
    threads.runOn(threadC, [&] { c = std::make_unique<ValueReceiver>("C", log); });
    EXPECT_EQ(3u, CMsgValue::getReceiverCount());
    EXPECT_EQ(1u, CMsgValue::getSenderCount());

    constexpr int kCount = 500;
    threads.runOn(senderThread, [&] {
        for (int i = 0; i < kCount; ++i) sender->send("v", i);
    });
    threads.drain();

    std::vector<double> atB, atC;
    for (const Seen& s : log.values()) {
        ASSERT_NE("own", s.receiver) << "the sender's own receiver got its message";
        if (s.receiver == "B") {
            EXPECT_EQ(threadB->getOsThreadId(), s.threadId);
            atB.push_back(s.value);
        } else {
            EXPECT_EQ(threadC->getOsThreadId(), s.threadId);
            atC.push_back(s.value);
        }
    }
    ASSERT_EQ(size_t(kCount), atB.size());
    ASSERT_EQ(size_t(kCount), atC.size());
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(i, atB[i]);
        EXPECT_EQ(i, atC[i]);
    }

    // Another sender of the class reaches the own receiver too.
    threads.runOn(threadB, [&] {
        CMsgValue::CMsgValueSender other;
        other.send("other", 1.0);
    });
    threads.drain();
    int ownGot = 0;
    for (const Seen& s : log.values()) ownGot += s.receiver == "own";
    EXPECT_EQ(1, ownGot);

    threads.runOn(senderThread, [&] {
        own.reset();
        sender.reset();
    });
    threads.runOn(threadB, [&] { b.reset(); });
    threads.runOn(threadC, [&] { c.reset(); });
    EXPECT_EQ(0u, CMsgValue::getReceiverCount());
    EXPECT_EQ(0u, CMsgValue::getSenderCount());
}

TEST_F(Delivery, ManySendersOnManyThreadsKeepEachSendersOrder) {
    OMThread* receiverThread = threads.thread("Receiver");
    Log<Seen> log;
    std::unique_ptr<ValueReceiver> receiver;
    threads.runOn(receiverThread, [&] { receiver = std::make_unique<ValueReceiver>("R", log); });

    constexpr int kSenders = 4;
    constexpr int kCount = 300;
    std::vector<OMThread*> senders;
    for (int s = 0; s < kSenders; ++s) senders.push_back(threads.thread("S" + std::to_string(s)));
    for (int s = 0; s < kSenders; ++s) {
        threads.post(senders[s], [s] {
            CMsgValue::CMsgValueSender sender;
            for (int i = 0; i < kCount; ++i) sender.send("S" + std::to_string(s), i);
        });
    }
    threads.drain();

    std::vector<int> next(kSenders, 0);
    for (const Seen& seen : log.values()) {
        const int s = seen.name[1] - '0';
        EXPECT_EQ(next[s], seen.value) << "sender " << s << " out of order";
        ++next[s];
    }
    for (int s = 0; s < kSenders; ++s) EXPECT_EQ(kCount, next[s]);
    threads.runOn(receiverThread, [&] { receiver.reset(); });
}

TEST_F(Delivery, TargetedSendsReachOnlyTheTarget) {
    OMThread* threadA = threads.thread("A");
    OMThread* threadB = threads.thread("B");
    Log<Seen> log;
    std::unique_ptr<ValueReceiver> a, b, detached;
    threads.runOn(threadA, [&] {
        a = std::make_unique<ValueReceiver>("A", log);
        detached = std::make_unique<ValueReceiver>("detached", log);
        detached->detachFromChannel();
    });
    threads.runOn(threadB, [&] { b = std::make_unique<ValueReceiver>("B", log); });

    bool toB = false;
    bool toDetached = true;
    threads.runOn(threadA, [&] {
        CMsgValue::CMsgValueSender sender;
        sender.send(new CMsgValue("to B", 1), b.get(), &toB);
        sender.send(new CMsgValue("to detached", 2), detached.get(), &toDetached);
    });
    threads.drain();
    EXPECT_TRUE(toB);
    EXPECT_FALSE(toDetached);
    EXPECT_EQ((std::vector<std::string>{"B"}), receiversOf(log.values()));

    threads.runOn(threadA, [&] {
        a.reset();
        detached.reset();
    });
    threads.runOn(threadB, [&] { b.reset(); });
}

// A message for several receivers queued on a busy thread: the first delivery is built in the
// message, the others in their receivers' rooms, none taken from the delivery event pool. A
// receiver that goes while its delivery is still queued takes that delivery back.
TEST_F(Delivery, DeliveriesOfOneMessageTakeNoEventFromThePool) {
    OMThread* senderThread = threads.thread("Sender");
    OMThread* busy = threads.thread("Busy");
    Log<Seen> log;
    std::vector<std::unique_ptr<ValueReceiver>> receivers;
    threads.runOn(busy, [&] {
        for (const char* name : {"1", "2", "3"}) receivers.push_back(std::make_unique<ValueReceiver>(name, log));
    });
    const MMU::CUntypedMemPool& pool = MMU::CEventPool<50000>::pool<evMSGIReceive>();
    const uint32_t used = pool.getUsedCount();
    for (const bool handled : {true, false}) {
        const auto release = threads.hold(busy);
        ASSERT_NE(release, nullptr);
        threads.runOn(senderThread, [&] { CMsgValue::CMsgValueSender().send("x", 1); });
        EXPECT_EQ(used, pool.getUsedCount());
        if (!handled) receivers.clear();  // on the test thread, with the deliveries queued
        release->signal();
        threads.drain();
    }
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), receiversOf(log.values()));
    EXPECT_EQ(used, pool.getUsedCount());
}

TEST_F(Delivery, ASendKeepsTheCallersReferenceAndFreesAMessageNobodyHolds) {
    OMThread* senderThread = threads.thread("Sender");
    OMThread* other = threads.thread("Other");
    Log<Seen> log;
    std::unique_ptr<ValueReceiver> receiver;
    threads.runOn(other, [&] { receiver = std::make_unique<ValueReceiver>("R", log); });
    const uint32_t used = CMsgValue::getPoolUsedCount();
    CMsgValue* held = new CMsgValue("held", 2);
    held->addRef();
    for (const bool received : {true, false}) {
        if (!received) receiver.reset();
        threads.runOn(senderThread, [&] {
            CMsgValue::CMsgValueSender sender;
            sender.send("fresh", 1);
            sender.send(held);
        });
        threads.drain();
        EXPECT_EQ(1, held->getReferenceCount());
        EXPECT_EQ(used + 1, CMsgValue::getPoolUsedCount());
    }
    held->release();
    EXPECT_EQ(used, CMsgValue::getPoolUsedCount());
    EXPECT_EQ((std::vector<double>{1, 2}), [&] {
        std::vector<double> values;
        for (const Seen& seen : log.values()) values.push_back(seen.value);
        return values;
    }());
}

// The hold of a thread raises the count and takes the message's room without locked
// instructions only while it is the message's one reference: another holder could be
// releasing the message, or building its delivery in the room, on its own thread meanwhile.
TEST_F(Delivery, AHoldAloneRaisesTheCountAndTakesTheRoomOnlyWhileNobodyElseHoldsTheMessage) {
    struct Case {
        int32_t others;  // references besides the calling thread's
        bool roomTaken;
        bool alone;
    };
    for (const Case& c : {Case{0, false, true}, Case{0, true, true}, Case{1, false, false}, Case{2, false, false}}) {
        SCOPED_TRACE(testing::Message() << "others " << c.others << ", room taken " << c.roomTaken);
        CMsgValue* message = new CMsgValue("v", 1);
        for (int32_t i = 0; i <= c.others; ++i) message->addRef();
        CEventSlot& room = message->getDeliverySlot();
        void* taken = c.roomTaken ? room.claim() : nullptr;
        EXPECT_EQ(c.alone, message->addHeldRef());
        EXPECT_EQ(c.others + 2, message->getReferenceCount());
        if (c.alone) {
            void* claimed = room.claimAlone();
            EXPECT_EQ(c.roomTaken, claimed == nullptr);
            EXPECT_EQ(nullptr, room.claim()) << "the room is taken either way";
            if (claimed != nullptr) room.free();
        }
        if (taken != nullptr) room.free();
        for (int32_t i = 0; i < c.others + 2; ++i) message->release();
    }
}

TEST_F(Delivery, ReceiversAreOfferedMessagesByThreadPriority) {
    // Priority numbers 5, 25, 27, 15 are the Win32 levels 2, 0, -1, 1.
    struct Spec {
        const char* name;
        uint32_t priority;
    };
    const Spec specs[] = {{"Highest", 5}, {"Normal", 25}, {"BelowNormal", 27}, {"AboveNormal", 15}};
    Log<Seen> log;
    std::vector<std::unique_ptr<ValueReceiver>> receivers(std::size(specs));
    std::vector<OMThread*> used;
    for (size_t i = 0; i < std::size(specs); ++i) {
        OMThread* thread = threads.thread(specs[i].name, specs[i].priority);
        used.push_back(thread);
        threads.runOn(thread, [&, i] {
            receivers[i] = std::make_unique<ValueReceiver>(specs[i].name, log);
            // Synchronous: handled inside the dispatch, so the log shows the offer order.
            receivers[i]->setSynchronous(true);
        });
    }
    OMThread* senderThread = threads.thread("Sender");
    uint32_t handledOn = 0;
    threads.runOn(senderThread, [&] {
        CMsgValue::CMsgValueSender sender;
        sender.send("x", 1);
        handledOn = msgitest::currentThreadId();
    });
    EXPECT_EQ((std::vector<std::string>{"Normal", "AboveNormal", "Highest", "BelowNormal"}), receiversOf(log.values()));
    for (const Seen& s : log.values()) EXPECT_EQ(handledOn, s.threadId) << "synchronous receivers run on the sender";
    for (size_t i = 0; i < receivers.size(); ++i) threads.runOn(used[i], [&, i] { receivers[i].reset(); });
}

TEST_F(Delivery, SenderBindsToTheFirstWorkingThreadThatUsesIt) {
    OMThread* worker = threads.thread("Worker");
    CMsgValue::CMsgValueSender sender;  // built on the test thread, which the thread manager does not know
    EXPECT_EQ(nullptr, sender.getThread());
    threads.runOn(worker, [&] { sender.send("x", 1); });
    EXPECT_EQ(worker, sender.getThread());
    EXPECT_EQ("class MSGI::CMsgValue::CMsgValueSender", sender.getName());
}

TEST(DeliveryDeath, BrokenPreconditions) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // A sender first used on a thread the thread manager does not know.
    EXPECT_DEATH(
        {
            Threads threads;
            CMsgValue::CMsgValueSender sender;
            sender.send("x", 1);
        },
        "Assertion failed");
    // A receiver built on such a thread.
    EXPECT_DEATH(
        {
            Threads threads;
            struct R : CMsgValue::CMsgValueReceiver {
                void onMsgValue(const CMsgValue&) override {}
            } receiver;
        },
        "Assertion failed");
    // A message destroyed while referenced.
    EXPECT_DEATH(
        {
            auto* message = new CMsgValue("x", 1);
            message->addRef();
            delete message;
        },
        "Assertion failed");
}

}  // namespace msgi_tests
