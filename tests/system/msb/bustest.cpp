/*
 * Runs the message bus on a thread of its own and checks who gets which message, in what order,
 * and when the message is deleted. The Bus fixture starts and initialises a bus; a test then
 * subscribes handlers, sends, drains the threads and compares a shared log with the expected
 * entries. Handlers belong to the test, so they must leave the bus before they are destroyed. The
 * tests at the end need no bus: they check the messages' text forms, box ids and assertions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/omthread.h"
#include "msb/cmsgbus.h"
#include "msgi/imsgchannel.h"
#include "srci/cmsgsrctestcommand.h"
#include "srci/cmsgsrctestuserconfirmed.h"
#include "msbi/cebystitchdata.h"
#include "msbi/cmsgappmodestarted.h"
#include "msbi/cmsgbusclient.h"
#include "msbi/cmsgexception.h"
#include "msbi/cmsghandler.h"
#include "msbi/cmsgsrccommand.h"
#include "msbi/cmsgsrcresponse.h"
#include "msbi/cmsguimessagebox.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "fatal/assertionfailed.h"
#include "tcsi/ctracesource.h"

using namespace MSBI;
using MSB::CMsgBus;
using msgitest::Log;
using msgitest::Threads;

namespace {

// Handles every accepted message at once on the bus thread, logging its name.
class DirectHandler : public CMsgHandler {
public:
    DirectHandler(std::string name, Log<std::string>& log) : name_(std::move(name)), log_(log) {}
    bool dispatchMsg(IMsg* message) override {
        log_.add(name_ + ":" + message->getName());
        // The hook runs in the middle of a dispatch, which lets a test change subscriptions while
        // the bus is still walking its handlers.
        if (onDispatch) onDispatch(message);
        return true;
    }
    const char* getName() override { return name_.c_str(); }
    // The bus's answers are kept in order, so a test can tell an accepted request from a refused
    // one: subscribing twice leaves true, then false.
    void onMsgHandlerSubscribed(bool added) override { subscribed.push_back(added); }
    void onMsgHandlerUnsubscribed(bool removed) override { unsubscribed.push_back(removed); }
    std::function<void(IMsg*)> onDispatch;
    std::vector<bool> subscribed, unsubscribed;

private:
    std::string name_;
    Log<std::string>& log_;
};

// A command message that tells when it is deleted.
class TrackedCommand : public CMsgSrcCommand {
public:
    TrackedCommand(std::atomic<bool>& deleted) : CMsgSrcCommand(0), deleted_(deleted) {}
    // Writes to a flag owned by the test, so the flag must outlive the message.
    ~TrackedCommand() override { deleted_ = true; }

private:
    std::atomic<bool>& deleted_;
};

// Gives a test a bus that is started and initialised, and ends it afterwards. The bus pointer is
// not owned here: the bus deletes itself when it is terminated.
class Bus : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        busThread = threads.thread("MSB", 12);
        // The bus is constructed on the thread it will run on. The next line already uses the
        // pointer, so this relies on runOn returning after the lambda has finished.
        threads.runOn(busThread, [this] { bus = new CMsgBus(busThread); });
        ASSERT_TRUE(bus->startBehavior());
        // Before this event is handled the bus releases messages without delivering them, as
        // BusBeforeInitialise shows. The drain makes sure that the test body starts with a bus
        // that delivers.
        bus->send(new MSB::evInitializeMSB());
        threads.drain();
    }
    void TearDown() override {
        bus->send(new MSB::evMSBTerminate());  // ends and deletes itself on its thread
        // Without this drain the threads could be torn down before the bus has handled the event.
        // The bus pointer must not be used from here on.
        threads.drain();
    }
    // Sends and waits until the threads are idle, so a test can check the log and the deletion
    // flags straight away. The bus takes over the message; the caller must not delete it.
    void send(IMsg* message) {
        EXPECT_TRUE(bus->sendMsg(message));
        threads.drain();
    }

    Threads threads;
    OMThread* busThread = nullptr;
    CMsgBus* bus = nullptr;
    Log<std::string> log;
};

// Keeps the order of the list, so one comparison checks both who is subscribed and in which order
// they are served.
std::vector<std::string> namesOf(const std::vector<IMsgHandler*>& handlers) {
    std::vector<std::string> out;
    for (IMsgHandler* h : handlers) out.push_back(h->getName());
    return out;
}

}  // namespace

// Priorities 1, 5, 1, 3 are subscribed in that order and must be served as 5, 3, 1, 1. Of the two
// with priority 1 the later one goes first, which puts the bridge, the earliest of that priority,
// at the end.
TEST_F(Bus, HandlersAreServedInDescendingPriorityLatestFirstAmongEquals) {
    DirectHandler first("first1", log), five("5", log), second("second1", log), three("3", log);
    for (DirectHandler* h : {&first, &five, &second, &three}) h->enable(CMsgHandler::ALL_TYPES, true);
    bus->subscribeMsgHandler(&first, 1);
    bus->subscribeMsgHandler(&five, 5);
    bus->subscribeMsgHandler(&second, 1);
    bus->subscribeMsgHandler(&three, 3);
    // The bus's own bridge subscribed first, with priority 1.
    EXPECT_EQ((std::vector<std::string>{"5", "3", "second1", "first1", "CBus2Channel"}), namesOf(bus->getHandlers()));
    send(new CMsgSrcCommand(1));
    // Five handlers are subscribed but four entries are expected: the bridge does not write to
    // this log.
    EXPECT_EQ((std::vector<std::string>{"5:MsgSrcCommand", "3:MsgSrcCommand", "second1:MsgSrcCommand",
                                        "first1:MsgSrcCommand"}),
              log.values());

    // A second subscription changes nothing and is answered false.
    bus->subscribeMsgHandler(&first, 9);
    // The refused request does not change the priority either: first1 stays behind second1 instead
    // of moving to the front with 9.
    EXPECT_EQ((std::vector<bool>{true, false}), first.subscribed);
    EXPECT_EQ((std::vector<std::string>{"5", "3", "second1", "first1", "CBus2Channel"}), namesOf(bus->getHandlers()));
    DirectHandler stranger("stranger", log);
    // Removing a handler that was never added is answered false and leaves the list alone.
    bus->unsubscribeMsgHandler(&stranger);
    EXPECT_EQ((std::vector<bool>{false}), stranger.unsubscribed);
    for (DirectHandler* h : {&first, &five, &second, &three}) bus->unsubscribeMsgHandler(h);
    EXPECT_EQ((std::vector<bool>{true}), three.unsubscribed);
    EXPECT_EQ((std::vector<std::string>{"CBus2Channel"}), namesOf(bus->getHandlers()));
}

TEST_F(Bus, HandlersGetOnlyTheTypesTheyEnabled) {
    DirectHandler all("all", log), none("none", log), commands("commands", log);
    all.enable(CMsgHandler::ALL_TYPES, true);
    all.enable(CMsgSrcCommand::TYPE, false);  // clearing one type does not override bit 40
    commands.enable(CMsgSrcCommand::TYPE, true);
    // All three share priority 1, so the walk goes from the latest to the earliest: commands,
    // none, all. This is why commands comes before all in the expected log.
    for (DirectHandler* h : {&all, &none, &commands}) bus->subscribeMsgHandler(h, 1);
    send(new CMsgSrcCommand(0));
    send(new CMsgSrcResponse(3));
    send(new CMsgAppModeStarted(0, 0));
    EXPECT_EQ((std::vector<std::string>{"commands:MsgSrcCommand", "all:MsgSrcCommand", "all:MsgSrcResponse",
                                        "all:MsgAppModeStarted"}),
              log.values());
    // isEnabled takes the bare type number: enabling CMsgSrcCommand::TYPE switched on 7 and left
    // its neighbour 8 off.
    EXPECT_TRUE(commands.isEnabled(7));
    EXPECT_FALSE(commands.isEnabled(8));
    for (DirectHandler* h : {&all, &none, &commands}) bus->unsubscribeMsgHandler(h);
}

TEST_F(Bus, MessagesAreDeletedAfterTheLastClientHandledThem) {
    // Three clients on three threads; each checks in its handler that the
    // message is still alive, and the message goes only after the third.
    struct Client : CMsgBusClient {
        // The thread given here is the one on which the client's onMsg methods are expected to
        // run, unlike a DirectHandler, which works on the bus thread.
        Client(OMThread* thread, std::string name, Log<std::string>& log)
            : CMsgBusClient(thread), name_(std::move(name)), log_(log) {}
        const char* getName() override { return name_.c_str(); }
        void onMsgSrcCommand(const CMsgSrcCommand& message) override {
            // The reference count shows whether the message is still held while it is being
            // handled. The last digit is 1 when this runs on the client's own thread, so
            // C0:alive@1 is the good case for the first client.
            log_.add(name_ + (message.getReferenceCount() > 0 ? ":alive" : ":dead") + "@" +
                     std::to_string(msgitest::currentThreadId() == getThread()->getOsThreadId()));
        }
        std::string name_;
        Log<std::string>& log_;
    };
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(
            std::make_unique<Client>(threads.thread("C" + std::to_string(i)), "C" + std::to_string(i), log));
        clients.back()->enable(CMsgSrcCommand::TYPE, true);
        ASSERT_TRUE(clients.back()->startBehavior());
        bus->subscribeMsgHandler(clients.back().get(), 1);
    }
    std::atomic<bool> deleted{false};
    send(new TrackedCommand(deleted));
    EXPECT_TRUE(deleted);
    std::vector<std::string> seen = log.values();
    // The three threads log in no fixed order, so the entries are sorted before they are compared.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ((std::vector<std::string>{"C0:alive@1", "C1:alive@1", "C2:alive@1"}), seen);

    // A message that no handler enabled is deleted after the dispatch.
    std::atomic<bool> unwanted{false};
    // The filters are changed while the clients stay subscribed. The previous send has drained the
    // threads, so no dispatch is reading them at this point.
    clients[0]->enable(CMsgSrcCommand::TYPE, false);
    clients[1]->enable(CMsgSrcCommand::TYPE, false);
    clients[2]->enable(CMsgSrcCommand::TYPE, false);
    send(new TrackedCommand(unwanted));
    EXPECT_TRUE(unwanted);
    // The clients must leave before the vector deletes them: a handler deleted while still
    // subscribed is unsubscribed with a warning.
    for (auto& client : clients) bus->unsubscribeMsgHandler(client.get());
}

// The first message reaches leaver, with priority 2, before stayer, with priority 1. Inside that
// call leaver removes itself and stayer and adds joiner. Stayer is passed over at once, while
// joiner, in spite of its priority 3, does not see the message under way. The second message
// therefore goes to joiner alone.
TEST_F(Bus, SubscriptionChangesInsideADispatchTakeEffectAfterIt) {
    DirectHandler leaver("leaver", log), joiner("joiner", log), stayer("stayer", log);
    for (DirectHandler* h : {&leaver, &joiner, &stayer}) h->enable(CMsgHandler::ALL_TYPES, true);
    bus->subscribeMsgHandler(&stayer, 1);
    bus->subscribeMsgHandler(&leaver, 2);
    leaver.onDispatch = [&](IMsg*) {
        bus->unsubscribeMsgHandler(&leaver);
        bus->subscribeMsgHandler(&joiner, 3);
        bus->unsubscribeMsgHandler(&stayer);  // later in this walk: skipped from now on
        leaver.onDispatch = nullptr;
    };
    send(new CMsgSrcCommand(0));
    send(new CMsgSrcCommand(1));
    EXPECT_EQ((std::vector<std::string>{"leaver:MsgSrcCommand", "joiner:MsgSrcCommand"}), log.values());
    EXPECT_EQ((std::vector<bool>{true}), leaver.unsubscribed);
    EXPECT_EQ((std::vector<bool>{true}), joiner.subscribed);
    EXPECT_EQ((std::vector<std::string>{"joiner", "CBus2Channel"}), namesOf(bus->getHandlers()));
    bus->unsubscribeMsgHandler(&joiner);
}

TEST_F(Bus, TraceLinesOfSendingAndDispatch) {
    testsupport::ConsoleTrace console;
    DirectHandler handler("Watcher", log);
    handler.enable(CMsgSrcCommand::TYPE, true);
    bus->subscribeMsgHandler(&handler, 1);
    TCSI::CTraceSource* msb = nullptr;
    // Trace sources are looked up by name; msb stays null if none is called MSB, and the assertion
    // below then ends the test before it is used.
    TCSI::CTraceSource::forEachSource([&](TCSI::CTraceSource& s) {
        if (std::string(s.getName()) == "MSB") msb = &s;
    });
    ASSERT_NE(nullptr, msb);
    // The threshold is changed just for the captured send and reset right after it, so other tests
    // keep the usual trace level.
    msb->setThreshold(4);
    const std::string out = testsupport::captureTrace([&] { send(new CMsgSrcCommand(1)); });
    msb->resetThreshold();
    // Searches for the line instead of comparing the whole output, since other lines may be traced
    // during the same send. Command 1 appears by its name, eStep.
    EXPECT_NE(std::string::npos, out.find("MSB/Info/Default> >>> sending: MsgSrcCommand  eStep\n")) << out;
    EXPECT_NE(std::string::npos, out.find("MSB/Info/Default> >>> CMsgBus::dispatchMsg(MsgSrcCommand) to Watcher\n"))
        << out;
    bus->unsubscribeMsgHandler(&handler);
}

TEST_F(Bus, TheBridgeCopiesServiceTestMessagesBothWays) {
    using namespace SRCI;
    OMThread* other = threads.thread("Service");
    // Receives both typed messages and writes them to the same log as the bus handler, so the
    // order between the two sides can be seen. The log pointer must be set before a message
    // arrives.
    struct Typed : CMsgSRCTestCommand::CMsgSRCTestCommandReceiver,
                   CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedReceiver {
        Log<std::string>* log;
        void onMsgSRCTestCommand(const CMsgSRCTestCommand& m) override {
            log->add("cmd:" + std::to_string(m.getCommand()));
        }
        void onMsgSRCTestUserConfirmed(const CMsgSRCTestUserConfirmed& m) override {
            log->add("confirmed:" + std::to_string(m.getConfirmation()));
        }
    };
    DirectHandler onBus("onBus", log);
    onBus.enable(CMsgHandler::ALL_TYPES, true);
    bus->subscribeMsgHandler(&onBus, 1);
    std::unique_ptr<Typed> typed;
    // The receiver is created on the Service thread and also reset there at the end of the test.
    threads.runOn(other, [&] {
        typed = std::make_unique<Typed>();
        typed->log = &log;
    });

    // A bus command from anybody but the bridge: one typed command from the bridge.
    send(new CMsgSrcCommand(2));
    // No sorting is needed here: onBus subscribed after the bridge with the same priority, so it
    // is served first and logs before the bridge sends the typed command.
    EXPECT_EQ((std::vector<std::string>{"onBus:MsgSrcCommand", "cmd:2"}), log.values());

    // A typed command: onto the bus from the bridge, and not back out again.
    threads.runOn(other, [] { CMsgSRCTestCommand::CMsgSRCTestCommandSender().send(1); });
    threads.drain();
    // The typed receiver and the bus run on different threads: which of the
    // two sees the command first is not fixed.
    std::vector<std::string> second = log.values();
    // The size is asserted first because begin() + 2 below would run past the end of a shorter
    // list.
    ASSERT_EQ(4u, second.size());
    // The first two entries come from the earlier step and keep their order; sorting the other two
    // puts cmd:1 before onBus.
    std::sort(second.begin() + 2, second.end());
    EXPECT_EQ((std::vector<std::string>{"onBus:MsgSrcCommand", "cmd:2", "cmd:1", "onBus:MsgSrcCommand"}), second);

    // A typed confirmation: onto the bus, and out again from the bridge's own
    // sender, which every receiver but the bridge's gets.
    threads.runOn(other, [] { CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedSender().send(1); });
    threads.drain();
    const std::vector<std::string> all = log.values();
    // Four entries from before plus three new ones: the confirmation as sent, its second copy from
    // the bridge, and the message on the bus.
    ASSERT_EQ(7u, all.size());
    std::vector<std::string> last(all.begin() + 4, all.end());
    std::sort(last.begin(), last.end());
    EXPECT_EQ((std::vector<std::string>{"confirmed:1", "confirmed:1", "onBus:MsgPTUserConfirmed"}), last);
    threads.runOn(other, [&] { typed.reset(); });
    bus->unsubscribeMsgHandler(&onBus);
}

// This bus is started but never gets evInitializeMSB. A handler that accepts all types must then
// see nothing, the message must still be deleted, and the terminate event must work from this
// state too.
TEST(BusBeforeInitialise, MessagesAreNotDeliveredButReleased) {
    Threads threads;
    OMThread* busThread = threads.thread("MSB", 12);
    CMsgBus* bus = nullptr;
    threads.runOn(busThread, [&] { bus = new CMsgBus(busThread); });
    ASSERT_TRUE(bus->startBehavior());
    Log<std::string> log;
    DirectHandler handler("h", log);
    handler.enable(CMsgHandler::ALL_TYPES, true);
    bus->subscribeMsgHandler(&handler, 1);
    std::atomic<bool> deleted{false};
    bus->sendMsg(new TrackedCommand(deleted));
    threads.drain();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(0u, log.size());
    bus->unsubscribeMsgHandler(&handler);
    bus->send(new MSB::evMSBTerminate());
    threads.drain();
}

namespace {

// Collects what a message streams, as plain text.
class TextSink : public BTI::ITypedWriter {
public:
    std::string text;
    void flush() override {}
    int32_t getCurrentPos() override { return 0; }
    bool isValid() override { return true; }
    // A uint8_t is written as its number, while the char overload below writes the character: 65
    // gives 65 here and A there.
    ITypedWriter& operator<<(uint8_t v) override { return add(std::to_string(v)); }
    // Byte arrays and raw writes leave no trace in the text, so the expected strings hold just the
    // typed values.
    ITypedWriter& operator<<(const BTI::CByteArray&) override { return *this; }
    ITypedWriter& operator<<(uint16_t v) override { return add(std::to_string(v)); }
    ITypedWriter& operator<<(uint32_t v) override { return add(std::to_string(v)); }
    ITypedWriter& operator<<(const std::string& v) override { return add(v); }
    ITypedWriter& operator<<(int16_t v) override { return add(std::to_string(v)); }
    ITypedWriter& operator<<(int32_t v) override { return add(std::to_string(v)); }
    ITypedWriter& operator<<(float v) override { return add(std::to_string(v)); }
    ITypedWriter& operator<<(double v) override { return add(std::to_string(v)); }
    ITypedWriter& operator<<(char v) override { return add(std::string(1, v)); }
    ITypedWriter& operator<<(bool v) override { return add(v ? "1" : "0"); }
    ITypedWriter& setCurrentPos(int32_t) override { return *this; }
    // Reports the full length as written, so a caller does not take the dropped bytes for a short
    // write.
    int32_t writeRaw(const char*, int32_t n) override { return n; }
    int32_t writeRaw(const unsigned char*, int32_t n) override { return n; }

private:
    ITypedWriter& add(const std::string& s) {
        text += s;
        return *this;
    }
};

// Takes ownership: the message must come from new and is gone on return. It must not be referenced
// by anyone, because deleting a referenced message asserts.
std::string streamed(IMsg* message) {
    TextSink sink;
    sink << *message;
    delete message;
    return sink.text;
}

}  // namespace

#include "msbi/cmsgallowchangerunmode.h"
#include "msbi/cmsgentersetupmode.h"
#include "msbi/cmsgptstatus.h"
#include "msbi/cmsgptuserconfirmed.h"
#include "msbi/cmsgsewresetstitchsettings.h"
#include "msbi/cmsgsewremovepatternfromcombination.h"

namespace msb_tests {

TEST(BusMessages, TextForms) {
    // Values outside the known range must still give a text: command 3 reads as invalid command,
    // while confirmation 5 leaves the place after the colon empty.
    const std::pair<IMsg*, const char*> cases[] = {
        {new CMsgSrcCommand(2), "MsgSrcCommand  eStop"},
        {new CMsgSrcCommand(3), "MsgSrcCommand  invalid command"},
        {new CMsgSrcResponse(3), "MsgSrcResponse  eTestPassed"},
        {new CMsgSrcResponse(7), "MsgSrcResponse  invalid response!"},
        {new CMsgAllowChangeRunMode(false), "MsgAllowChangeRunMode  NOT Allowed"},
        {new CMsgPTUserConfirmed(1), "MsgPTUserConfirmed   Confirmation: eConfirmedCancelled"},
        {new CMsgPTUserConfirmed(5), "MsgPTUserConfirmed   Confirmation: "},
        {new CMsgSewResetStitchSettings(1, 0), "MsgSewResetStitchSettings  Layer: USER"},
        {new CMsgSewResetStitchSettings(4, 0), "MsgSewResetStitchSettings  Layer: invalid layer!"},
        {new CMsgSewRemovePatternFromCombination(3), "MsgSewRemovePatternFromCombination  PatternIndex: 3"},
        {new CMsgEnterSetupMode(1), "MsgEnterSetupMode   SubMode: Idle"},
        {new CMsgPTStatus(14, true, 1), "MsgPTStatus  Test: InfoVersions  Enabled: True  Status: eStatusPassed"},
        {new CMsgException(1, 3, "text"), "MsgException  "},
    };
    // streamed() deletes the message, so the pointers in cases are dangling after the loop and the
    // table can be walked only once.
    for (const auto& [message, text] : cases) EXPECT_EQ(text, streamed(message));
}

TEST(BusMessages, MessageBoxIdsAreUniqueAcrossThreads) {
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    // Sized before the threads start, so the outer vector never moves and each worker can append
    // to its own element without a lock.
    std::vector<std::vector<int32_t>> ids(kThreads);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while earlier workers are running.
        workers.emplace_back([&ids, t] {
            for (int i = 0; i < kEach; ++i) {
                CMsgUIMessageBox box("text", nullptr);
                ids[t].push_back(box.getBoxId());
            }
        });
    }
    for (auto& w : workers) w.join();
    std::vector<int32_t> all;
    for (auto& v : ids) all.insert(all.end(), v.begin(), v.end());
    std::sort(all.begin(), all.end());
    // After sorting, equal ids would be neighbours, so finding no adjacent pair proves that all 4
    // * 200 = 800 are different.
    EXPECT_EQ(all.end(), std::adjacent_find(all.begin(), all.end()));
    EXPECT_EQ(size_t(kThreads * kEach), all.size());
    // Null is accepted for both arguments, and the kind is then 0.
    CMsgUIMessageBox box(nullptr, nullptr);
    EXPECT_EQ("", box.getText());
    EXPECT_EQ(0, box.getKind());
}

TEST(BusMessagesDeath, StitchDataIndexAndLiveReferences) {
    // In this style the child process runs the test again from its start instead of going on from
    // a fork, which matters in a program that has already used several threads.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    CEbyStitchData data(3);
    EXPECT_EQ(3u, data.getCount());
    // Indices 0 to 2 are valid and read as zero in fresh data; 3 equals the count and is the first
    // index refused.
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(0, data.getX(i) + data.getY(i) + data.getCode(i));
    EXPECT_DEATH(data.getX(3), "Assertion failed");
    // Deleting a message that still has a reference asserts. The block runs in the child process,
    // so the test itself carries on.
    EXPECT_DEATH(
        {
            auto* message = new CMsgSrcCommand(0);
            message->addRef();
            delete message;
        },
        "Assertion failed");
}

}  // namespace msb_tests
