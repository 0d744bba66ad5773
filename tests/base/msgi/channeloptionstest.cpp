// The options of a message class's channel (delivery by key, the retained
// last value, the admission inside the delivery) and the life of a message's
// blocks and delivery events across receiver threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/omthread.h"
#include "mmu/poolregistry.h"
#include "msgi/cmsgchannelregistry.h"
#include "msgi/imsgchannel.h"
#include "msgi/tmessage.h"
#include "support/messagechannels.h"
#include "support/threadrunner.h"

namespace msgi_tests {

namespace channeloptionstest {

using namespace MSGI;
using msgitest::Log;
using msgitest::Threads;

// Keyed by a number, delivered by key, the last value kept per key. A negative
// value is refused, the value 0 is withheld.
class CMsgTestKeyed
    : public TMessage<CMsgTestKeyed, "CMsgTestKeyed", 4, KeyedBy<int32_t>, DeliveredByKey, RetainsLast<int32_t>> {
public:
    class CMsgTestKeyedSender : public Sender {
    public:
        using Sender::send;
        // Declaring a send here hides the inherited ones; the using line above brings them back,
        // among them the one with a target and a delivered flag that the fixture calls.
        uint32_t send(int32_t key, int32_t value) { return sendNew(key, value); }
    };
    class CMsgTestKeyedReceiver : public Receiver {
    public:
        virtual void onMsgTestKeyed(const CMsgTestKeyed& message) = 0;
    };

    CMsgTestKeyed() = default;
    CMsgTestKeyed(int32_t key, int32_t value) : key_(key), value_(value) {}

    // The cast is unchecked, so a receiver passed in must really be a CMsgTestKeyedReceiver.
    void accept(IMsgReceiver* receiver) override {
        static_cast<CMsgTestKeyedReceiver*>(receiver)->onMsgTestKeyed(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override {
        addAttribute(context, "Key", key_);
        addAttribute(context, "Value", value_);
    }
    // Admission is separate from having a receiver: the value 2 sent to key 6 is admitted and kept
    // although nobody takes it, and send still answers false. The value 0 is the reverse case:
    // send answers true, yet no receiver sees it.
    Admission admit() {
        if (value_ < 0) return Admission::Refuse;
        return value_ == 0 ? Admission::Withhold : Admission::Deliver;
    }
    int32_t getKey() const { return key_; }
    // Gives the value that getLast later answers for the key; its type matches the one named in
    // RetainsLast.
    int32_t getRetained() const { return value_; }

private:
    int32_t key_ = 0;
    int32_t value_ = 0;
};

// The last value kept for the whole class.
class CMsgTestLevel : public TMessage<CMsgTestLevel, "CMsgTestLevel", 4, RetainsLast<int32_t>> {
public:
    class CMsgTestLevelSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t level) { return sendNew(level); }
    };

    CMsgTestLevel() = default;
    explicit CMsgTestLevel(int32_t level) : level_(level) {}

    // No receiver of this class is made in these tests; the message is sent only for the value it
    // leaves behind.
    void accept(IMsgReceiver*) override {}
    void describeAttributes(SERI::ISerContext& context) override { addAttribute(context, "Level", level_); }
    int32_t getRetained() const { return level_; }

private:
    int32_t level_ = 0;
};

// Never sent: its channel and pool come from the static set-up alone.
class CMsgTestUnsent : public TMessage<CMsgTestUnsent, "CMsgTestUnsent", 3> {
public:
    void accept(IMsgReceiver*) override {}
    void describeAttributes(SERI::ISerContext&) override {}
};

struct Seen {
    std::string receiver;
    int32_t key;
    int32_t value;
    // Lets whole vectors of Seen be compared in one expectation.
    bool operator==(const Seen&) const = default;
};

// Writes down what one receiver was given, under its label, so that several receivers can share
// one log. The log is held by reference and must outlive the receiver. The tests create, subscribe
// and destroy each receiver inside runOn, on the thread it belongs to.
class KeyedLog : public CMsgTestKeyed::CMsgTestKeyedReceiver {
public:
    KeyedLog(std::string label, Log<Seen>& log) : label_(std::move(label)), log_(log) {}
    void onMsgTestKeyed(const CMsgTestKeyed& message) override {
        log_.add({label_, message.getKey(), message.getRetained()});
    }

private:
    std::string label_;
    Log<Seen>& log_;
};

// Gives each test two threads for receivers and one for sending, with delivery started before any
// of them is used.
class ChannelOptions : public ::testing::Test {
protected:
    void SetUp() override {
        IMsgChannel::startDelivery();
        a_ = threads.thread("A");
        b_ = threads.thread("B");
        sender_ = threads.thread("Sender");
    }

    // Sends on the sender thread; answers whether a receiver took the message.
    bool send(int32_t key, int32_t value, IMsgReceiver* target = nullptr) {
        bool delivered = false;
        threads.runOn(sender_, [&] {
            CMsgTestKeyed::CMsgTestKeyedSender sender;
            // Nothing here deletes the message after it is handed to send. With a null target it
            // goes to all who take the key; with a target, to that receiver alone, and only if it
            // takes the key.
            sender.send(new CMsgTestKeyed(key, value), target, &delivered);
        });
        // The receivers work on their own threads, so the log is complete only after this wait;
        // the tests read it right after send returns.
        threads.drain();
        return delivered;
    }

    Threads threads;
    OMThread* a_ = nullptr;
    OMThread* b_ = nullptr;
    OMThread* sender_ = nullptr;
};

// The listed lines may carry more text after the pool's name, so only the start is compared; rfind
// with position 0 looks nowhere else. A longer pool name with the same beginning would match too.
bool poolInUse(const std::string& name) {
    const std::vector<std::string> pools = MMU::listPoolsWithBlocksInUse();
    return std::any_of(pools.begin(), pools.end(), [&](const std::string& line) { return line.rfind(name, 0) == 0; });
}

TEST_F(ChannelOptions, ReceiversGetOnlyTheMessagesOfTheirKeys) {
    Log<Seen> log;
    std::unique_ptr<KeyedLog> first, second;
    threads.runOn(a_, [&] {
        first = std::make_unique<KeyedLog>("first", log);
        EXPECT_TRUE(first->subscribe(1).changed);
        EXPECT_FALSE(first->subscribe(1).changed) << "a receiver is in a key's list once";
        first->subscribe(2);
    });
    threads.runOn(b_, [&] {
        second = std::make_unique<KeyedLog>("second", log);
        // The number tells how many receivers the key had before this call: here the first one,
        // which took key 2 above.
        EXPECT_EQ(1u, second->subscribe(2).before);
    });
    EXPECT_EQ(1u, CMsgTestKeyed::getReceiverCount(1));
    EXPECT_EQ(2u, CMsgTestKeyed::getReceiverCount(2));
    // Counts receivers, not subscriptions: first takes keys 1 and 2 and second takes key 2, which
    // makes three subscriptions but two receivers.
    EXPECT_EQ(2u, CMsgTestKeyed::getReceiverCount());

    EXPECT_TRUE(send(1, 10));
    EXPECT_TRUE(send(2, 20));
    EXPECT_FALSE(send(3, 30)) << "nobody subscribed to key 3";
    EXPECT_TRUE(send(2, 21, second.get()));
    EXPECT_FALSE(send(1, 11, second.get())) << "a target that did not subscribe to the key";
    std::vector<Seen> seen = log.values();
    // Two threads write to the log, so the order of entries for one message is not fixed. Sorting
    // by value and then by label makes it so.
    std::sort(seen.begin(), seen.end(), [](const Seen& x, const Seen& y) {
        return std::tie(x.value, x.receiver) < std::tie(y.value, y.receiver);
    });
    // The value 20 reached both receivers and 21 only its target; 30 and 11 reached nobody.
    EXPECT_EQ((std::vector<Seen>{{"first", 1, 10}, {"first", 2, 20}, {"second", 2, 20}, {"second", 2, 21}}), seen);

    // Leaving: one key, a key never subscribed (which makes no slot), and all keys when the receiver goes.
    threads.runOn(a_, [&] {
        EXPECT_TRUE(first->subscribe(1, false).changed);
        EXPECT_FALSE(first->subscribe(99, false).changed);
    });
    EXPECT_EQ(nullptr, CMsgTestKeyed::findSlot(99));
    EXPECT_EQ(0u, CMsgTestKeyed::getReceiverCount(1));
    threads.runOn(b_, [&] { second.reset(); });
    // The second receiver did not unsubscribe; its destruction took it off key 2, so the count
    // falls from 2 to 1.
    EXPECT_EQ(1u, CMsgTestKeyed::getReceiverCount(2));
    threads.runOn(a_, [&] { first.reset(); });
    EXPECT_EQ(0u, CMsgTestKeyed::getReceiverCount(2));
    EXPECT_EQ(0u, CMsgTestKeyed::getReceiverCount());
}

// A receiver that follows every key of a channel delivered by key gets each
// key's message beside the key's own receivers, until it leaves; a channel
// that offers every message to each receiver has nothing to follow.
TEST_F(ChannelOptions, AReceiverFollowingEveryKeyGetsTheMessagesOfEachKey) {
    Log<Seen> log;
    std::unique_ptr<KeyedLog> keyed, all;
    threads.runOn(a_, [&] {
        keyed = std::make_unique<KeyedLog>("keyed", log);
        keyed->subscribe(1);
    });
    threads.runOn(b_, [&] {
        all = std::make_unique<KeyedLog>("all", log);
        EXPECT_TRUE(CMsgTestKeyed::channel().followEveryKey(all.get(), true));
    });
    EXPECT_FALSE(CMsgTestLevel::channel().followEveryKey(all.get(), true));
    EXPECT_TRUE(send(1, 10));
    EXPECT_TRUE(send(7, 70)) << "a key nobody subscribed to";
    // A follower can also be the target of a message, without a subscription to its key.
    EXPECT_TRUE(send(7, 71, all.get()));
    threads.runOn(b_, [&] { EXPECT_TRUE(CMsgTestKeyed::channel().followEveryKey(all.get(), false)); });
    EXPECT_FALSE(send(7, 72));
    std::vector<Seen> seen = log.values();
    std::sort(seen.begin(), seen.end(), [](const Seen& x, const Seen& y) {
        return std::tie(x.value, x.receiver) < std::tie(y.value, y.receiver);
    });
    // The value 10 appears twice, once for the follower and once for the key's own receiver; 72
    // was sent after the follower had left.
    EXPECT_EQ((std::vector<Seen>{{"all", 1, 10}, {"keyed", 1, 10}, {"all", 7, 70}, {"all", 7, 71}}), seen);
    // Gone, a receiver follows nothing.
    threads.runOn(b_, [&] {
        // Follows again and is then destroyed without leaving, so the next send shows that the
        // channel has dropped it.
        EXPECT_TRUE(CMsgTestKeyed::channel().followEveryKey(all.get(), true));
        all.reset();
    });
    EXPECT_FALSE(send(7, 73));
    threads.runOn(a_, [&] { keyed.reset(); });
}

TEST_F(ChannelOptions, TheLastAdmittedValueIsKeptPerKey) {
    Log<Seen> log;
    std::unique_ptr<KeyedLog> receiver;
    threads.runOn(a_, [&] {
        receiver = std::make_unique<KeyedLog>("r", log);
        receiver->subscribe(5);
    });
    // A subscription alone keeps no value; the key has one only after an admitted message.
    EXPECT_FALSE(CMsgTestKeyed::getLast(5).has_value());

    EXPECT_TRUE(send(5, 1));
    EXPECT_FALSE(send(6, 2)) << "kept although nobody takes key 6";
    // The stand-by value -99 can't be mistaken for a kept one, since admit refuses negative
    // values.
    EXPECT_EQ(1, CMsgTestKeyed::getLast(5).value_or(-99));
    EXPECT_EQ(2, CMsgTestKeyed::getLast(6).value_or(-99));
    ASSERT_NE(nullptr, CMsgTestKeyed::findSlot(6));
    EXPECT_EQ(6, CMsgTestKeyed::findSlot(6)->getKey());

    // Refused: not delivered, not kept. Withheld: counted as taken, not delivered, not kept.
    EXPECT_FALSE(send(5, -1));
    EXPECT_TRUE(send(5, 0));
    // Still the 1 from the first send: neither -1 nor 0 replaced it.
    EXPECT_EQ(1, CMsgTestKeyed::getLast(5).value_or(-99));
    EXPECT_EQ((std::vector<Seen>{{"r", 5, 1}}), log.values());

    // A later subscriber learns the key's last value with its subscription.
    threads.runOn(b_, [&] {
        KeyedLog late("late", log);
        const auto joined = late.subscribe(5);
        // The receiver on thread A is the one already there; late itself is not counted.
        EXPECT_EQ(1u, joined.before);
        EXPECT_EQ(1, joined.last.value_or(-99));
        // Leaving tells whether it left, not the value; the value stays kept for the key.
        const auto left = late.subscribe(5, false);
        EXPECT_TRUE(left.changed);
        // On leaving, the number still includes the one that leaves: the receiver on A and late.
        EXPECT_EQ(2u, left.before);
        EXPECT_FALSE(left.last.has_value());
        EXPECT_FALSE(late.subscribe(5, false).changed) << "left twice";
        EXPECT_FALSE(late.subscribe(9, false).changed) << "a key nobody took";
        EXPECT_EQ(nullptr, CMsgTestKeyed::findSlot(9)) << "an unsubscription made a key";
        EXPECT_EQ(1, CMsgTestKeyed::getLast(5).value_or(-99));
    });
    threads.runOn(a_, [&] { receiver.reset(); });
}

// Each message goes to three receivers on three threads, so its block can be given back only when
// the last of them has finished, whichever that is.
TEST_F(ChannelOptions, BlocksAndDeliveryEventsComeBackWhenTheLastReceiverIsDone) {
    Log<Seen> log;
    std::vector<std::unique_ptr<KeyedLog>> receivers(3);
    OMThread* c = threads.thread("C");
    OMThread* on[] = {a_, b_, c};
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value, while the vectors and the log are captured by reference.
        threads.runOn(on[i], [&, i] {
            receivers[i] = std::make_unique<KeyedLog>(std::to_string(i), log);
            receivers[i]->subscribe(7);
        });
    }
    // More messages than the pool holds: the rest come from the heap.
    constexpr int kCount = 50;
    threads.runOn(sender_, [&] {
        CMsgTestKeyed::CMsgTestKeyedSender sender;
        // Starts at 1 because the value 0 would be withheld, and the log would then lack three
        // entries.
        for (int i = 1; i <= kCount; ++i) sender.send(7, i);
    });
    threads.drain();
    // With 50 messages and three receivers the log must hold 150 entries.
    EXPECT_EQ(size_t(3 * kCount), log.size());
    // Checked while the receivers still exist, so the blocks came back through finished deliveries
    // and not through the receivers' destruction.
    EXPECT_FALSE(poolInUse("CMsgTestKeyed"));
    EXPECT_FALSE(poolInUse("evMSGIReceive"));
    EXPECT_EQ(0u, CMsgTestKeyed::getPoolUsedCount());
    for (int i = 0; i < 3; ++i) threads.runOn(on[i], [&, i] { receivers[i].reset(); });
}

TEST_F(ChannelOptions, AClassHasItsChannelAndItsPoolBeforeItsFirstMessage) {
    const std::vector<std::string> pools = MMU::listPoolNames();
    EXPECT_EQ(1, std::count(pools.begin(), pools.end(), "CMsgTestUnsent"));
    EXPECT_EQ(1, std::count(pools.begin(), pools.end(), "CMsgTimer"));
    const std::vector<IMsgChannel*> channels = CMsgChannelRegistry::getChannels();
    EXPECT_EQ(1, std::count_if(channels.begin(), channels.end(), [](IMsgChannel* channel) {
                  return std::string(channel->getClassName()) == "CMsgTestUnsent";
              }));
    // An object on the stack takes no block: the pool of 3 still has 3 free.
    const CMsgTestUnsent onTheStack;
    EXPECT_EQ(3u, CMsgTestUnsent::getPoolFreeCount());
}

TEST_F(ChannelOptions, OneResetForgetsWhatEveryChannelKeeps) {
    // Taken before the reset, so that the end of the test can compare the number of channels.
    const std::vector<IMsgChannel*> channels = CMsgChannelRegistry::getChannels();
    for (const char* name : {"CMsgTestKeyed", "CMsgTestLevel"}) {
        EXPECT_EQ(1, std::count_if(channels.begin(), channels.end(),
                                   [&](IMsgChannel* channel) { return std::string(channel->getClassName()) == name; }))
            << name << " is entered once";
    }

    Log<Seen> log;
    std::unique_ptr<KeyedLog> receiver;
    threads.runOn(a_, [&] {
        receiver = std::make_unique<KeyedLog>("r", log);
        receiver->subscribe(4);
    });
    // The receiver goes, but the slot of key 4 stays, as checked below. The reset thus has to
    // clear a slot with no receiver and no value as well as that of key 6, which has only a value.
    threads.runOn(a_, [&] { receiver.reset(); });
    // Answers false for lack of a receiver, yet the value 2 is kept and makes the slot of key 6.
    EXPECT_FALSE(send(6, 2));
    threads.runOn(sender_, [&] { CMsgTestLevel::CMsgTestLevelSender().send(3); });
    threads.drain();
    ASSERT_NE(nullptr, CMsgTestKeyed::findSlot(4));
    EXPECT_EQ(2, CMsgTestKeyed::getLast(6).value_or(-99));
    EXPECT_EQ(3, CMsgTestLevel::getLast().value_or(-99));

    // One call must clear both kinds of keeping: the slots of the keyed channel and the single
    // value of the level channel.
    testsupport::resetMessageChannels();
    EXPECT_EQ(nullptr, CMsgTestKeyed::findSlot(4));
    EXPECT_EQ(nullptr, CMsgTestKeyed::findSlot(6));
    EXPECT_FALSE(CMsgTestLevel::getLast().has_value());
    EXPECT_EQ(channels.size(), CMsgChannelRegistry::getChannels().size()) << "the channels stay entered";
}

}  // namespace channeloptionstest

}  // namespace msgi_tests
