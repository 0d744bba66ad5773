// The control-flow commands run in scripts by an executer, time from the
// manual tick: sequences, pairs, loops, branches, waits, locks, functions and
// included files.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "cmdi/ccmdcomposite.h"
#include "cmdi/ccmdexecuter.h"
#include "cmdi/ccmdsession.h"
#include "cmdi/cfunctionregistry.h"
#include "cmdi/icmd.h"
#include "cmdi/icmdfactory.h"
#include "cmditestsupport.h"
#include "seri/csimpleoptionalattribute.h"
#include "seri/ctextfileoutput.h"
#include "seri/isercontext.h"

namespace cmdi_tests {

using namespace CMDI;

namespace {

// The test's own clock. advanceMs raises it beside the manual tick, and steps and clients stamp
// their notes with it.
std::atomic<int32_t> gNowMs{0};
// Guards gSteps, since scripts on different threads append to it.
std::mutex gStepsMutex;
std::vector<std::string> gSteps;

// "CCmdStep": each execution notes "Text@ms" and takes the next letter of
// "Plan" (cyclic): 'S' succeeds, 'F' fails, 'W' succeeds after "TimeoutMs",
// 'X' fails after it, 'H' stays running.
class CCmdStep : public ICmd {
public:
    const char* getClassName() override { return "CCmdStep"; }
    void describeAttributes(SERI::ISerContext& context) override {
        SERI::CSimpleOptionalAttribute<std::string> text("Text", &text_, std::string());
        // An omitted "Plan" means one success at once, the same as the member's initial value.
        SERI::CSimpleOptionalAttribute<std::string> plan("Plan", &plan_, std::string("S"));
        SERI::CSimpleOptionalAttribute<int32_t> timeout("TimeoutMs", &timeoutMs_, 0);
        context.addSimpleAttribute(text);
        context.addSimpleAttribute(plan);
        context.addSimpleAttribute(timeout);
    }
    void execute() override {
        {
            // The guard ends with this block, so the mutex is free again before the command
            // reports its end.
            std::lock_guard<std::mutex> guard(gStepsMutex);
            gSteps.push_back(text_ + "@" + std::to_string(gNowMs.load()));
        }
        // runs_ lives as long as the command object, so a repeat that executes the same child
        // again moves on through the plan: "FFS" fails, fails, succeeds and then starts over. The
        // test for an empty plan also keeps the modulo from dividing by 0.
        letter_ = plan_.empty() ? 'S' : plan_[runs_++ % plan_.size()];
        if (letter_ == 'S')
            succeed();
        else if (letter_ == 'F')
            fail();
        else if (letter_ == 'W' || letter_ == 'X')
            waitFor(timeoutMs_);
    }
    void onTimeout() override {
        // letter_ still holds the choice of the latest execute. Of the two letters that arm a
        // time-out, 'W' succeeds here and 'X' fails.
        if (letter_ == 'W')
            succeed();
        else
            fail();
    }

private:
    std::string text_;
    std::string plan_ = "S";
    int32_t timeoutMs_ = 0;
    size_t runs_ = 0;
    char letter_ = 'S';
};

// "CCmdSetVar": sets the session variable "Name" to "Value" and succeeds.
class CCmdSetVar : public ICmd {
public:
    const char* getClassName() override { return "CCmdSetVar"; }
    void describeAttributes(SERI::ISerContext& context) override {
        SERI::CSimpleOptionalAttribute<std::string> name("Name", &name_, std::string());
        SERI::CSimpleOptionalAttribute<double> value("Value", &value_, 0);
        context.addSimpleAttribute(name);
        context.addSimpleAttribute(value);
    }
    void execute() override {
        // The variable goes into the session's context, where a later command of the same script
        // finds it when its attribute is bound.
        getSession()->getVariableContext(true)->setVariable(name_, value_);
        succeed();
    }

private:
    std::string name_;
    double value_ = 0;
};

// <tag v="class">body</tag>
std::string el(const std::string& tag, const std::string& cls, const std::string& body = "") {
    // The body is inserted as it stands, without escaping, which lets the helpers nest each
    // other's output. Plain text passed in must not contain markup characters.
    return "<" + tag + " v=\"" + cls + "\">" + body + "</" + tag + ">";
}
std::string stepBody(const std::string& text, const std::string& plan = "S", int32_t timeoutMs = 0) {
    return "<Text>" + text + "</Text><Plan>" + plan + "</Plan><TimeoutMs>" + std::to_string(timeoutMs) + "</TimeoutMs>";
}
// A step as a list element or as the complex attribute tag.
std::string step(const std::string& text, const std::string& plan = "S", int32_t timeoutMs = 0,
                 const std::string& tag = "Element") {
    // In a command list the tag is "Element"; as a named child of a container it is the
    // attribute's name, such as "CommandTry" or "Command1".
    return el(tag, "CCmdStep", stepBody(text, plan, timeoutMs));
}
std::string composite(const std::string& elements, const std::string& tag = "Element") {
    return el(tag, "CCmdComposite", "<Commands>" + elements + "</Commands>");
}
std::string wait(int32_t ms, const std::string& tag = "Element") {
    return el(tag, "CCmdWait", "<TimeoutMs>" + std::to_string(ms) + "</TimeoutMs>");
}
std::string repeat(int32_t count, bool abortOnFailure, const std::string& child) {
    // The child is inserted unchanged, so the caller must have given it the tag "CommandRepeat".
    return el("Element", "CCmdRepeat",
              "<RepeatCount>" + std::to_string(count) + "</RepeatCount><AbortOnFailure>" +
                  (abortOnFailure ? "1" : "0") + "</AbortOnFailure>" + child);
}
std::string lock(int32_t id, int32_t timeoutMs, const std::string& nested) {
    // A time-out of 0 is left out of the text, so the command keeps its own default, which is 0 as
    // well.
    return el("Element", "CCmdLock",
              "<Id>" + std::to_string(id) + "</Id>" +
                  (timeoutMs != 0 ? "<LockTimeoutMs>" + std::to_string(timeoutMs) + "</LockTimeoutMs>" : "") + nested);
}
std::string define(const std::string& name, const std::string& body, const std::string& tag = "Element") {
    // The body needs the tag "Commands"; an empty one makes a definition without commands, which
    // the cases expect to fail.
    return el(tag, "CCmdFunctionDefine", "<FunctionName>" + name + "</FunctionName>" + body);
}
std::string call(const std::string& name, const std::string& tag = "Element") {
    return el(tag, "CCmdFunctionExecute", "<FunctionName>" + name + "</FunctionName>");
}
std::string fromFile(const std::string& name) {
    return el("Element", "CCmdFromFile", "<FileName>" + name + "</FileName>");
}
std::string setVar(const std::string& name, double value) {
    return el("Element", "CCmdSetVar", "<Name>" + name + "</Name><Value>" + std::to_string(value) + "</Value>");
}
// A step whose "TimeoutMs" is bound to the variable.
std::string boundStep(const std::string& text, const std::string& variable) {
    // The alias attribute names the variable that supplies the value; the 0 is the text that
    // stands there without it.
    return el("Element", "CCmdStep", "<Text>" + text + "</Text><TimeoutMs alias=\"" + variable + "\">0</TimeoutMs>");
}
std::string script(const std::string& elements) {
    // Here "CCmdComposite" serves as tag and class at once: the root of a script is named by its
    // class and is not a list element.
    return "<OBJECT>\r\n" + composite(elements, "CCmdComposite").substr(0) + "\r\n</OBJECT>\r\n";
}

// The end of a script as the client heard it: 1 success, 0 failure, -1 none.
class Client : public CCmdExecuter::ICmdExecuterCB {
public:
    void onFailed() override { note(0); }
    void onSuccessful() override { note(1); }
    std::atomic<int> outcome{-1};
    std::atomic<int> reports{0};
    std::atomic<int32_t> atMs{-1};

private:
    void note(int value) {
        // Outcome and time are stored before the count is raised, so a test that waits for reports
        // to change finds both already set.
        outcome = value;
        atMs = gNowMs.load();
        ++reports;
    }
};

// Runs script text on a "Scripts" thread under a clock that the test moves. A test usually calls
// start, then advanceMs, and then compares the client's outcome and time and the noted steps.
class ControlFlow : public testing::Test {
protected:
    void SetUp() override {
        // The creators must be known before a script is loaded, as loading makes the commands by
        // their class names.
        ICmdFactory::getInstance().registerCreator("CCmdStep", []() -> ICmd* { return new CCmdStep(); });
        ICmdFactory::getInstance().registerCreator("CCmdSetVar", []() -> ICmd* { return new CCmdSetVar(); });
        scripts = threads.thread("Scripts");
        gNowMs = 0;
        std::lock_guard<std::mutex> guard(gStepsMutex);
        gSteps.clear();
    }
    // Lets executers that are just ending finish while the threads and the folder still exist.
    void TearDown() override { threads.drain(); }

    // Loads and starts the script on a thread; the executer ends itself.
    void start(const std::string& text, Client& client, OMThread* thread = nullptr) {
        if (thread == nullptr) thread = scripts;
        // The executer is made and run on the thread that its script is to use. A failing
        // ASSERT_TRUE leaves only this lambda: run is then skipped, and the client's outcome stays
        // -1.
        threads.runOn(thread, [&] {
            auto* executer = new CCmdExecuter(nullptr);
            ASSERT_TRUE(executer->loadString(text)) << text;
            executer->run(&client, true);
        });
        threads.drain();
    }
    // Ticks of 10 ms, each followed by a drain.
    void advanceMs(int32_t ms) {
        // Whole ticks are counted, so a remainder below 10 ms is dropped: 25 gives two ticks.
        for (int32_t i = 0; i < ms / 10; ++i) {
            // Raised before the tick, so that what the tick sets off notes the new time: a 10 ms
            // wait started at 0 is followed by a step at 10.
            gNowMs += 10;
            threads.advance(1);
        }
    }
    std::vector<std::string> steps() {
        std::lock_guard<std::mutex> guard(gStepsMutex);
        // A copy made under the lock, so the caller can compare it while scripts may still append.
        return gSteps;
    }
    // Runs the script of the commands for 20 ms: it ends with the outcome
    // after the steps.
    void runBriefly(const std::string& commands, int outcome, const std::vector<std::string>& expected) {
        restart();
        Client client;
        // The client is a local that the executer reports to, so the script has to end within the
        // 20 ms given here. The scripts passed in contain no waits.
        start(script(commands), client);
        advanceMs(20);
        EXPECT_EQ(outcome, client.outcome.load());
        EXPECT_EQ(expected, steps());
    }
    // No steps and time 0, for the next case.
    void restart() {
        {
            std::lock_guard<std::mutex> guard(gStepsMutex);
            gSteps.clear();
        }
        gNowMs = 0;
    }

    cmditest::Threads threads;
    cmditest::WorkingFolder folder;
    OMThread* scripts = nullptr;
};

// One script and what it must lead to: the outcome, the time of the report and the steps in order.
// record is a text that the trace must contain; left out, it is empty and the trace is not
// checked.
struct Case {
    const char* name;
    std::string commands;
    int outcome;
    int32_t atMs;
    std::vector<std::string> steps;
    const char* record = "";
};

}  // namespace

// Each row runs to its report and is then watched a little longer. Steps carry their time, so a
// row shows order and timing together: in the parallel pair the fast child fails at 0, yet the
// pair ends at 500 with the slow one. A repeat without abort takes the outcome of its last run, so
// "FFS" succeeds and "SSF" fails.
TEST_F(ControlFlow, ContainersAndSmallCommandsEndAsTheirChildrenDecide) {
    // Repeat 0 has no end of its own: steps come at 0, 100, 200 and 300 until the other child
    // aborts the script at 350, which counts as failure. A wait of 0 lasts one tick, hence
    // after@10. When two children call one function at the same time, the second call fails at
    // once, but the pair still waits for the body and ends at 100. In the row with the second
    // definition, its failure sends the conditional to the call, and the step "first" shows which
    // body was kept.
    const Case cases[] = {
        {"empty composite", composite(""), 1, 0, {}},
        {"composite stops at the failing child",
         composite(step("a") + step("b", "F") + step("c")),
         0,
         0,
         {"a@0", "b@0"}},
        {"parallel without children", el("Element", "CCmdParallel"), 1, 0, {}},
        {"parallel waits for the slower child before failing",
         el("Element", "CCmdParallel", step("fast", "F", 0, "Command1") + step("slow", "W", 500, "Command2")),
         0,
         500,
         {"fast@0", "slow@0"}},
        {"parallel of two successes",
         el("Element", "CCmdParallel", step("a", "W", 100, "Command1") + step("b", "W", 200, "Command2")),
         1,
         200,
         {"a@0", "b@0"}},
        {"repeat: failures before a last success",
         repeat(3, false, step("r", "FFS", 0, "CommandRepeat")),
         1,
         0,
         {"r@0", "r@0", "r@0"}},
        {"repeat: the last run fails",
         repeat(3, false, step("r", "SSF", 0, "CommandRepeat")),
         0,
         0,
         {"r@0", "r@0", "r@0"}},
        {"repeat: abort on the first failure", repeat(3, true, step("r", "F", 0, "CommandRepeat")), 0, 0, {"r@0"}},
        {"a variable bound inside a repeat must exist when the repeat starts",
         repeat(1, true, composite(setVar("v", 1) + boundStep("bound", "v"), "CommandRepeat")),
         0,
         0,
         {},
         "CCmdRepeat: Variable: v for Attribute: TimeoutMs not found"},
        {"the root composite leaves the binding to the command",
         setVar("v", 1) + boundStep("bound", "v"),
         1,
         0,
         {"bound@0"}},
        {"repeat once", repeat(1, false, step("r", "S", 0, "CommandRepeat")), 1, 0, {"r@0"}},
        {"repeat without a child", repeat(3, true, ""), 1, 0, {}},
        {"repeat 0 runs until the script ends",
         el("Element", "CCmdParallel",
            el("Command1", "CCmdRepeat",
               "<RepeatCount>0</RepeatCount><AbortOnFailure>1</AbortOnFailure>" +
                   step("r", "W", 100, "CommandRepeat")) +
                el("Command2", "CCmdComposite",
                   "<Commands>" + wait(350) + el("Element", "CCmdAbortSession") + "</Commands>")),
         0,
         350,
         {"r@0", "r@100", "r@200", "r@300"}},
        {"abort inside a repeat ends the script",
         repeat(5, false, composite(step("a") + el("Element", "CCmdAbortSession") + step("b"), "CommandRepeat")) +
             step("after"),
         0,
         0,
         {"a@0"}},
        {"conditional: failed check without branch",
         el("Element", "CCmdConditional", step("check", "F", 0, "CommandCheck")),
         1,
         0,
         {"check@0"}},
        {"conditional: failing success branch",
         el("Element", "CCmdConditional",
            step("check", "S", 0, "CommandCheck") + step("yes", "F", 0, "CommandSuccessful") +
                step("no", "S", 0, "CommandFailed")),
         0,
         0,
         {"check@0", "yes@0"}},
        {"conditional: the failed branch runs",
         el("Element", "CCmdConditional",
            step("check", "F", 0, "CommandCheck") + step("yes", "S", 0, "CommandSuccessful") +
                step("no", "S", 0, "CommandFailed")),
         1,
         0,
         {"check@0", "no@0"}},
        {"try fails, catch succeeds",
         el("Element", "CCmdTryCatch", step("try", "F", 0, "CommandTry") + step("catch", "S", 0, "CommandCatch")),
         1,
         0,
         {"try@0", "catch@0"}},
        {"try fails without catch", el("Element", "CCmdTryCatch", step("try", "F", 0, "CommandTry")), 1, 0, {"try@0"}},
        {"catch fails",
         el("Element", "CCmdTryCatch", step("try", "F", 0, "CommandTry") + step("catch", "F", 0, "CommandCatch")),
         0,
         0,
         {"try@0", "catch@0"}},
        {"try succeeds, no catch run",
         el("Element", "CCmdTryCatch", step("try", "S", 0, "CommandTry") + step("catch", "S", 0, "CommandCatch")),
         1,
         0,
         {"try@0"}},
        {"wait", wait(1000) + step("after"), 1, 1000, {"after@1000"}},
        {"wait below 1 ms waits one", wait(0) + step("after"), 1, 10, {"after@10"}},
        {"fail", step("a") + el("Element", "CCmdFail") + step("b"), 0, 0, {"a@0"}},
        {"nothing", el("Element", "CCmdXXXYYY", "<MyArgument>7</MyArgument>") + step("a"), 1, 0, {"a@0"}},
        {"lock without nested commands", lock(1, 0, ""), 0, 0, {}, "CCmdLock: No NestedCommands!"},
        {"definition without commands", define("f", ""), 0, 0, {}, "CCmdFunctionDefine: No Commands!"},
        {"call before the definition", call("f") + define("f", step("body", "S", 0, "Commands")), 1, 0, {"body@0"}},
        {"second definition fails and the first stays",
         define("f", step("first", "S", 0, "Commands")) +
             el("Element", "CCmdConditional",
                define("f", step("second", "S", 0, "Commands"), "CommandCheck") + call("f", "CommandFailed")),
         1,
         0,
         {"first@0"}},
        {"undefined function", call("g"), 0, 0, {}, "CCmdFunctionExecute: No Function!"},
        {"recursive call",
         define("f", composite(step("in") + call("f"), "Commands")) + call("f"),
         0,
         0,
         {"in@0"},
         "CCmdFunctionExecute: Function is running: f"},
        {"both children of a pair call one function",
         define("f", step("body", "W", 100, "Commands")) +
             el("Element", "CCmdParallel", call("f", "Command1") + call("f", "Command2")),
         0,
         100,
         {"body@0"},
         "CCmdFunctionExecute: Function is running: f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears steps and clock before the script starts, because start already runs whatever
        // needs no time and notes it at 0.
        restart();
        testsupport::TraceCapture trace;
        Client client;
        start(script(c.commands), client);
        // Stops at the first report. 1100 ms are enough for the longest row, whose wait takes 1000
        // ms.
        for (int32_t ms = 0; ms < 1100 && client.reports.load() == 0; ms += 10) advanceMs(10);
        // Another 200 ms bring out a second report or a late step; the count of exactly 1 and the
        // list of steps below would then differ.
        advanceMs(200);
        const std::string text = trace.text();
        EXPECT_EQ(c.outcome, client.outcome.load());
        EXPECT_EQ(1, client.reports.load());
        EXPECT_EQ(c.atMs, client.atMs.load());
        EXPECT_EQ(c.steps, steps());
        if (*c.record != '\0') {
            EXPECT_NE(std::string::npos, text.find(c.record)) << text;
        }
    }
}

TEST_F(ControlFlow, FunctionsBelongToTheirSessionUntilTheScriptEnds) {
    Client client;
    // The wait keeps the script and its session alive while the checks below look at the function
    // table.
    start(script(define("f", step("body", "S", 0, "Commands")) + call("f") + wait(100)), client);
    // The session ids of this process: the script's is the last one handed out.
    CCmdSession probe(scripts, nullptr);
    const int32_t id = probe.getSessionId() - 1;
    EXPECT_TRUE(CFunctionRegistry::hasTable(id));
    // The probe's id is one above the script's, and its session has defined nothing.
    EXPECT_EQ(nullptr, CFunctionRegistry::findBody(probe.getSessionId(), "f")) << "another session sees nothing";
    advanceMs(100);
    EXPECT_EQ(1, client.outcome.load());
    EXPECT_FALSE(CFunctionRegistry::hasTable(id)) << "the script's end removes the table";
}

// A listener script outlives its subsystem at the end of a run: a time-out armed before the
// subsystem left its thread still ends, and a wait first reached afterwards, which made its timer
// receiver on a thread the thread manager no longer knows and ended the program, waits on until
// the script is ended.
TEST_F(ControlFlow, AWaitFirstReachedOnAThreadItsOwnerHasLeftWaitsOnUntilItsScriptEnds) {
    OMThread* leaving = threads.thread("Leaving");
    CCmdExecuter* executer = nullptr;
    Client client;
    threads.runOn(leaving, [&] {
        // Run with false, so this executer does not end itself. The test keeps the pointer and
        // ends it with terminate.
        executer = new CCmdExecuter(nullptr);
        // "armed" has its 50 ms running when the owner leaves after 20. The wait of 10 ms comes
        // behind it and is therefore first reached when the owner has gone.
        ASSERT_TRUE(executer->loadString(script(step("armed", "W", 50) + wait(10) + step("after"))));
        executer->run(&client, false);
    });
    threads.drain();
    advanceMs(20);
    threads.leave(leaving);
    // Far more than the 30 ms left of "armed" and the 10 ms of the wait, so a wait that ended
    // would have let "after" run by now.
    advanceMs(200);
    EXPECT_EQ(std::vector<std::string>{"armed@0"}, steps());
    // -1 means that no end was reported: the script is still waiting, neither failed nor finished.
    EXPECT_EQ(-1, client.outcome.load());
    executer->terminate();
    threads.drain();
    advanceMs(20);
    EXPECT_EQ(std::vector<std::string>{"armed@0"}, steps());
    // Ending the script by terminate gives the client no report, neither success nor failure.
    EXPECT_EQ(0, client.reports.load());
}

TEST_F(ControlFlow, LocksServeOneIdInTurnAndLeaveOtherIdsAlone) {
    OMThread* other = threads.thread("Other");
    OMThread* third = threads.thread("Third");
    {
        // Same id: the second nested command starts when the first lock ended.
        Client first, second;
        // Each script runs on its own thread, so the order seen below comes from the lock and not
        // from sharing a thread.
        start(script(lock(5, 0, step("one", "W", 1000, "NestedCommands"))), first, scripts);
        start(script(lock(5, 0, step("two", "W", 1000, "NestedCommands"))), second, other);
        // The first holds the lock from 0 to 1000 and the second from 1000 to 2000, so both have
        // ended after exactly 2000 ms.
        advanceMs(2000);
        EXPECT_EQ(1, first.outcome.load());
        EXPECT_EQ(1000, first.atMs.load());
        EXPECT_EQ(1, second.outcome.load());
        EXPECT_EQ(2000, second.atMs.load());
        EXPECT_EQ((std::vector<std::string>{"one@0", "two@1000"}), steps());
    }
    {
        // A waiter's time-out takes it out of the queue; the holder is not disturbed.
        gSteps.clear();
        gNowMs = 0;
        Client holder, impatient, patient;
        start(script(lock(5, 0, step("hold", "W", 500, "NestedCommands"))), holder, scripts);
        // Gives up at 200 while the holder keeps the lock until 500, so its lock command fails and
        // "never" does not appear in the steps.
        start(script(lock(5, 200, step("never", "S", 0, "NestedCommands"))), impatient, other);
        // Queued behind the impatient one, it must move up when that leaves: it starts at 500 and
        // ends at 600.
        start(script(lock(5, 0, step("next", "W", 100, "NestedCommands"))), patient, third);
        advanceMs(1000);
        EXPECT_EQ(0, impatient.outcome.load());
        EXPECT_EQ(200, impatient.atMs.load());
        EXPECT_EQ(1, holder.outcome.load());
        EXPECT_EQ(500, holder.atMs.load());
        EXPECT_EQ(1, patient.outcome.load());
        EXPECT_EQ(600, patient.atMs.load());
        EXPECT_EQ((std::vector<std::string>{"hold@0", "next@500"}), steps());
    }
    {
        // Different ids do not wait for each other; a lock is taken again in a loop.
        gSteps.clear();
        gNowMs = 0;
        Client a, b;
        // Two rounds of 100 ms, each taking lock 6 again, end at 200. This works only if the first
        // round has released the lock.
        start(script(repeat(2, true,
                            el("CommandRepeat", "CCmdLock", "<Id>6</Id>" + step("a", "W", 100, "NestedCommands")))),
              a, scripts);
        // -6 is an id of its own, different from 6, so this script runs beside the other and ends
        // at 100.
        start(script(lock(-6, 0, step("b", "W", 100, "NestedCommands"))), b, other);
        advanceMs(300);
        EXPECT_EQ(1, a.outcome.load());
        EXPECT_EQ(200, a.atMs.load());
        EXPECT_EQ(1, b.outcome.load());
        EXPECT_EQ(100, b.atMs.load());
        EXPECT_EQ((std::vector<std::string>{"a@0", "b@0", "a@100"}), steps());
    }
}

TEST_F(ControlFlow, IncludedFilesAreReadOnceAndNeverIncludeThemselves) {
    folder.shell("mkdir -p inc/sub");
    folder.write("top.xml", script(step("top")));
    // Files of the same name in different folders hold different step texts, so the noted step
    // tells which file was really read.
    folder.write("a.xml", script(step("root-a")));
    folder.write("inc/a.xml", script(step("inc-a")));
    folder.write("b.xml", script(step("root-b")));
    folder.write("inc/sub/b.xml", script(step("inc-sub-b")));
    folder.write("lib.xml", script(define("g", step("g", "S", 0, "Commands"))));
    // The file is first included as "self.xml" and then names itself with "V:\". Both spellings
    // have to be recognised as one file for the inner include to be refused.
    folder.write("self.xml", script(step("self") + fromFile("V:\\self.xml")));
    // Each file includes the next, d0 to d19, and d20 ends the chain. No file occurs twice, so it
    // is the depth that stops it.
    for (int i = 0; i < 20; ++i)
        folder.write("d" + std::to_string(i) + ".xml",
                     script(step("d" + std::to_string(i)) + fromFile("d" + std::to_string(i + 1) + ".xml")));
    folder.write("d20.xml", script(step("d20")));

    std::vector<std::string> chain;
    // d0 to d15 run, 16 levels, and the include of d16 is the one refused. The steps before it
    // stay noted although the script fails.
    for (int i = 0; i < 16; ++i) chain.push_back("d" + std::to_string(i) + "@0");
    const Case cases[] = {
        {"no backslash: the working folder", fromFile("top.xml"), 1, 0, {"top@0"}},
        {"folder and backslash", fromFile("inc\\a.xml"), 1, 0, {"inc-a@0"}},
        {"split at the first backslash", fromFile("inc\\sub\\b.xml"), 1, 0, {"inc-sub-b@0"}},
        {"V:", fromFile("V:\\a.xml"), 1, 0, {"root-a@0"}},
        {"missing file", fromFile("nope.xml") + step("after"), 0, 0, {}, "Failed to load: nope.xml"},
        {"a definition in an included file serves an earlier call", call("g") + fromFile("lib.xml"), 1, 0, {"g@0"}},
        {"a file including itself", fromFile("self.xml"), 0, 0, {"self@0"}, "Failed to load: V:\\self.xml"},
        {"include depth", fromFile("d0.xml"), 0, 0, chain, "Failed to load: d16.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TraceCapture trace;
        // Includes need no ticks, so the expected steps all carry time 0.
        runBriefly(c.commands, c.outcome, c.steps);
        const std::string text = trace.text();
        if (*c.record != '\0') {
            EXPECT_NE(std::string::npos, text.find(c.record)) << text;
        }
    }
}

// Every script source is bounded by the executer's two limits, checked before
// the work: a file above the size is not read, a file whose commands would
// take the script (with what it included before) beyond the count is not
// kept. The include fails as a command, the file's own load fails with one
// Error line naming the limit, and what ran before goes on to its end.
TEST_F(ControlFlow, ScriptFilesBeyondTheLimitsAreRefusedBeforeTheWork) {
    const uint32_t limit = CCmdExecuter::kMaxScriptBytes;
    const std::string fits = script(step("fits"));
    // Blanks after the closing tag bring the file to exactly the limit; big.xml gets one more.
    // Both hold the same single step, so size alone decides.
    folder.write("fits.xml", fits + std::string(limit - fits.size(), ' '));
    folder.write("big.xml", fits + std::string(limit + 1 - fits.size(), ' '));
    // 1,500 commands, 85 KB: two fit one script, three do not.
    std::string nothing;
    // Against the limit of 4096 commands, two includes come to about 3,000 and a third to about
    // 4,500.
    for (int i = 0; i < 1500; ++i) nothing += el("Element", "CCmdXXXYYY", "<MyArgument>1</MyArgument>");
    folder.write("many.xml", script(nothing));
    // 5,000 commands in 50 KB.
    {
        // The binary form packs more commands than the count limit into a file well below the size
        // limit, so the check of the size cannot be what refuses it.
        CCmdComposite dense;
        for (int i = 0; i < 5000; ++i) dense.addCommand(ICmdFactory::getInstance().createCommand("CCmdFail"));
        SERI::CTextFileOutput output("dense.bin", 3);
        output.streamComplexType(&dense);
    }
    // Opened at the end, so tellg gives the size; it must stay far below 131072 bytes for the case
    // to test the count.
    ASSERT_LT(std::ifstream(folder.path("dense.bin"), std::ios::binary | std::ios::ate).tellg(), 60000);

    // The limits are written out as numbers in the expected texts, so a change to either one has
    // to be repeated here.
    const std::string tooLong =
        ": a script of " + std::to_string(limit + 1) + " bytes is above the limit of 131072 bytes";
    const std::string tooMany = ": a script of more than 4096 commands";
    const Case cases[] = {
        {"a file of the limit's size", fromFile("fits.xml"), 1, 0, {"fits@0"}},
        {"one byte above", step("a") + fromFile("big.xml") + step("b"), 0, 0, {"a@0"}, "Failed to load: big.xml"},
        {"two includes of 1,500 commands", fromFile("many.xml") + fromFile("many.xml") + step("a"), 1, 0, {"a@0"}},
        {"a third one",
         fromFile("many.xml") + fromFile("many.xml") + step("a") + fromFile("many.xml") + step("b"),
         0,
         0,
         {"a@0"},
         "Failed to load: many.xml"},
        {"a small binary file of 5,000 commands",
         step("a") + fromFile("dense.bin"),
         0,
         0,
         {"a@0"},
         "Failed to load: dense.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TraceCapture trace;
        runBriefly(c.commands, c.outcome, c.steps);
        if (*c.record == '\0') {
            // An accepted script must leave no error line at all, and it has no refusal to look
            // for.
            EXPECT_EQ(0, trace.count("/Error/")) << trace.text();
            continue;
        }
        // A file not read leaves no other line; one read in part, the reader's.
        const bool tooLarge = std::string(c.name).find("above") != std::string::npos;
        // The file's name and the limit must stand in one line, and that line must occur exactly
        // once.
        EXPECT_EQ(1, trace.count(std::string(c.record) + (tooLarge ? tooLong : tooMany))) << trace.text();
        if (tooLarge) {
            EXPECT_EQ(1, trace.count("/Error/")) << trace.text();
        }
    }

    // The executer's own file (the card's autorun script) and a host's text.
    const struct {
        const char* what;
        std::function<bool(CCmdExecuter&)> load;
        std::string line;
    } loads[] = {
        {"a file one byte above", [](CCmdExecuter& e) { return e.load("big.xml"); },
         "Failed to load: big.xml" + tooLong},
        {"a binary file of 5,000 commands", [](CCmdExecuter& e) { return e.load("dense.bin"); },
         "Failed to load: dense.bin" + tooMany},
        {"a text one byte above",
         [&](CCmdExecuter& e) { return e.loadString(fits + std::string(limit + 1 - fits.size(), ' ')); },
         "Failed to load in ScriptString" + tooLong},
    };
    for (const auto& l : loads) {
        SCOPED_TRACE(l.what);
        testsupport::TraceCapture trace;
        threads.runOn(scripts, [&] {
            // Made with new and not run, so terminate is what ends it after the refused load.
            auto* executer = new CCmdExecuter(nullptr);
            EXPECT_FALSE(l.load(*executer));
            // A false from the load does not tell the reason; this does.
            EXPECT_TRUE(executer->isBeyondLimits());
            executer->terminate();
        });
        threads.drain();
        EXPECT_EQ(1, trace.count(l.line)) << trace.text();
    }
    // The counterpart: a file of exactly the limit loads and must not set the mark.
    threads.runOn(scripts, [&] {
        auto* executer = new CCmdExecuter(nullptr);
        EXPECT_TRUE(executer->load("fits.xml"));
        EXPECT_FALSE(executer->isBeyondLimits());
        executer->terminate();
    });
    threads.drain();
}

// Needs neither threads nor a session: the commands are created by name and described, but not
// started. The creators come from the environment that cmditestsupport registers.
TEST(ControlFlowClasses, RegisteredWithTheirDefaultsAndTraceDetail) {
    struct Row {
        const char* name;
        bool detailed;
    };
    const Row rows[] = {{"CCmdComposite", true},      {"CCmdParallel", true},        {"CCmdRepeat", false},
                        {"CCmdConditional", false},   {"CCmdTryCatch", false},       {"CCmdWait", true},
                        {"CCmdFail", true},           {"CCmdAbortSession", true},    {"CCmdLock", true},
                        {"CCmdFunctionDefine", true}, {"CCmdFunctionExecute", true}, {"CCmdFromFile", true},
                        {"CCmdXXXYYY", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The factory hands over a new object, which the test owns and deletes.
        std::unique_ptr<ICmd> command(ICmdFactory::getInstance().createCommand(row.name));
        ASSERT_NE(nullptr, command);
        EXPECT_STREQ(row.name, command->getClassName());
        EXPECT_EQ(row.detailed, command->isTraceDetailed());
    }
    std::unique_ptr<ICmd> wait(ICmdFactory::getInstance().createCommand("CCmdWait"));
    // Nothing was read into the command, so the text shows its defaults. The blank behind the last
    // number belongs to the format and is part of the comparison.
    EXPECT_EQ("CCmdWait  TimeoutMs=1 ", wait->describe(true));
    std::unique_ptr<ICmd> nothing(ICmdFactory::getInstance().createCommand("CCmdXXXYYY"));
    EXPECT_EQ("CCmdXXXYYY  MyArgument=1 ", nothing->describe(true));
    std::unique_ptr<ICmd> lock(ICmdFactory::getInstance().createCommand("CCmdLock"));
    EXPECT_EQ("CCmdLock  Id=0   LockTimeoutMs=0 ", lock->describe(true));
}

}  // namespace cmdi_tests
