// The key-code handler on a working thread: key-state and virtual-function
// messages, the immediate key-down of the start-up keys, isFunctionActive,
// state observers and the virtual-function check command.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cmdi/ccmdexecuter.h"
#include "cmdi/cmdiregistration.h"
#include "kici/cmsgkickeystatechanged.h"
#include "msgi/imsgchannel.h"
#include "seri/cstringbufferreader.h"
#include "seri/cxmlenv2objstreamer.h"
#include "support/scriptoutcome.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "vfm/ccmdvfmcheckfunction.h"
#include "vfm/ckeycodehandler.h"
#include "vfm/ckeycodemap.h"
#include "vfm/istateobserver.h"
#include "vfm/ivirtualfunctioncb.h"
#include "vfm/vfmtrace.h"
#include "vfmi/cmsgvfmvirtualfunction.h"

namespace vfm_tests {

using KICI::CMsgKICKeyStateChanged;
using VFM::CKeyCodeHandler;
using VFM::CKeyCodeMap;

namespace {

// Runs key-code handlers on one thread, sends them key-state and virtual-function messages from
// another, and checks callbacks, observers and script outcomes. The fixture opens message delivery
// and builds the senders on their own thread. A test loads its map before it makes a handler, and
// handlers are built, registered with and destroyed on the owner thread. The sending helpers drain
// the threads before they return, so the test can read results directly afterwards.
struct MapRow {
    int function;
    bool onPressed;
    std::vector<int> keys;
};

// Gives every row priority 0 and no excluded functions, so functions that share a key do not shut
// each other out: 32 and 33 can both sit on key 6.
void loadKeyMap(const std::vector<MapRow>& rows) {
    CKeyCodeMap::destroyInstance();
    std::string text = "<root><VFM::CKeyCodeMap ID=\"1\"><Entries>";
    for (const MapRow& row : rows) {
        std::string keys;
        for (int key : row.keys) keys += "<e>" + std::to_string(key) + "</e>";
        text += "<Element v=\"KeyCodeMapEntry\"><Priority>0</Priority><ActivationOnPressed>" +
                std::string(row.onPressed ? "1" : "0") + "</ActivationOnPressed><KeyCode>" + keys +
                "</KeyCode><VirtualFunctionCode>" + std::to_string(row.function) +
                "</VirtualFunctionCode><XOR_Functions></XOR_Functions></Element>";
    }
    text += "</Entries></VFM::CKeyCodeMap></root>";
    SERI::CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(CKeyCodeMap::getInstance());
}

class Fired : public VFM::IVirtualFunctionCB {
public:
    bool execute() override {
        ++count;
        return true;
    }
    int32_t getDelegatorIndex() override { return index_; }
    void setDelegatorIndex(int32_t index) override { index_ = index; }
    // Atomic because execute runs on the handler's thread while the test thread reads the count.
    std::atomic<int> count{0};

private:
    int32_t index_ = 0;
};

// Writes entries and exits into one log, so that their order relative to each other can be
// checked.
class Observer : public VFM::IStateObserver {
public:
    void onStateEntered(int32_t functionId) override { changes.add("enter " + std::to_string(functionId)); }
    void onStateExited(int32_t functionId) override { changes.add("exit " + std::to_string(functionId)); }
    msgitest::Log<std::string> changes;
};

class VirtualFunctionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Messages are parked until delivery is opened, so this comes before the first send.
        MSGI::IMsgChannel::startDelivery();
        kic_ = threads_.thread("KIC", 11);
        owner_ = threads_.thread("SWC", 13);
        threads_.runOn(kic_, [&] {
            // A sender is bound to the thread it is made on, so both are made, used and destroyed
            // on kic_.
            keys_ = std::make_unique<CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender>();
            functions_ = std::make_unique<VFMI::CMsgVFMVirtualFunction::CMsgVFMVirtualFunctionSender>();
        });
    }
    void TearDown() override {
        threads_.runOn(kic_, [&] {
            keys_.reset();
            functions_.reset();
        });
        // Messages still under way are worked off before the map they may need is destroyed.
        threads_.drain();
        CKeyCodeMap::destroyInstance();
    }
    // When this returns, the handlers have processed the key state, so counts can be compared
    // without waiting.
    void key(int code, bool pressed) {
        threads_.runOn(kic_, [&] { keys_->send(code, pressed); });
        threads_.drain();
    }
    void function(int id) {
        threads_.runOn(kic_, [&] { functions_->send(id); });
        threads_.drain();
    }
    std::unique_ptr<CKeyCodeHandler> makeHandler() {
        std::unique_ptr<CKeyCodeHandler> handler;
        // runOn returns only after the lambda has finished, which is what lets it fill a local
        // that is returned next.
        threads_.runOn(owner_, [&] {
            handler = std::make_unique<CKeyCodeHandler>(owner_);
            handler->startBehavior();
        });
        return handler;
    }
    // Registrations run on the thread that also delivers the handler's messages, so the two cannot
    // overlap. The drain then settles whatever the call has sent.
    void on(CKeyCodeHandler& handler, const std::function<void(CKeyCodeHandler&)>& fn) {
        threads_.runOn(owner_, [&] { fn(handler); });
        threads_.drain();
    }
    // Takes the pointer by reference and empties it on the owner thread, so the caller's
    // unique_ptr has nothing left to delete on the test thread.
    void destroy(std::unique_ptr<CKeyCodeHandler>& handler) {
        threads_.runOn(owner_, [&] { handler.reset(); });
        threads_.drain();
    }

    // Declared first and therefore destroyed last, after the members that depend on its threads.
    msgitest::Threads threads_;
    OMThread* kic_ = nullptr;
    OMThread* owner_ = nullptr;
    std::unique_ptr<CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender> keys_;
    std::unique_ptr<VFMI::CMsgVFMVirtualFunction::CMsgVFMVirtualFunctionSender> functions_;
};

}  // namespace

TEST_F(VirtualFunctionTest, KeyMessagesAndReplayedFunctionsFireTheRegisteredCallbacks) {
    // 32 and 33 are the press and the release of key 6. 40 has two keys and 41 has none, so
    // neither has the single key that a replay needs.
    loadKeyMap({{32, true, {6}}, {33, false, {6}}, {40, true, {1, 2}}, {41, true, {}}});
    std::unique_ptr<CKeyCodeHandler> handler = makeHandler();
    std::unique_ptr<CKeyCodeHandler> other = makeHandler();
    Fired pressed, released, otherPressed;
    on(*handler, [&](CKeyCodeHandler& h) {
        h.registerVirtualFunction(32, &pressed);
        h.registerVirtualFunction(33, &released);
    });
    on(*other, [&](CKeyCodeHandler& h) { h.registerVirtualFunction(32, &otherPressed); });
    // One receiver per handler: the first handler counts once although two of its functions use
    // key 6.
    EXPECT_EQ(CMsgKICKeyStateChanged::getReceiverCount(6), 2u);

    key(6, true);
    key(6, false);
    key(7, true);  // no handler uses key 7
    EXPECT_EQ(pressed.count, 1);
    EXPECT_EQ(released.count, 1);
    EXPECT_EQ(otherPressed.count, 1);

    // A virtual function acts at every handler as its one key would.
    function(32);
    function(33);
    EXPECT_EQ(pressed.count, 2);
    EXPECT_EQ(released.count, 2);
    EXPECT_EQ(otherPressed.count, 2);

    testsupport::TraceCapture capture;
    VFM::trace.source().setThreshold(4);
    CKeyCodeHandler* raw = handler.get();
    on(*handler, [&](CKeyCodeHandler&) { raw->replayVirtualFunction(40); });
    EXPECT_TRUE(capture.contains("Only one Keycode have to exist for the VF_*"));
    on(*handler, [&](CKeyCodeHandler&) { raw->replayVirtualFunction(41); });
    on(*handler, [&](CKeyCodeHandler&) { raw->replayVirtualFunction(99); });
    EXPECT_TRUE(capture.contains(
        "no KeyCode Map entry for this functionId. For using CMsgVFMVirtualFunction you need to define a keycode "
        "for your VF_*"));
    // 2 presses and 2 releases from before: the refused replays of 40, 41 and 99 fired nothing.
    EXPECT_EQ(pressed.count + released.count, 4);
    // The trace source outlives this test, so its threshold is put back for the tests that follow.
    VFM::trace.source().resetThreshold();

    // A callback of another handler is refused there (no read past the list).
    Fired foreign;
    on(*other, [&](CKeyCodeHandler& h) {
        // Index 5 lies beyond the single delegator of this handler, so the lookup has to check the
        // index against its own list and answer null.
        foreign.setDelegatorIndex(5);
        EXPECT_EQ(h.getDelegator(32, &foreign), nullptr);
    });

    on(*handler, [&](CKeyCodeHandler& h) {
        h.unregisterVirtualFunction(&pressed);
        h.unregisterVirtualFunction(&released);
    });
    on(*other, [&](CKeyCodeHandler& h) { h.unregisterVirtualFunction(&otherPressed); });
    destroy(handler);
    destroy(other);
    // The receivers for key 6 went with their handlers.
    EXPECT_EQ(CMsgKICKeyStateChanged::getReceiverCount(6), 0u);
}

TEST_F(VirtualFunctionTest, StartUpKeysHeldBeforeTheRegistrationFireAtOnce) {
    loadKeyMap({{29, true, {3}}, {16, true, {4}}});
    // No handler exists yet to receive these two key-downs, so the later registration can learn of
    // them only from the last key state that was kept.
    key(3, true);
    key(4, true);
    std::unique_ptr<CKeyCodeHandler> handler = makeHandler();
    Fired startup, plain;
    on(*handler, [&](CKeyCodeHandler& h) {
        h.registerVirtualFunction(29, &startup);
        h.registerVirtualFunction(16, &plain);
    });
    threads_.drain();
    EXPECT_EQ(startup.count, 1);
    // Key 4 was held just the same, but function 16 is not a start-up function and waits for a new
    // key-down.
    EXPECT_EQ(plain.count, 0);
    on(*handler, [&](CKeyCodeHandler& h) {
        h.unregisterVirtualFunction(&startup);
        h.unregisterVirtualFunction(&plain);
    });
    destroy(handler);
}

TEST_F(VirtualFunctionTest, FunctionActivityFollowsTheLastDeliveredKeyStates) {
    loadKeyMap({{1, true, {10}}, {2, false, {10}}, {3, true, {10, 11}}, {4, false, {}}});
    // No callback is registered in this test, so the answers come from the map and the key states
    // alone.
    std::unique_ptr<CKeyCodeHandler> handler = makeHandler();
    struct Row {
        int function;
        bool before;     // keys 10 and 11 never reported
        bool afterDown;  // both down
    };
    // A key never reported counts as up, so the release function 2 is active at first. Function 3
    // needs both keys down. Function 4 has no keys and 99 no entry, and neither is ever active.
    const Row rows[] = {{1, false, true}, {2, true, false}, {3, false, true}, {4, false, false}, {99, false, false}};
    for (const Row& row : rows) EXPECT_EQ(handler->isFunctionActive(row.function), row.before) << row.function;
    key(10, true);
    key(11, true);
    for (const Row& row : rows) EXPECT_EQ(handler->isFunctionActive(row.function), row.afterDown) << row.function;
    destroy(handler);
}

TEST_F(VirtualFunctionTest, StateObserversSeeStrictlyAlternatingEntriesAndExits) {
    loadKeyMap({{32, true, {6}}, {33, false, {6}}, {30, true, {1}}, {31, false, {1}}});
    std::unique_ptr<CKeyCodeHandler> handler = makeHandler();
    Observer observer;
    on(*handler, [&](CKeyCodeHandler& h) {
        EXPECT_TRUE(h.registerStateObserver(32, 33, &observer));
        EXPECT_TRUE(h.registerStateObserver(32, 33, &observer));  // no second trigger
        EXPECT_TRUE(h.registerStateObserver(30, 31, &observer));
    });
    key(1, false);  // an exit first: nothing
    key(6, true);
    key(6, true);  // entered already
    key(1, true);  // the other pair's entry: still entered
    // The entered state belongs to the observer and not to the pair. It was entered by 32, so the
    // exit of the other pair ends it and is logged as exit 31.
    key(1, false);
    key(6, false);  // exited already
    key(6, true);
    EXPECT_EQ(observer.changes.values(), (std::vector<std::string>{"enter 32", "exit 31", "enter 32"}));

    Observer never;
    on(*handler, [&](CKeyCodeHandler& h) {
        // This observer was never registered, so the answer is false and the real one keeps its
        // trigger.
        EXPECT_FALSE(h.unregisterStateObserver(32, 33, &never));
        EXPECT_TRUE(h.unregisterStateObserver(32, 33, &observer));
    });
    // The observer is still in the entered state, so this release would be logged as exit 33 if
    // the trigger were left.
    key(6, false);
    EXPECT_EQ(observer.changes.size(), 3u);
    // Registered again, it starts afresh with an entry.
    on(*handler, [&](CKeyCodeHandler& h) { h.registerStateObserver(32, 33, &observer); });
    key(6, true);
    EXPECT_EQ(observer.changes.values().back(), "enter 32");
    destroy(handler);  // takes the triggers with it
}

TEST_F(VirtualFunctionTest, CheckCommandChecksWaitsAndTimesOut) {
    // A local static is initialized once per process, so running the test again does not register
    // the creators twice.
    static const bool registered = [] {
        CMDI::registerCreators();
        VFM::CCmdVFMCheckFunction::registerCreator();
        return true;
    }();
    (void)registered;
    loadKeyMap({{32, true, {6}}, {12, true, {5}}});
    OMThread* script = threads_.thread("CSI", 19);
    CMDI::CCmdExecuter* executer = nullptr;
    threads_.runOn(script, [&] { executer = new CMDI::CCmdExecuter(nullptr); });
    using Client = testsupport::ScriptOutcome;
    // Runs one check command and answers 1 for success, -1 for failure and 0 when neither came
    // within the ticks.
    auto run = [&](const std::string& body, const std::function<void()>& meanwhile, int ticks) {
        Client client;
        EXPECT_TRUE(executer->loadString("<root><CCmdComposite><Commands><Element v=\"CCmdVFMCheckFunction\">" + body +
                                         "</Element></Commands></CCmdComposite></root>"));
        executer->run(&client, false);
        threads_.drain();
        // Called after the command has started, so its keys and functions arrive while the command
        // is waiting.
        if (meanwhile) meanwhile();
        // Time moves one tick at a time and stops at the first outcome, so ticks is an upper
        // limit.
        for (int i = 0; i < ticks && client.successes + client.failures == 0; ++i) threads_.advance(1);
        return client.successes.load() == 1 ? 1 : client.failures.load() == 1 ? -1 : 0;
    };
    struct Case {
        const char* what;
        const char* body;
        std::function<void()> meanwhile;
        int ticks;
        int outcome;
    };
    // The rows depend on their order. Key 6 goes down in the third and stays down, so the fourth
    // succeeds with the same body that fails in the second.
    const std::vector<Case> cases = {
        {"no attributes: function 0 has no entry", "", nullptr, 0, -1},
        {"key up now", "<TimeoutMs>0</TimeoutMs><FunctionId>32</FunctionId>", nullptr, 0, -1},
        {"fires within the time", "<TimeoutMs>500</TimeoutMs><FunctionId>32</FunctionId>",
         [&] {
             threads_.advance(20);
             key(6, true);
         },
         5, 1},
        {"key down now", "<TimeoutMs>0</TimeoutMs><FunctionId>32</FunctionId>", nullptr, 0, 1},
        {"no key within the time", "<TimeoutMs>500</TimeoutMs><FunctionId>12</FunctionId>", nullptr, 60, -1},
        {"replayed function", "<TimeoutMs>-1</TimeoutMs><FunctionId>12</FunctionId>",
         [&] {
             // With -1 the command is still waiting after 100 ticks, more than the 60 allowed for
             // the 500 ms wait to fail. Key 5 is never pressed, so the replay alone brings the
             // success.
             threads_.advance(100);
             function(12);
         },
         5, 1},
        {"no entry, waiting", "<TimeoutMs>300</TimeoutMs><FunctionId>77</FunctionId>", nullptr, 40, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.body, c.meanwhile, c.ticks), c.outcome) << c.what;
    // The executer is deleted on the thread that made it.
    threads_.runOn(script, [&] { delete executer; });
    threads_.drain();
}

}  // namespace vfm_tests
