// The variable commands run in scripts by an executer, time from the manual
// tick: setting, incrementing, calculating once and permanently, waiting on
// conditions and on variables, value mappings, elapsed time and free memory.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "cmdi/ccmdexecuter.h"
#include "cmdi/ccmdsession.h"
#include "cmdi/cmdiregistration.h"
#include "cmditestsupport.h"
#include "msgi/cmsgvalue.h"
#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"

namespace cmdi_tests {

using namespace CMDI;

// Named: the test sources are compiled together.
namespace vartest {

// The test's clock in microseconds. It moves only when a test stores a value, apart from the
// manual tick that drives the timeouts. Atomic, because script threads read it through the service
// table.
std::atomic<int64_t> gNowUs{0};

// One lock for all rings: it makes reading a position, touching the slot and moving the position a
// single step for both putRing and getRing.
std::mutex gRingMutex;

// The service table with a time stamp from the test and 10 KiB + 5 bytes free;
// the other services as the real table has them.
class FakeService : public OSSI::IOSServiceMGR {
public:
    // Fills the table with plain functions. The counter functions return the new value, whereas
    // fetch_add and fetch_sub return the old one, hence the + 1 and - 1. The two time-stamp
    // conversions just give an empty stamp.
    FakeService()
        : IOSServiceMGR(
              &stamp, &elapsed,
              [](const OSSI::TimeStamp&, const OSSI::TimeStamp&, OSSI::TimeStamp& result) { result = {}; },
              [](OSSI::TimeStamp& result) -> OSSI::TimeStamp& { return result = {}; }, &putRing, &getRing,
              [](std::atomic<int32_t>& c) { return c.fetch_add(1, std::memory_order_acq_rel) + 1; },
              [](std::atomic<int32_t>& c) { return c.fetch_sub(1, std::memory_order_acq_rel) - 1; },
              [](std::atomic<uint32_t>& c) { return c.fetch_add(1) + 1; },
              [](std::atomic<uint32_t>& c) { return c.fetch_sub(1) - 1; }, nullptr) {}
    const char* getIdentification() override { return "fake"; }
    void getMemoryStatus(uint32_t& total, uint32_t& used) override {
        // Free memory is total minus used: 10345 - 100 = 10245 bytes, which is ten blocks of 1024
        // and 5 bytes over.
        total = 10 * 1024 + 5 + 100;
        used = 100;
    }
    void getHeapStatus(uint32_t& total, uint32_t& used) override { total = used = 0; }
    std::string getOSVersion() override { return "fake"; }
    void setThreadName(uint32_t, const char*) override {}

private:
    static bool stamp(int64_t& value) {
        value = gNowUs.load();
        return true;
    }
    // The difference stays in microseconds, the unit of stamp.
    static double elapsed(int64_t start, int64_t end) { return static_cast<double>(end - start); }
    static bool putRing(std::atomic<uint16_t>* ring, std::atomic<uint16_t>& writePos,
                        const std::atomic<uint16_t>& readPos, uint16_t value, uint16_t ringSize) {
        std::lock_guard<std::mutex> guard(gRingMutex);
        uint16_t write = writePos.load();
        ring[write].store(value);
        // The position wraps at the end: in a ring of 4, a write to slot 3 moves it to 0.
        if (++write == ringSize) write = 0;
        writePos.store(write);
        return write != readPos.load();
    }
    static uint16_t getRing(std::atomic<uint16_t>* ring, std::atomic<uint16_t>& readPos,
                            const std::atomic<uint16_t>& writePos, uint16_t ringSize) {
        std::lock_guard<std::mutex> guard(gRingMutex);
        uint16_t read = readPos.load();
        // Equal positions mean an empty ring, reported as 0xFFFF, so that number cannot serve as a
        // stored value.
        if (read == writePos.load()) return 0xFFFF;
        const uint16_t value = ring[read].load();
        if (++read == ringSize) read = 0;
        readPos.store(read);
        return value;
    }
};

// Builds one command element, with the class to create in the attribute v. Text goes in unescaped,
// so operators such as > and !& reach the parser as they stand.
std::string el(const std::string& cls, const std::string& body) {
    return "<Element v=\"" + cls + "\">" + body + "</Element>";
}
std::string tag(const std::string& name, const std::string& value) {
    return "<" + name + ">" + value + "</" + name + ">";
}
std::string set(const std::string& name, const std::string& value) {
    return el("CCmdSetVariable", tag("Name", name) + tag("Value", value));
}
std::string increment(const std::string& name, const std::string& value) {
    return el("CCmdIncrementVariable", tag("Name", name) + tag("Value", value));
}
// cls chooses between the calculation done once and the permanent one; both take the same four
// tags. An operand may be a variable's name or a number written out, such as "2".
std::string calc(const std::string& cls, const std::string& result, const std::string& a, const std::string& op,
                 const std::string& b) {
    return el(cls, tag("NameResult", result) + tag("Name1", a) + tag("Calculation", op) + tag("Name2", b));
}
// A timeout of 0 judges at once, a positive one waits that long for the condition to hold, and -1
// waits without limit.
std::string compare(int32_t timeoutMs, const std::string& a, const std::string& op, const std::string& b) {
    return el("CCmdCompareVariable",
              tag("TimeoutMs", std::to_string(timeoutMs)) + tag("Name1", a) + tag("Comparison", op) + tag("Name2", b));
}
std::string inRange(int32_t timeoutMs, const std::string& a, const std::string& b, const std::string& delta) {
    return el("CCmdCompareVariableIsInRange",
              tag("TimeoutMs", std::to_string(timeoutMs)) + tag("NameA", a) + tag("NameB", b) + tag("Delta", delta));
}
std::string check(int32_t timeoutMs, const std::string& name, const std::string& value) {
    return el("CCmdCheckVariable",
              tag("TimeoutMs", std::to_string(timeoutMs)) + tag("Name", name) + tag("Value", value));
}
std::string waitVariable(const std::string& name) { return el("CCmdWaitVariable", tag("Variable", name)); }
// The table is passed as raw elements, so that tests can also write tables that are incomplete or
// have a wrong size.
std::string mapping(const std::string& name, const std::string& table) {
    return el("CCmdValueMapping", tag("Name", name) + tag("Type", "0") + table);
}
std::string mapValue(const std::string& name, const std::string& from, const std::string& to) {
    return el("CCmdMapVariableValues", tag("MappingName", name) + tag("Variable1", from) + tag("Variable2", to));
}
// Puts the commands into one composite, which runs them in the order given; a set must therefore
// stand before the commands that use its variable.
std::string wrap(const std::string& commands) {
    return "<root><CCmdComposite><Commands>" + commands + "</Commands></CCmdComposite></root>";
}

// Runs one script at a time. start loads and runs it, advanceMs moves time, setFromOutside changes
// a variable in between, and outcome and variables report the result. The executer is created, run
// and terminated on the script thread, while the test body stays on its own thread.
class VariableCommands : public testing::Test {
protected:
    void SetUp() override {
        CMDI::registerCreators();
        thread = threads.thread("Scripts");
    }
    void TearDown() override {
        // Tests that terminate the executer themselves set the pointer to null afterwards, so it
        // is not terminated a second time here.
        if (executer != nullptr) threads.runOn(thread, [this] { executer->terminate(); });
        threads.drain();
    }

    // Loads and starts the script; false when it does not load.
    bool start(const std::string& commands) {
        // Replaces the pointer without ending an earlier executer: the caller must have terminated
        // that one first. The client's counters are not cleared here either, so a test that starts
        // several scripts resets them itself.
        threads.runOn(thread, [this] { executer = new CCmdExecuter(nullptr); });
        if (!executer->loadString(wrap(commands))) return false;
        nowMs = 0;
        threads.runOn(thread, [this] { executer->run(&client, false); });
        threads.drain();
        return true;
    }
    void advanceMs(int32_t ms) {
        // One tick stands for 10 ms and a remainder is dropped: 25 would advance by 20. nowMs
        // moves before the tick, so it already shows the tick's time while the tick is handled.
        for (int32_t i = 0; i < ms / 10; ++i) {
            nowMs += 10;
            threads.advance(1);
        }
    }
    // The outcome: 1 success, 0 failure, -1 still running.
    int outcome() const {
        // Both counters at zero mean that the client has heard of no end yet.
        if (client.successes + client.failures == 0) return -1;
        return client.successes > 0 ? 1 : 0;
    }
    // Copies the values on the script thread, where commands change them. A session that never got
    // a variable store gives an empty map, the same as an empty store.
    std::map<std::string, double> variables() {
        std::map<std::string, double> result;
        threads.runOn(thread, [&] {
            if (auto* store = executer->getSession()->getVariableContext(false)) result = store->getVariables();
        });
        return result;
    }
    void setFromOutside(const std::string& name, double value) {
        executer->setSessionVariable(name, value);
        // Waits until the script thread has worked off the change and what follows from it, so the
        // caller can check the result directly.
        threads.drain();
    }

    cmditest::Threads threads;
    OMThread* thread = nullptr;
    // Null whenever there is nothing for TearDown to terminate.
    CCmdExecuter* executer = nullptr;
    cmditest::ExecuterClient client;
    int32_t nowMs = 0;
};

// One script and what must be left after it: the outcome, the complete set of variables and,
// unless record is empty, a text that the trace must contain.
struct Case {
    const char* name;
    std::string commands;
    int outcome;
    std::map<std::string, double> variables;
    std::string record = "";
};

// No time is advanced here, so each script has to end within start; a command that went on waiting
// would show as -1.
TEST_F(VariableCommands, CommandsThatEndAtOnce) {
    const std::string noVar = "No Variable-Context available. Missing CCmdSetVariable";
    // Some expected values need a look. 7 % -3 is 1, with the sign of the dividend. 1 !& 2 is 1,
    // because the two numbers share no bit; a logical "not both" would give 0. The range includes
    // its bound: 9.5 lies exactly 0.5 from 10 and passes, 9.4 lies 0.6 away and fails. A failing
    // command leaves the variables as they were and creates no result variable.
    const Case cases[] = {
        {"set", set("x", "1"), 1, {{"x", 1}}},
        {"decrement", set("x", "3") + increment("x", "-1"), 1, {{"x", 2}}},
        {"increment unknown",
         set("x", "3") + increment("y", "1"),
         0,
         {{"x", 3}},
         "CCmdIncrementVariable: Variable not found!"},
        {"increment without store", increment("y", "1"), 0, {}, "CCmdIncrementVariable: " + noVar},
        {"number operand", set("y", "4") + calc("CCmdCalculateVariable", "r", "2", "*", "y"), 1, {{"y", 4}, {"r", 8}}},
        {"greater or equal", calc("CCmdCalculateVariable", "t", "2", ">=", "2"), 1, {{"t", 1}}},
        {"modulo", calc("CCmdCalculateVariable", "r", "7", "%", "-3"), 1, {{"r", 1}}},
        {"nand", calc("CCmdCalculateVariable", "s", "1", "!&", "2"), 1, {{"s", 1}}},
        {"unknown operation",
         calc("CCmdCalculateVariable", "r", "2", "^^", "3"),
         0,
         {},
         "CCmdCalculateVariable: Invalid Calculation: ^^"},
        {"modulo by 0",
         calc("CCmdCalculateVariable", "r", "7", "%", "0"),
         0,
         {},
         "CCmdCalculateVariable: Invalid Calculation: %"},
        {"missing operand",
         calc("CCmdCalculateVariable", "r", "zz", "+", "1"),
         0,
         {},
         "CCmdCalculateVariable: Variable1: zz or Variable2: 1 not found"},
        {"permanent all one name",
         calc("CCmdCalculateVariablePermanent", "a", "a", "+", "a"),
         0,
         {},
         "CCmdCalculateVariablePermanent: Result and both Variables have the same name: a"},
        {"permanent missing",
         calc("CCmdCalculateVariablePermanent", "s", "zz", "+", "1"),
         0,
         {},
         "CCmdCalculateVariablePermanent: Variable1: zz or Variable2: 1 not found or unknown Calculation: +"},
        {"compare holds", set("x", "11") + compare(0, "x", ">", "10"), 1, {{"x", 11}}},
        {"compare fails at once", set("x", "0") + compare(0, "x", ">", "10"), 0, {{"x", 0}}},
        {"compare unknown operand",
         set("x", "0") + compare(0, "q", ">", "w"),
         0,
         {{"x", 0}},
         "CCmdCompareVariable: Variable1: q or Variable2: w not found"},
        {"compare unknown operation",
         set("x", "0") + compare(0, "x", "~", "1"),
         0,
         {{"x", 0}},
         "CCmdCompareVariable: Invalid Comparison: ~"},
        {"compare without store", compare(100, "1", ">", "0"), 0, {}, "CCmdCompareVariable: Missing Variable Context"},
        {"in range at the bound",
         set("a", "9.5") + set("b", "10") + inRange(0, "a", "b", "0.5"),
         1,
         {{"a", 9.5}, {"b", 10}}},
        {"out of range", set("a", "9.4") + set("b", "10") + inRange(0, "a", "b", "0.5"), 0, {{"a", 9.4}, {"b", 10}}},
        {"in range without store", inRange(100, "a", "b", "1"), 0, {}, "CCmdCompareVariableIsInRange: " + noVar},
        {"check exact", set("x", "1") + check(0, "x", "1"), 1, {{"x", 1}}},
        {"check near", set("x", "1.0000001") + check(0, "x", "1"), 0, {{"x", 1.0000001}}},
        {"check without store", check(-1, "x", "1"), 0, {}, "CCmdCheckVariable: " + noVar},
        {"wait 0", set("w", "0") + waitVariable("w"), 1, {{"w", 0}}},
        {"wait unknown",
         set("w", "0") + waitVariable("v"),
         0,
         {{"w", 0}},
         "CCmdWaitVariable: Context contains no variable: v"},
        {"observe unknown",
         el("CCmdObserveVariable", tag("Variable", "v")),
         0,
         {},
         "CCmdObserveVariable: Context contains no variable: v"},
        {"map before the mapping",
         set("k", "2") + mapValue("m", "k", "v"),
         0,
         {{"k", 2}},
         "CCmdMapVariableValues: MappingName: m is not set!"},
        {"map",
         mapping("m", "<Size>2</Size><Key>1</Key><Value>10</Value><Key>2</Key><Value>20</Value>") + set("k", "2") +
             mapValue("m", "k", "v"),
         1,
         {{"k", 2}, {"v", 20}}},
        {"map a missing key",
         mapping("m", "<Size>2</Size><Key>1</Key><Value>10</Value><Key>2</Key><Value>20</Value>") + set("k", "1.5") +
             mapValue("m", "k", "v"),
         0,
         {{"k", 1.5}},
         "CCmdMapVariableValues: Could not map value!"},
        {"map an unknown variable",
         mapping("m", "<Size>0</Size>") + mapValue("m", "k", "v"),
         0,
         {},
         "CCmdMapVariableValues: Variable1: k not found!"},
        {"send unknown",
         el("CCmdSendVariable", tag("Name", "q")),
         0,
         {},
         "CCmdSendVariable: VariableName: q not defined!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, before the script starts, so that it is in place when the
        // failing command writes its record.
        testsupport::TraceCapture trace;
        // The client belongs to the fixture and keeps counting from case to case; without the
        // reset an earlier success would decide the outcome.
        client.successes = 0;
        client.failures = 0;
        ASSERT_TRUE(start(c.commands));
        EXPECT_EQ(c.outcome, outcome());
        EXPECT_EQ(c.variables, variables());
        if (!c.record.empty()) {
            EXPECT_TRUE(trace.contains(c.record)) << trace.text();
        }
        threads.runOn(thread, [this] { executer->terminate(); });
        threads.drain();
        // Cleared so that neither the next case nor TearDown touches the terminated executer.
        executer = nullptr;
    }
}

TEST_F(VariableCommands, PermanentSumsFollowTheirOperands) {
    // The wait at the end keeps the script running for 1000 ms, so the permanent calculations are
    // still active when the values change from outside. The order matters too: s is first 1 + 2 =
    // 3, then the second calculation makes a 3, and s follows to 3 + 2 = 5.
    ASSERT_TRUE(start(set("a", "1") + set("b", "2") + calc("CCmdCalculateVariablePermanent", "s", "a", "+", "b") +
                      calc("CCmdCalculateVariablePermanent", "a", "a", "+", "b") +
                      el("CCmdWait", tag("TimeoutMs", "1000"))));
    // a = a + b at once (1 + 2), which the sum follows.
    EXPECT_EQ((std::map<std::string, double>{{"a", 3}, {"b", 2}, {"s", 5}}), variables());
    // b changes the sum and a (a is not watched by its own calculation).
    setFromOutside("b", 10);
    // a becomes 3 + 10 = 13 first and last, and s ends at 13 + 10 = 23, built from the new a.
    EXPECT_EQ((std::map<std::string, double>{{"a", 13}, {"b", 10}, {"s", 23}}), variables());
    setFromOutside("a", 0);
    // Setting a moves only s, to 0 + 10. Were a watched by its own calculation, it would not stay
    // 0 but add b again.
    EXPECT_EQ((std::map<std::string, double>{{"a", 0}, {"b", 10}, {"s", 10}}), variables());
}

TEST_F(VariableCommands, PermanentCalculationsInACycleStop) {
    // x = y + 1 and y = x + 1 feed each other: a change ends after one round.
    ASSERT_TRUE(start(set("x", "0") + set("y", "0") + calc("CCmdCalculateVariablePermanent", "x", "y", "+", "1") +
                      calc("CCmdCalculateVariablePermanent", "y", "x", "+", "1") +
                      el("CCmdWait", tag("TimeoutMs", "100"))));
    // x = 5 makes y 6, which in turn feeds x. If this went on without end, the call would not come
    // back.
    setFromOutside("x", 5);
    const auto values = variables();
    EXPECT_GT(values.at("x"), 0);
    // The bounds are loose on purpose: they show that the round ended after a few additions
    // without fixing the exact number.
    EXPECT_LT(values.at("x"), 20);
    advanceMs(100);
    // The closing wait still runs out normally, so the cycle neither failed the script nor blocked
    // its thread.
    EXPECT_EQ(1, outcome());
}

TEST_F(VariableCommands, WaitingConditionsEndWhenTheirVariablesChange) {
    struct Wait {
        const char* name;
        std::string command;
        const char* variable;
        double value;      // set from outside at 300 ms (when not NaN)
        int outcome;       // at 1000 ms
        int32_t endsAtMs;  // -1: still running at 1000 ms
    };
    // NaN marks a case without a change from outside. It is tested with isnan, as NaN compares
    // unequal even to itself.
    const double none = std::nan("");
    // The cases show which change ends a wait. x = 5 does not satisfy x > 10, so that comparison
    // goes on until its timeout. Setting y does not help a check on x. CCmdWaitVariable takes its
    // length when it starts: raising w from 700 to 5000 changes nothing, while setting it to 0
    // ends the wait early. A length of 0.5 ms is not skipped but ends with the first tick, at 10
    // ms.
    const Wait cases[] = {
        {"compare reaches", compare(1000, "x", ">", "10"), "x", 11, 1, 300},
        {"compare times out", compare(1000, "x", ">", "10"), "x", none, 0, 1000},
        {"compare other value", compare(1000, "x", ">", "10"), "x", 5, 0, 1000},
        {"compare without limit", compare(-1, "x", ">", "10"), "x", none, -1, -1},
        {"in range reaches", inRange(500, "x", "y", "0.5"), "x", 9.5, 1, 300},
        {"check reaches", check(2000, "x", "4"), "x", 4, 1, 300},
        {"check other variable", check(500, "x", "4"), "y", 4, 0, 500},
        {"wait 250", waitVariable("w"), "", none, 1, 250},
        {"wait set to 0", set("w", "700") + waitVariable("w"), "w", 0, 1, 300},
        {"wait keeps its length", set("w", "700") + waitVariable("w"), "w", 5000, 1, 700},
        {"wait below 1 ms", set("w", "0.5") + waitVariable("w"), "", none, 1, 10},
    };
    for (const Wait& c : cases) {
        SCOPED_TRACE(c.name);
        client.successes = 0;
        client.failures = 0;
        // Common start values for all cases. A case that needs another w sets it again in its own
        // command, which runs after these.
        ASSERT_TRUE(start(set("x", "0") + set("y", "10") + set("w", "250") + c.command));
        int32_t endedAt = -1;
        for (int32_t ms = 0; ms < 1000; ms += 10) {
            if (ms == 300 && !std::isnan(c.value)) setFromOutside(c.variable, c.value);
            // Looked at after the outside change and before the next tick, so an end caused by the
            // change at 300 ms is noted as 300 and not as 310. Only the first sighting counts.
            if (endedAt < 0 && outcome() >= 0) endedAt = nowMs;
            advanceMs(10);
        }
        // The last tick of the loop brings nowMs to 1000, so an end at exactly 1000 ms is seen
        // only here.
        if (endedAt < 0 && outcome() >= 0) endedAt = nowMs;
        EXPECT_EQ(c.outcome, outcome());
        EXPECT_EQ(c.endsAtMs, endedAt);
        threads.runOn(thread, [this] { executer->terminate(); });
        threads.drain();
        executer = nullptr;
    }
}

// Only loading is tested. The number of pairs must match the Size given before them: a negative
// size, a size far beyond the pairs present, a missing last Value and a missing Size all make the
// load fail.
TEST_F(VariableCommands, ValueMappingsReadOnlyTheEntriesPresent) {
    const struct {
        const char* table;
        bool loads;
    } cases[] = {
        {"<Size>2</Size><Key>1</Key><Value>10</Value><Key>2</Key><Value>20</Value>", true},
        {"<Size>-1</Size>", false},
        {"<Size>2147483647</Size><Key>1</Key><Value>10</Value>", false},
        {"<Size>2</Size><Key>1</Key><Value>10</Value><Key>2</Key>", false},
        {"<Key>1</Key><Value>10</Value>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // Done without start(), because the script is not to be run and some of the loads must
        // fail. Even an executer that loaded nothing is terminated.
        threads.runOn(thread, [this] { executer = new CCmdExecuter(nullptr); });
        EXPECT_EQ(c.loads, executer->loadString(wrap(mapping("m", c.table))));
        threads.runOn(thread, [this] { executer->terminate(); });
        threads.drain();
        executer = nullptr;
    }
}

TEST_F(VariableCommands, ElapsedTimeFreeMemoryAndSentValues) {
    OSSI::IOSServiceMGR::deleteInstance();
    // The table is global to the process, so the fake stays in force until the end of this test,
    // where the real one is put back.
    OSSI::IOSServiceMGR::setInstance(new FakeService());
    gNowUs = 1000000;

    struct Receiver : MSGI::CMsgValue::CMsgValueReceiver {
        void onMsgValue(const MSGI::CMsgValue& message) override {
            seen.push_back(message.getName() + "=" + std::to_string(message.getValue()));
        }
        std::vector<std::string> seen;
    };
    Receiver* receiver = nullptr;
    // Created on the script thread and later deleted there as well. Constructing it is all that
    // the test does to receive the message.
    threads.runOn(thread, [&] { receiver = new Receiver(); });
    // The same free memory is measured in two block sizes: 10245 / 1024 gives 10 whole blocks, and
    // with a block size of 1 the result is the exact byte count. The wait holds the script back so
    // that the clock can be moved before CCmdTimeToVariable reads it.
    ASSERT_TRUE(start(el("CCmdGetFreeMemSize", tag("BlockSize", "1024") + tag("Result", "blocks")) +
                      el("CCmdGetFreeMemSize", tag("BlockSize", "1") + tag("Result", "bytes")) +
                      el("CCmdWait", tag("TimeoutMs", "100")) + el("CCmdTimeToVariable", tag("Name", "t")) +
                      el("CCmdSendVariable", tag("Name", "t"))));
    // 1500999 us after the start are 1500.999 ms; the variable gets the whole milliseconds, 1500.
    gNowUs = 1000000 + 1500999;
    advanceMs(100);
    EXPECT_EQ(1, outcome());
    EXPECT_EQ((std::map<std::string, double>{{"blocks", 10}, {"bytes", 10 * 1024 + 5}, {"t", 1500}}), variables());
    EXPECT_EQ(std::vector<std::string>{"t=1500.000000"}, receiver->seen);

    // Longer than the 32-bit range of milliseconds: held there.
    threads.runOn(thread, [this] { executer->terminate(); });
    threads.drain();
    client.successes = 0;
    gNowUs = 0;
    ASSERT_TRUE(start(el("CCmdWait", tag("TimeoutMs", "10")) + el("CCmdTimeToVariable", tag("Name", "t"))));
    // Computed in 64 bits, since the product is far beyond 32. The 3000000000 ms that have passed
    // exceed the largest int32_t, so 2147483647 is expected.
    gNowUs = int64_t{3000000000} * 1000;
    advanceMs(10);
    EXPECT_EQ((std::map<std::string, double>{{"t", 2147483647}}), variables());

    // Done while the fake table is still in place and on the thread that created the receiver.
    threads.runOn(thread, [&] { delete receiver; });
    OSSI::IOSServiceMGR::deleteInstance();
    OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
}

}  // namespace vartest

}  // namespace cmdi_tests
