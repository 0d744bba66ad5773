// The key-code map, and the key-code handler's registrations, key rules,
// arbitration between functions sharing a key, and audio feedback.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/omthread.h"
#include "seri/cstringbufferreader.h"
#include "seri/cxmlenv2objstreamer.h"
#include "support/frameworkharness.h"
#include "support/servicetable.h"
#include "vfm/ckeycodehandler.h"
#include "vfm/ckeycodemap.h"
#include "vfm/ckeycodemapentry.h"
#include "vfm/cvirtualfunctiondelegator.h"
#include "vfm/iaudiofeedback.h"
#include "vfm/ivirtualfunctioncb.h"

namespace vfm_tests {

using VFM::CKeyCodeHandler;
using VFM::CKeyCodeMap;

namespace {

// Builds small key-code maps from XML text, feeds key states to a key-code handler and compares
// which callbacks ran. Each text is streamed into the one process-wide CKeyCodeMap, so a map is
// installed before callbacks are registered and destroyed again before the next test. The first
// tests look at the map alone. The fixture tests call dispatchKeyState directly and read the
// counters right after it, and only audio feedback needs a running thread and simulated time. The
// braces of an entry hold function, activation on press, keys, priority and the functions it
// excludes.
struct Entry {
    int function;
    bool onPressed;
    std::vector<int> keys;
    // The default 0 keeps an entry out of the arbitration: in the last arbitration case function 3
    // has it and fires beside the winner.
    int priority = 0;
    // Names functions this one may shut out. The list is one-sided, so function 2 can name 1
    // without 1 naming 2.
    std::vector<int> xorFunctions = {};
};

// Writes one e element per value. An empty vector gives an empty string, so the enclosing element
// is still present, just without content.
std::string list(const std::vector<int>& values) {
    std::string text;
    for (int value : values) text += "<e>" + std::to_string(value) + "</e>";
    return text;
}

// Entries are written in the order given, so any sorting seen later was done by the map.
std::string mapXml(const std::vector<Entry>& entries) {
    std::string text = "<root><VFM::CKeyCodeMap ID=\"1\"><Entries>";
    for (const Entry& e : entries) {
        // The v attribute holds the class name of the entry to create, and a name the map does not
        // know makes the read fail.
        text += "<Element v=\"KeyCodeMapEntry\"><Priority>" + std::to_string(e.priority) +
                "</Priority><ActivationOnPressed>" + (e.onPressed ? "1" : "0") + "</ActivationOnPressed><KeyCode>" +
                list(e.keys) + "</KeyCode><VirtualFunctionCode>" + std::to_string(e.function) +
                "</VirtualFunctionCode><XOR_Functions>" + list(e.xorFunctions) + "</XOR_Functions></Element>";
    }
    return text + "</Entries></VFM::CKeyCodeMap></root>";
}

// Replaces the single map by one read from the entries (no persistence
// manager: a new map starts empty).
CKeyCodeMap& installMap(const std::vector<Entry>& entries) {
    // getInstance returns the existing map while there is one, so the old map must go first for
    // the entries to land in an empty one.
    CKeyCodeMap::destroyInstance();
    CKeyCodeMap* map = CKeyCodeMap::getInstance();
    const std::string text = mapXml(entries);
    SERI::CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(map);
    // Comparing the counts here reports a text that was not read completely at its source, rather
    // than later as a key that fires nothing.
    EXPECT_EQ(map->getEntries().size(), entries.size());
    return *map;
}

// Counts its runs and, when given a log, appends its name, so that the order among several
// callbacks can be compared.
class Callback : public VFM::IVirtualFunctionCB {
public:
    explicit Callback(std::vector<std::string>* log = nullptr, std::string name = "")
        : log_(log), name_(std::move(name)) {}
    bool execute() override {
        ++fired;
        if (log_ != nullptr) log_->push_back(name_);
        return true;
    }
    int32_t getDelegatorIndex() override { return index_; }
    void setDelegatorIndex(int32_t index) override { index_ = index; }

    int fired = 0;

private:
    std::vector<std::string>* log_;
    std::string name_;
    // Set by the handler: 0 means no delegator was ever assigned, and the first delegator gives 1.
    // Unregistering does not clear it, which is why a callback registered again returns to its old
    // delegator.
    int32_t index_ = 0;
};

class KeyCodeHandlerTest : public ::testing::Test {
protected:
    // Handlers are locals of the test bodies, so none is left using the map when it is destroyed.
    void TearDown() override { CKeyCodeMap::destroyInstance(); }

    testsupport::FrameworkHarness harness_;
};

}  // namespace

TEST(KeyCodeMapTest, SortedByFunctionAndLookedUpByLow16Bits) {
    CKeyCodeMap& map =
        installMap({{40, true, {7}}, {3, false, {1, 2}}, {29, true, {100}}, {3, true, {9}}, {12, true, {}}});
    std::vector<int> codes;
    for (const VFM::CKeyCodeMapEntry* entry : map.getEntries()) codes.push_back(entry->getVirtualFunctionCode());
    // The two entries of function 3 both stay in the list, since duplicates are not merged.
    EXPECT_EQ(codes, (std::vector<int>{3, 3, 12, 29, 40}));
    ASSERT_NE(map.findEntry(29), nullptr);
    // 65536 + 29 is 65565, whose low 16 bits are 29 again, so both calls must find the same entry.
    EXPECT_EQ(map.findEntry(65536 + 29), map.findEntry(29));
    EXPECT_EQ(map.findEntry(5), nullptr);
    EXPECT_EQ(map.findEntry(3), map.findEntry(3));
    // Both entries of function 3 are scanned.
    EXPECT_TRUE(map.hasKeyCode(3, 2));
    EXPECT_TRUE(map.hasKeyCode(3, 9));
    // Key 7 is in the map, but under function 40, so the scan must stay within the entries of
    // function 3.
    EXPECT_FALSE(map.hasKeyCode(3, 7));
    ASSERT_NE(map.findEntry(12), nullptr);
    EXPECT_TRUE(map.findEntry(12)->getKeyCodes().empty());
    CKeyCodeMap::destroyInstance();

    // Without a store the map is empty.
    CKeyCodeMap* empty = CKeyCodeMap::getInstance();
    EXPECT_EQ(empty->findEntry(29), nullptr);
    EXPECT_FALSE(empty->hasKeyCode(29, 100));
    EXPECT_EQ(CKeyCodeMap::getInstance(), empty);
    CKeyCodeMap::destroyInstance();
}

// The absent elements must not disturb the ones that follow, so key 5 and function 16 are checked
// along with the defaults.
TEST(KeyCodeMapTest, MissingPriorityAndActivationReadAsZeroAndFalse) {
    CKeyCodeMap::destroyInstance();
    CKeyCodeMap* map = CKeyCodeMap::getInstance();
    const std::string text =
        "<root><VFM::CKeyCodeMap><Entries><Element v=\"KeyCodeMapEntry\"><KeyCode><e>5</e></KeyCode>"
        "<VirtualFunctionCode>16</VirtualFunctionCode><XOR_Functions></XOR_Functions></Element></Entries>"
        "</VFM::CKeyCodeMap></root>";
    SERI::CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(map);
    const VFM::CKeyCodeMapEntry* entry = map->findEntry(16);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getPriority(), 0);
    EXPECT_FALSE(entry->isActivationOnPressed());
    EXPECT_EQ(entry->getKeyCodes(), (std::vector<uint16_t>{5}));
    CKeyCodeMap::destroyInstance();
}

// For an unknown class name create answers null, and the streamer has to end the read there
// without touching the missing object. No entry for function 16 may remain.
TEST(KeyCodeMapTest, AStoredEntryOfAnotherClassFailsTheReadNotTheProgram) {
    CKeyCodeMap::destroyInstance();
    CKeyCodeMap* map = CKeyCodeMap::getInstance();
    EXPECT_EQ(map->create("Other"), nullptr);
    const std::string text =
        "<root><VFM::CKeyCodeMap><Entries><Element v=\"Other\"><VirtualFunctionCode>16</VirtualFunctionCode>"
        "</Element></Entries></VFM::CKeyCodeMap></root>";
    SERI::CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(map);
    EXPECT_EQ(map->findEntry(16), nullptr);
    CKeyCodeMap::destroyInstance();
}

TEST(KeyCodeMapDeathTest, OneMapOnly) {
    CKeyCodeMap::destroyInstance();
    CKeyCodeMap::getInstance();
    // The map made just above still lives, so creating another one aborts. The pattern is looked
    // for in the error output of the dying child process.
    EXPECT_DEATH(CKeyCodeMap::createInstance(), "ckeycodemap");
    CKeyCodeMap::destroyInstance();
}

TEST_F(KeyCodeHandlerTest, RegistrationGoesToTheDelegatorOfTheFirstFunction) {
    installMap({{1, true, {10}}, {2, true, {11}}});
    CKeyCodeHandler handler;
    EXPECT_TRUE(CKeyCodeHandler::isReady());

    Callback noEntry;
    handler.registerVirtualFunction(99, &noEntry);
    // Function 99 has no map entry, so the registration is dropped without an error: the index
    // stays 0 and no delegator is made.
    EXPECT_EQ(noEntry.getDelegatorIndex(), 0);
    handler.unregisterVirtualFunction(&noEntry);  // changes nothing
    EXPECT_EQ(handler.getDelegatorCount(), 0u);

    Callback c1, c2;
    handler.registerVirtualFunction(1, &c1);
    handler.registerVirtualFunction(1, &c2);
    EXPECT_EQ(handler.getDelegatorCount(), 1u);
    EXPECT_EQ(c1.getDelegatorIndex(), 1);
    // Callbacks of one function share its delegator, so c2 gets the same index 1 and the count
    // does not grow.
    EXPECT_EQ(c2.getDelegatorIndex(), 1);

    // Registered later for function 2, c1 stays with function 1's delegator.
    handler.unregisterVirtualFunction(&c1);
    handler.registerVirtualFunction(2, &c1);
    EXPECT_EQ(handler.getDelegatorCount(), 1u);
    // Key 11 belongs to function 2, which never got a delegator because c1 went back to the one of
    // function 1.
    handler.dispatchKeyState(11, true);
    EXPECT_EQ(c1.fired, 0);

    // The newest callback fires; after it leaves, the one below it.
    handler.dispatchKeyState(10, true);
    // c1 left and came back after c2 was registered, which makes it the newest of the two.
    EXPECT_EQ(c1.fired, 1);
    EXPECT_EQ(c2.fired, 0);
    handler.unregisterVirtualFunction(&c1);
    handler.dispatchKeyState(10, true);  // a repeated key-down fires again
    EXPECT_EQ(c2.fired, 1);
    handler.unregisterVirtualFunction(&c2);
    // The delegator now has no callback left, and a key-down for it must simply pass.
    handler.dispatchKeyState(10, true);
    EXPECT_EQ(c2.fired, 1);
    // Registered again, it sees the key state it saw last.
    handler.registerVirtualFunction(1, &c2);
    // Function 1 fires on press, so the release of key 10 leaves the count at 1.
    handler.dispatchKeyState(10, false);
    EXPECT_EQ(c2.fired, 1);
    handler.unregisterVirtualFunction(&c2);
}

TEST_F(KeyCodeHandlerTest, KeyRules) {
    installMap({{1, true, {10}}, {2, false, {11}}, {3, false, {12, 13}}, {4, true, {}}});
    CKeyCodeHandler handler;
    Callback onPress, onRelease, combination, noKeys;
    handler.registerVirtualFunction(1, &onPress);
    handler.registerVirtualFunction(2, &onRelease);
    handler.registerVirtualFunction(3, &combination);
    handler.registerVirtualFunction(4, &noKeys);

    handler.dispatchKeyState(10, true);
    handler.dispatchKeyState(10, false);
    EXPECT_EQ(onPress.fired, 1);
    handler.dispatchKeyState(11, true);
    // Function 2 fires on release, so the key-down alone does nothing.
    EXPECT_EQ(onRelease.fired, 0);
    handler.dispatchKeyState(11, false);
    EXPECT_EQ(onRelease.fired, 1);

    // A combination fires when its last key goes down, whatever its activation says.
    handler.dispatchKeyState(12, true);
    EXPECT_EQ(combination.fired, 0);
    handler.dispatchKeyState(13, true);
    EXPECT_EQ(combination.fired, 1);
    handler.dispatchKeyState(12, false);
    EXPECT_EQ(combination.fired, 1);
    // Key 13 is still held, so pressing 12 alone completes the combination a second time.
    handler.dispatchKeyState(12, true);
    EXPECT_EQ(combination.fired, 2);
    EXPECT_EQ(noKeys.fired, 0);

    // The callbacks are declared after the handler and destroyed before it, so they are taken out
    // while both still exist.
    for (Callback* c : {&onPress, &onRelease, &combination, &noKeys}) handler.unregisterVirtualFunction(c);
}

TEST_F(KeyCodeHandlerTest, ArbitrationBetweenFunctionsOfOneKey) {
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        std::vector<int> order;  // registration order
        // Names in firing order, so the comparison also shows who ran first.
        std::vector<std::string> fired;
    };
    // When only 2 names 1, the order of registration matters: with 1 attached first only 2 fires,
    // with 2 attached first both do. When both name each other, 2 wins alone although 1 is
    // attached after it.
    const Case cases[] = {
        {"B over A, A attached first", {{1, true, {7}, 1}, {2, true, {7}, 2, {1}}}, {1, 2}, {"2"}},
        {"B over A, B attached first", {{1, true, {7}, 1}, {2, true, {7}, 2, {1}}}, {2, 1}, {"2", "1"}},
        {"both name each other", {{1, true, {7}, 1, {2}}, {2, true, {7}, 2, {1}}}, {2, 1}, {"2"}},
        {"equal priorities: the first attached", {{1, true, {7}, 1, {2}}, {2, true, {7}, 1, {1}}}, {2, 1}, {"2"}},
        {"priority 0 always sees the key",
         {{1, true, {7}, 1}, {2, true, {7}, 2, {1}}, {3, true, {7}, 0}},
         {1, 2, 3},
         {"3", "2"}},
    };
    for (const Case& c : cases) {
        installMap(c.entries);
        // A new handler per case, made after its map is installed, so no delegator of the previous
        // case takes part.
        CKeyCodeHandler handler;
        std::vector<std::string> log;
        // The handler keeps plain pointers to the callbacks. Owning each through a unique_ptr
        // keeps its address fixed when the vector grows.
        std::vector<std::unique_ptr<Callback>> callbacks;
        for (int function : c.order) {
            callbacks.push_back(std::make_unique<Callback>(&log, std::to_string(function)));
            handler.registerVirtualFunction(function, callbacks.back().get());
        }
        handler.dispatchKeyState(7, true);
        EXPECT_EQ(log, c.fired) << c.what;
        for (auto& callback : callbacks) handler.unregisterVirtualFunction(callback.get());
    }
}

// Both functions fire on key 7, so the dispatch must still reach the second callback after the
// first has removed itself. Two key-downs give 1 and 2 runs.
TEST_F(KeyCodeHandlerTest, ACallbackMayUnregisterItselfWhileFiring) {
    installMap({{1, true, {7}}, {2, true, {7}}});
    CKeyCodeHandler handler;
    class SelfRemoving : public Callback {
    public:
        explicit SelfRemoving(CKeyCodeHandler& handler) : handler_(handler) {}
        bool execute() override {
            // Leaves the handler before the run is counted, so the dispatch returns into a
            // callback that is no longer registered.
            handler_.unregisterVirtualFunction(this);
            return Callback::execute();
        }

    private:
        CKeyCodeHandler& handler_;
    };
    SelfRemoving first(handler);
    Callback second;
    handler.registerVirtualFunction(1, &first);
    handler.registerVirtualFunction(2, &second);
    handler.dispatchKeyState(7, true);
    handler.dispatchKeyState(7, true);
    EXPECT_EQ(first.fired, 1);
    EXPECT_EQ(second.fired, 2);
    handler.unregisterVirtualFunction(&second);
}

TEST_F(KeyCodeHandlerTest, AudioFeedbackAtMostOncePer50Ms) {
    installMap({{1, true, {10}}, {2, false, {11}}});
    auto* thread = new OMThread("VFMTest");
    thread->start();
    class Feedback : public VFM::IAudioFeedback {
    public:
        void playFeedback(bool pressed) override { played.push_back(pressed); }
        std::vector<bool> played;
    } feedback;
    {
        CKeyCodeHandler::requestAudioFeedback(true);  // no audio handler: nothing
        EXPECT_EQ(VFM::VFMevAudioFeedback::getInUseCount(), 0u);

        // The handler lives only in this inner block, so the request after it again finds no audio
        // handler.
        CKeyCodeHandler handler(thread);
        // The audio state machine has to be started before it can be idle or accept a request.
        ASSERT_TRUE(handler.startBehavior());
        EXPECT_EQ(handler.getState(), CKeyCodeHandler::AudioIdle);
        handler.setAudioFeedback(&feedback);
        Callback press, release;
        handler.registerVirtualFunction(1, &press);
        handler.registerVirtualFunction(2, &release);

        handler.dispatchKeyState(10, true);  // t = 0
        harness_.drain();
        // One step is 10 ms, so the next key-down comes 20 ms after the first sound. It fires its
        // callback but plays nothing.
        harness_.advance(2);  // t = 20
        handler.dispatchKeyState(10, true);
        harness_.drain();
        harness_.advance(4);  // t = 60
        // 60 ms after the first sound the next may play. Key 11 fires on release, so its key-down
        // is silent and its release plays false.
        handler.dispatchKeyState(11, true);
        handler.dispatchKeyState(11, false);
        harness_.drain();
        EXPECT_EQ(feedback.played, (std::vector<bool>{true, false}));
        EXPECT_EQ(press.fired, 2);
        EXPECT_EQ(release.fired, 1);
        // Six more steps are 60 ms, enough for the 50 ms pause after the second sound to end.
        harness_.advance(6);
        EXPECT_EQ(handler.getState(), CKeyCodeHandler::AudioIdle);
        handler.unregisterVirtualFunction(&press);
        handler.unregisterVirtualFunction(&release);
    }
    // The handler took its audio appointment with it.
    CKeyCodeHandler::requestAudioFeedback(true);
    EXPECT_EQ(VFM::VFMevAudioFeedback::getInUseCount(), 0u);
}

TEST(KeyCodeHandlerDeathTest, BrokenPreconditions) {
    // In this style the child runs the test binary anew instead of going on from a fork, which
    // matters once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            testsupport::FrameworkHarness harness;
            CKeyCodeHandler handler;  // the framework's main thread
            handler.startBehavior();
        },
        "ckeycodehandler");
    // Function 1 has no map entry here. A real callback would just be ignored, but a null one
    // aborts all the same.
    EXPECT_DEATH(
        {
            testsupport::FrameworkHarness harness;
            CKeyCodeHandler handler;
            handler.registerVirtualFunction(1, nullptr);
        },
        "ckeycodehandler");
    // Null is not a way to switch the feedback off.
    EXPECT_DEATH(
        {
            testsupport::FrameworkHarness harness;
            CKeyCodeHandler handler;
            handler.setAudioFeedback(nullptr);
        },
        "ckeycodehandler");
}

}  // namespace vfm_tests
