// The main drive's messages as the machine controller uses them: the drive-state
// cache, the aggregation of start disables, and window messages that reach only
// the receivers of their window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "msgi/imsgchannel.h"
#include "support/threadrunner.h"
#include "umsi/cmsgumsdisablestart.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumsimmediatelybeforestart.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace umsi_tests {

using namespace UMSI;

namespace {

class DriveStateLog : public CMsgUMSDriveState::CMsgUMSDriveStateReceiver {
public:
    void onMsgUMSDriveState(const CMsgUMSDriveState& message) override { states.add(message.getState()); }
    msgitest::Log<int32_t> states;
};

class DisableLog : public CMsgUMSDisableStart::CMsgUMSDisableStartReceiver {
public:
    void onMsgUMSDisableStart(const CMsgUMSDisableStart& message) override { sets.add(message.getSet()); }
    msgitest::Log<bool> sets;
};

struct WindowEvent {
    std::string name;
    bool in;
    int32_t direction;
    // Compares member by member; the tests need it to compare whole vectors of events.
    bool operator==(const WindowEvent&) const = default;
};

class WindowLog : public CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
public:
    void onMsgUMSPositionWindowReached(const CMsgUMSPositionWindowReached& message) override {
        events.add({message.getWindowName(), message.isInWindow(), message.getDirection()});
    }
    msgitest::Log<WindowEvent> events;
};

// Gives each test a drive thread and a user thread. There is no TearDown, so each test destroys
// its senders and receivers itself, on the thread where it made them, before the threads go.
class UmsiMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        drive_ = threads_.thread("UMS", 13);
        user_ = threads_.thread("MAC", 25);
    }

    msgitest::Threads threads_;
    OMThread* drive_ = nullptr;
    OMThread* user_ = nullptr;
};

}  // namespace

TEST_F(UmsiMessagesTest, DriveStateIsCachedOnDelivery) {
    std::unique_ptr<DriveStateLog> log;
    threads_.runOn(user_, [&] { log = std::make_unique<DriveStateLog>(); });
    std::unique_ptr<CMsgUMSDriveState::CMsgUMSDriveStateSender> sender;
    threads_.runOn(drive_, [&] {
        sender = std::make_unique<CMsgUMSDriveState::CMsgUMSDriveStateSender>();
        EXPECT_EQ(CMsgUMSDriveState::getLastState(), 0);
        sender->send(1);
        // Read on the sending thread straight after send, without a drain: the state is cached as
        // part of sending and does not wait for the receiver's thread.
        EXPECT_EQ(CMsgUMSDriveState::getLastState(), 1);
        // The cached state is static and outlives the sender. Ending on 0 restores the value that
        // the test expects at its start.
        sender->send(0);
    });
    threads_.drain();
    // Both states arrive although they were sent back to back; the later one does not replace the
    // earlier one in the queue.
    EXPECT_EQ(log->states.values(), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(CMsgUMSDriveState::getLastState(), 0);
    threads_.runOn(drive_, [&] { sender.reset(); });
    threads_.runOn(user_, [&] { log.reset(); });
}

TEST_F(UmsiMessagesTest, StartDisablesAreAggregatedPerSender) {
    std::unique_ptr<DisableLog> log;
    threads_.runOn(drive_, [&] { log = std::make_unique<DisableLog>(); });
    using Sender = CMsgUMSDisableStart::CMsgUMSDisableStartSender;
    std::unique_ptr<Sender> a, b, never;
    // Collects the aggregated state after single steps on the sending thread, where it can be read
    // between two sends.
    std::vector<bool> disabled;
    threads_.runOn(user_, [&] {
        a = std::make_unique<Sender>();
        b = std::make_unique<Sender>();
        never = std::make_unique<Sender>();
        EXPECT_FALSE(CMsgUMSDisableStart::isStartDisabled());
        // An enable from a sender that never disabled is withheld.
        never->send(false);
        disabled.push_back(CMsgUMSDisableStart::isStartDisabled());
        a->send(true);
        disabled.push_back(CMsgUMSDisableStart::isStartDisabled());
        b->send(true);
        disabled.push_back(CMsgUMSDisableStart::isStartDisabled());
        // The aggregate stays disabled as long as one sender disables, so receivers are not told
        // of an enable that would not hold.
        a->send(false);  // B still disables: withheld
        disabled.push_back(CMsgUMSDisableStart::isStartDisabled());
        b->send(false);
        disabled.push_back(CMsgUMSDisableStart::isStartDisabled());
        // Twice disabled, once enabled: enabled again.
        a->send(true);
        // A sender's disable is a flag, not a count: the repeat is delivered again, yet the single
        // enable below lifts it.
        a->send(true);
        a->send(false);
        disabled.push_back(CMsgUMSDisableStart::isStartDisabled());
    });
    threads_.drain();
    EXPECT_EQ(disabled, (std::vector<bool>{false, true, true, true, false, false}));
    // Eight sends give six messages. The enable from the sender that never disabled and the first
    // one from a, while b still disabled, are missing.
    EXPECT_EQ(log->sets.values(), (std::vector<bool>{true, true, false, true, true, false}));

    // Messages created by name carry no identity: they share one, so one enable
    // withdraws every disable made by name.
    threads_.runOn(user_, [&] {
        MSGI::IMsgSender byName(&CMsgUMSDisableStart::channel());
        byName.send(new CMsgUMSDisableStart(true, nullptr));
        byName.send(new CMsgUMSDisableStart(true, nullptr));
        byName.send(new CMsgUMSDisableStart(false, nullptr));
        EXPECT_FALSE(CMsgUMSDisableStart::isStartDisabled());
    });
    threads_.drain();
    // Six messages from before and all three sent by name, the repeated disable included.
    EXPECT_EQ(log->sets.size(), 9u);
    // A sender that goes while it disables withdraws its disable.
    threads_.runOn(user_, [&] {
        a->send(true);
        EXPECT_TRUE(CMsgUMSDisableStart::isStartDisabled());
        // Destruction takes effect at once: the aggregate is already enabled on the next line.
        a.reset();
        EXPECT_FALSE(CMsgUMSDisableStart::isStartDisabled());
        b.reset();
        never.reset();
    });
    threads_.drain();
    // Nine from before, the disable from a and the enable sent as it goes. The other two senders
    // hold no disable, so their going sends nothing.
    EXPECT_EQ(log->sets.size(), 11u);
    threads_.runOn(drive_, [&] { log.reset(); });
}

TEST_F(UmsiMessagesTest, WindowMessagesReachTheReceiversOfTheirWindow) {
    std::unique_ptr<WindowLog> first, second, other;
    threads_.runOn(user_, [&] {
        first = std::make_unique<WindowLog>();
        second = std::make_unique<WindowLog>();
        other = std::make_unique<WindowLog>();
        first->registerWindow("T_Counter", 0);
        first->registerWindow("T_Counter", 0);  // once only
        other->registerWindow("T_Other", 0);
    });
    // The second registration of the same window by the same receiver did not count.
    EXPECT_EQ(CMsgUMSPositionWindowReached::getReceiverCount("T_Counter"), 1u);
    using Sender = CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender;
    std::unique_ptr<Sender> sender;
    // Starts as true so that the check below proves that send wrote false for a window without
    // receivers.
    bool unknownDelivered = true;
    threads_.runOn(drive_, [&] {
        sender = std::make_unique<Sender>();
        sender->send("T_Counter", true, 1, 0);
        sender->send("T_Counter", false, 1, 0);
        sender->send("T_Unknown", true, 1, 0, nullptr, nullptr, &unknownDelivered);
    });
    threads_.drain();
    EXPECT_FALSE(unknownDelivered);
    EXPECT_EQ(first->events.values(), (std::vector<WindowEvent>{{"T_Counter", true, 1}, {"T_Counter", false, 1}}));
    EXPECT_EQ(other->events.size(), 0u);

    // A further receiver gets the window's last state at once; the first gets nothing extra.
    threads_.runOn(user_, [&] { second->registerWindow("T_Counter", 0); });
    threads_.drain();
    // The stored state is the last one sent, out of the window in direction 1; the earlier entry
    // is not repeated.
    EXPECT_EQ(second->events.values(), (std::vector<WindowEvent>{{"T_Counter", false, 1}}));
    EXPECT_EQ(first->events.size(), 2u);

    // Leaving: by name, and every window when the receiver goes.
    threads_.runOn(user_, [&] {
        first->unregisterWindow("T_Counter");
        other.reset();
    });
    // Two receivers had this window, and the second one remains. The other window falls to 0
    // because its only receiver was destroyed without unregistering.
    EXPECT_EQ(CMsgUMSPositionWindowReached::getReceiverCount("T_Counter"), 1u);
    EXPECT_EQ(CMsgUMSPositionWindowReached::getReceiverCount("T_Other"), 0u);
    // The main drive's path: the message carries the window's list as its handle.
    threads_.runOn(drive_, [&] {
        sender->send(std::string("T_Counter"), true, -1, 0, nullptr,
                     CMsgUMSPositionWindowReached::findSlot("T_Counter"));
    });
    threads_.drain();
    // The first receiver still exists but left the window, so it stays at its two events while the
    // second gets the new one.
    EXPECT_EQ(first->events.size(), 2u);
    EXPECT_EQ(second->events.values().back(), (WindowEvent{"T_Counter", true, -1}));

    threads_.runOn(drive_, [&] { sender.reset(); });
    threads_.runOn(user_, [&] {
        first.reset();
        second.reset();
    });
}

TEST_F(UmsiMessagesTest, SynchronousReceiverCountsOnTheSendingThread) {
    std::unique_ptr<WindowLog> log;
    threads_.runOn(user_, [&] {
        log = std::make_unique<WindowLog>();
        // Set before the window is registered, so that no message can reach the receiver in the
        // queued way.
        log->setSynchronous(true);
        log->registerWindow("T_Sync", 0);
    });
    threads_.runOn(drive_, [&] {
        CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender sender;
        sender.send("T_Sync", true, 1, 0);
        // Handled before send returned.
        EXPECT_EQ(log->events.size(), 1u);
    });
    threads_.runOn(user_, [&] { log.reset(); });
}

namespace {

// Sends the request and receives both kinds of answer in one object, so a single log shows the
// answers in the order they came.
class Requester : public CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartSender,
                  public CMsgUMSImmediatelyBeforeStartOk::CMsgUMSImmediatelyBeforeStartOkReceiver,
                  public CMsgUMSImmediatelyBeforeStartFailed::CMsgUMSImmediatelyBeforeStartFailedReceiver {
public:
    void onMsgUMSImmediatelyBeforeStartOk(const CMsgUMSImmediatelyBeforeStartOk&) override { outcomes.add("Ok"); }
    void onMsgUMSImmediatelyBeforeStartFailed(const CMsgUMSImmediatelyBeforeStartFailed&) override {
        outcomes.add("Failed");
    }
    msgitest::Log<std::string> outcomes;
};

// Only counts the questions and does not answer them, so the test chooses when each participant
// confirms or denies. The count is atomic because the test's own thread reads it.
class Participant : public CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartReceiver {
public:
    void onMsgUMSImmediatelyBeforeStart(const CMsgUMSImmediatelyBeforeStart&) override { ++asked; }
    std::atomic<int> asked{0};
};

}  // namespace

TEST_F(UmsiMessagesTest, TheBeforeStartCycleEndsWithAllConfirmationsOrTheFirstDenial) {
    using Manager = CMsgUMSImmediatelyBeforeStart::CImmediatelyBeforeStartManager;
    std::unique_ptr<Requester> requester;
    std::unique_ptr<Participant> first;
    std::unique_ptr<Participant> second;
    threads_.runOn(drive_, [&] { requester = std::make_unique<Requester>(); });
    // Drains after the send, so that participants have been asked and immediate answers have
    // arrived when it returns.
    auto request = [&] {
        threads_.runOn(drive_, [&] { requester->send(); });
        threads_.drain();
    };
    auto outcomes = [&] { return requester->outcomes.values(); };
    using V = std::vector<std::string>;

    // Nobody takes part: every request is confirmed at once.
    request();
    EXPECT_EQ(outcomes(), (V{"Ok"}));

    threads_.runOn(user_, [&] {
        first = std::make_unique<Participant>();
        second = std::make_unique<Participant>();
        first->enable();
        first->enable();
        second->enable();
    });
    // Enabling twice makes one participant, so two take part and not three.
    EXPECT_EQ(Manager::getParticipantCount(), 2u);
    request();
    EXPECT_EQ(first->asked.load(), 1);
    // The cycle stays open until both have answered; being asked does not settle it.
    EXPECT_EQ(Manager::getPendingCount(), 2u);
    threads_.runOn(user_, [&] {
        first->confirm();
        first->confirm();
    });
    threads_.drain();
    // The repeated confirmation does not stand in for the missing one: the second participant is
    // still pending, and no new outcome has come.
    EXPECT_EQ(outcomes(), (V{"Ok"}));
    threads_.runOn(user_, [&] { second->confirm(); });
    threads_.drain();
    EXPECT_EQ(outcomes(), (V{"Ok", "Ok"}));

    // A denial ends the cycle; a later confirmation finds nothing pending.
    request();
    threads_.runOn(user_, [&] {
        first->deny();
        second->confirm();
    });
    threads_.drain();
    // The third request brings two outcomes: the denial gives "Failed", and the confirmation that
    // follows it gives an "Ok" of its own. A requester can thus see an "Ok" after the cycle has
    // already failed.
    EXPECT_EQ(outcomes(), (V{"Ok", "Ok", "Failed", "Ok"}));

    // The only pending participant leaves: nothing follows until a confirmation.
    threads_.runOn(user_, [&] { first->disable(); });
    request();
    // Leaving is not a confirmation, so this request stays without an outcome and the count below
    // remains at four.
    threads_.runOn(user_, [&] { second->disable(); });
    threads_.drain();
    EXPECT_EQ(outcomes().size(), 4u);
    // The manager's counts are static, so the participants leave before the test ends and the next
    // cycle starts with none.
    EXPECT_EQ(Manager::getParticipantCount(), 0u);
    threads_.runOn(user_, [&] {
        first.reset();
        second.reset();
    });
    threads_.runOn(drive_, [&] { requester.reset(); });
}

}  // namespace umsi_tests
