// The emulator's item messages: keyed delivery of value announcements and
// change requests, the item filter of announcements, and the creators.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "pfei/cmsgpfechangeitemvalue.h"
#include "pfei/cmsgpfeiteminitialized.h"
#include "pfei/cmsgpfeitemvaluechanged.h"
#include "pfei/cmsgpfesaveitemvalues.h"
#include "pfei/pfeiregistration.h"
#include "support/threadrunner.h"

namespace pfei_tests {

using namespace PFEI;

namespace {

// Keeps the id and value of each delivered request in order of arrival. The cases read the log
// only after draining the threads.
class ChangeLog : public CMsgPFEChangeItemValue::CMsgPFEChangeItemValueReceiver {
public:
    void onMsgPFEChangeItemValue(const CMsgPFEChangeItemValue& message) override {
        seen.add({message.getItemId(), message.getValue()});
    }
    msgitest::Log<std::pair<std::string, double>> seen;
};

class ValueLog : public CMsgPFEItemValueChanged::CMsgPFEItemValueChangedReceiver {
public:
    void onMsgPFEItemValueChanged(const CMsgPFEItemValueChanged& message) override {
        seen.add({message.getItemId(), message.getValue()});
    }
    msgitest::Log<std::pair<std::string, double>> seen;
};

// Packs one announcement into a short text: the id, the item type and a letter for the direction.
// Item A of type 0 that is an output becomes "A:0o", and input B of type 2 becomes "B:2i".
class InitLog : public CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver {
public:
    void onMsgPFEItemInitialized(const CMsgPFEItemInitialized& message) override {
        seen.add(message.getItemId() + ":" + std::to_string(message.getItemType()) + (message.isOutput() ? "o" : "i"));
    }
    msgitest::Log<std::string> seen;
};

// Provides an emulator thread and a viewer thread, so messages cross from one thread to another.
// The cases build, subscribe and destroy receivers on the thread they belong to, and send from the
// other one.
class PfeiMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        emulator_ = threads_.thread("PFE", 15);
        viewer_ = threads_.thread("VIEW", 25);
    }

    // Hands out the two threads below, which the fixture only points to and doesn't delete.
    msgitest::Threads threads_;
    OMThread* emulator_ = nullptr;
    OMThread* viewer_ = nullptr;
};

}  // namespace

TEST_F(PfeiMessagesTest, ChangeRequestsReachOnlyTheSubscribersOfTheirId) {
    std::unique_ptr<ChangeLog> a, b, unsubscribed;
    // Subscriptions are per id and add up: b takes both ids, a takes one, and a receiver that
    // never subscribes must get nothing even though it exists.
    threads_.runOn(emulator_, [&] {
        a = std::make_unique<ChangeLog>();
        b = std::make_unique<ChangeLog>();
        unsubscribed = std::make_unique<ChangeLog>();
        a->subscribe("Key");
        b->subscribe("Key");
        b->subscribe("Other");
    });
    std::vector<bool> results;
    threads_.runOn(viewer_, [&] {
        CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender sender;
        // The result says whether a receiver takes the message, not whether it has been handled
        // yet.
        results.push_back(sender.send("Key", 1.5));
        results.push_back(sender.send("Other", 2));
        results.push_back(sender.send("Nobody", 3));  // no list: not received
    });
    // Lets pending deliveries finish. Reading the logs before this could miss messages still on
    // their way.
    threads_.drain();
    EXPECT_EQ(results, (std::vector<bool>{true, true, false}));
    using Seen = std::vector<std::pair<std::string, double>>;
    EXPECT_EQ(a->seen.values(), (Seen{{"Key", 1.5}}));
    EXPECT_EQ(b->seen.values(), (Seen{{"Key", 1.5}, {"Other", 2}}));
    EXPECT_TRUE(unsubscribed->seen.values().empty());

    // A list that became empty stays, but nobody takes the message.
    threads_.runOn(emulator_, [&] { b->subscribe("Other", false); });
    // Receiver a is still subscribed, but to the other id, so it doesn't make this send succeed.
    threads_.runOn(viewer_, [&] {
        CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender sender;
        EXPECT_FALSE(sender.send("Other", 4));
    });
    threads_.drain();
    // The receivers go on the thread that created them, after the drain, so no delivery is pending
    // for an object being destroyed.
    threads_.runOn(emulator_, [&] {
        a.reset();
        b.reset();
        unsubscribed.reset();
    });
}

// The opposite direction: the viewer subscribes and the emulator sends. An id without a viewer
// makes send answer false and leaves no entry in the log.
TEST_F(PfeiMessagesTest, ValueAnnouncementsReachOnlyTheirViewers) {
    std::unique_ptr<ValueLog> viewer;
    threads_.runOn(viewer_, [&] {
        viewer = std::make_unique<ValueLog>();
        viewer->subscribe("Handwheel");
    });
    threads_.runOn(emulator_, [&] {
        CMsgPFEItemValueChanged::CMsgPFEItemValueChangedSender sender;
        EXPECT_TRUE(sender.send("Handwheel", 0.25));
        EXPECT_FALSE(sender.send("MainDriveSpeed", 600));
    });
    threads_.drain();
    EXPECT_EQ(viewer->seen.values(), (std::vector<std::pair<std::string, double>>{{"Handwheel", 0.25}}));
    threads_.runOn(viewer_, [&] { viewer.reset(); });
}

TEST_F(PfeiMessagesTest, AnnouncementsPassTheItemFilter) {
    // These receivers don't subscribe to ids. Without a filter a receiver gets each announcement,
    // and with one only the announcements of that id.
    std::unique_ptr<InitLog> all, one;
    threads_.runOn(viewer_, [&] {
        all = std::make_unique<InitLog>();
        one = std::make_unique<InitLog>();
        one->setItemFilter("B");
    });
    std::vector<bool> results;
    threads_.runOn(emulator_, [&] {
        CMsgPFEItemInitialized::CMsgPFEItemInitializedSender sender;
        results.push_back(sender.send("A", 0, true, "a", 1, 1, 0, 1, ""));
        results.push_back(sender.send("B", 2, false, "", 0, 0, 0, 0, ""));
    });
    threads_.drain();
    // The announcement of A counts as received because the unfiltered receiver takes it, although
    // the other one filters it out.
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_EQ(all->seen.values(), (std::vector<std::string>{"A:0o", "B:2i"}));
    EXPECT_EQ(one->seen.values(), (std::vector<std::string>{"B:2i"}));

    // Only filtered receivers: an id none lets pass is not received.
    threads_.runOn(viewer_, [&] { all.reset(); });
    threads_.runOn(emulator_, [&] {
        CMsgPFEItemInitialized::CMsgPFEItemInitializedSender sender;
        // Only the receiver filtered to B is left, so the send has to consult the filters: a
        // receiver that exists but rejects the id doesn't count.
        EXPECT_FALSE(sender.send("C", 0, true, "", 0, 0, 0, 0, ""));
    });
    threads_.drain();
    threads_.runOn(viewer_, [&] { one.reset(); });
}

TEST(PfeiRegistrationTest, AllFourClassesAreCreatedByName) {
    // The creators must be registered before the factory is asked for the names below.
    registerCreators();
    for (const char* name :
         {"CMsgPFEItemInitialized", "CMsgPFEItemValueChanged", "CMsgPFEChangeItemValue", "CMsgPFESaveItemValues"}) {
        // The cast gives null for an object that isn't a message, so the check below covers both a
        // missing creator and a wrong type.
        auto* message = dynamic_cast<MSGI::IMessage*>(MSGI::IMsgFactoryNotPooled::instance().create(name));
        ASSERT_NE(message, nullptr) << name;
        EXPECT_STREQ(message->getClassName(), name);
        // Takes a reference and gives it back instead of deleting the message directly. It must
        // not be used after the release.
        message->addRef();
        message->release();
    }
}

}  // namespace pfei_tests
