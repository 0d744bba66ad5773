/*
 * Tests a single command's life and the session and composite around it: start, execution on the
 * session's thread, end, and the report on the callback's thread. Execution and report are
 * separate queued steps, so the tests call start, let the threads run with drain or runOn, and
 * then read atomic counters. Time-outs are counted in 10 ms ticks that the tests give by hand. The
 * fixture's commands point to its session, which therefore has to outlive them. The later tests
 * cover trace text, memory taken before the first start, first use from several threads and
 * preconditions that end the process.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "cmdi/ccmdcomposite.h"
#include "cmdi/ccmdsession.h"
#include "cmditestsupport.h"
#include "framework/omthread.h"
#include "ossi/globalallocation.h"
#include "tcsi/ctracesource.h"

namespace cmdi_tests {

using namespace CMDI;
using cmditest::Callback;
using cmditest::CCmdTest;

namespace {

// Gives each test a fresh session on a "Session" thread and a separate "Callback" thread, so a
// report delivered on the wrong one shows in the recorded thread id.
class Commands : public testing::Test {
protected:
    void SetUp() override {
        // Several threads are running when the death tests fork. In this style the child process
        // runs the test binary anew up to the death statement and does not continue from a copy of
        // a threaded process.
        testing::FLAGS_gtest_death_test_style = "threadsafe";
        sessionThread = threads.thread("Session");
        callbackThread = threads.thread("Callback");
        session = std::make_unique<CCmdSession>(sessionThread, nullptr);
        session->setTraceSource(&source);
    }
    void TearDown() override {
        // Reports still queued are delivered before the commands go, and the commands go before
        // the session they were attached to.
        threads.drain();
        commands.clear();
        session.reset();
    }

    // Returns a command that is attached but not started. The reference stays valid when more are
    // made, because the vector moves its unique_ptrs and not the commands. The fixture keeps
    // ownership until TearDown.
    CCmdTest& make(int32_t mode, int32_t timeoutMs = 0) {
        commands.push_back(std::make_unique<CCmdTest>());
        CCmdTest& command = *commands.back();
        command.mode = mode;
        command.timeoutMs = timeoutMs;
        command.init(session.get());
        return command;
    }

    uint32_t osId(OMThread* thread) { return thread->getOsThreadId(); }

    // Declared first and so destroyed last: the session and the commands use its threads.
    cmditest::Threads threads;
    OMThread* sessionThread = nullptr;
    OMThread* callbackThread = nullptr;
    // Declared before the session, which is given its address, so that it outlives the session.
    TCSI::CTraceSource source{"cmditest session", TCSI::TL_INFO};
    std::unique_ptr<CCmdSession> session;
    std::vector<std::unique_ptr<CCmdTest>> commands;
};

}  // namespace

TEST_F(Commands, CompletionComesLaterOnTheCallbacksThread) {
    // Main thread callback: its queue runs only when the test drains it.
    Callback onMain(nullptr);
    CCmdTest& immediate = make(0);
    immediate.start(&onMain);
    // The empty function queues behind the execution on the session's thread, so when runOn
    // returns the command has executed. A drain would also deliver the report, and the next check
    // needs it still waiting.
    threads.runOn(sessionThread, [] {});  // the execution has run
    EXPECT_EQ(1, immediate.executions.load());
    EXPECT_EQ(osId(sessionThread), immediate.executeOsThread.load());
    EXPECT_EQ(0, onMain.successes.load()) << "reported before the callback's thread took it";
    threads.drain();
    EXPECT_EQ(1, onMain.successes.load());
    // A callback with a null thread is served on the thread that drains, which is the test's own.
    EXPECT_EQ(cmditest::currentThreadId(), onMain.lastOsThread.load());
    EXPECT_FALSE(immediate.isRunning());

    Callback onWorker(callbackThread);
    CCmdTest& failing = make(1);
    failing.start(&onWorker);
    threads.drain();
    EXPECT_EQ(1, onWorker.failures.load());
    EXPECT_EQ(0, onWorker.successes.load());
    EXPECT_EQ(osId(callbackThread), onWorker.lastOsThread.load());

    // Started again: the runner is reused and the end is reported again.
    failing.mode = 0;
    failing.start(&onWorker);
    threads.drain();
    EXPECT_EQ(1, onWorker.successes.load());
    EXPECT_EQ(2, failing.executions.load());
    // Each start raised the depth and each end lowered it again, failure included.
    EXPECT_EQ(0, session->getRunningDepth());
}

TEST_F(Commands, EndWithoutCallbackOrAfterCancelReportsNothing) {
    Callback callback(callbackThread);
    CCmdTest& neverStarted = make(0);
    {
        testsupport::TraceCapture trace;
        // Ending a command that was not started is still traced, but there is no callback to tell.
        neverStarted.fail();
        EXPECT_TRUE(trace.contains("failed:     CCmdTest")) << trace.text();
    }

    // Mode 3 neither ends nor arms a time-out, so the command stays current until it is cancelled.
    CCmdTest& running = make(3);
    running.start(&callback);
    threads.drain();
    EXPECT_TRUE(running.isRunning());
    EXPECT_EQ(running.getSession()->getCurrentCommand(), &running);
    running.cancel();
    EXPECT_FALSE(running.isRunning());
    EXPECT_EQ(1, running.cancels.load());
    EXPECT_EQ(nullptr, session->getCurrentCommand());
    EXPECT_EQ(1, session->getRunningDepth()) << "cancel leaves the depth raised";
    // A late end of the cancelled start reports nothing; nor does a second end.
    running.succeed();
    running.succeed();
    threads.drain();
    EXPECT_EQ(0, callback.successes.load() + callback.failures.load());
}

TEST_F(Commands, TimeOutsComeFromTheManualTick) {
    Callback callback(callbackThread);
    // 30 ms are three ticks: nothing after two, the expiry on the third.
    CCmdTest& waiting = make(2, 30);
    waiting.start(&callback);
    threads.drain();
    threads.advance(2);
    EXPECT_EQ(0, waiting.timeouts.load());
    threads.advance(1);
    EXPECT_EQ(1, waiting.timeouts.load());
    EXPECT_EQ(1, callback.successes.load());

    // A second time-out while one is armed is ignored.
    CCmdTest& twice = make(4, 30);
    twice.start(&callback);
    threads.drain();
    threads.advance(1);
    EXPECT_EQ(0, twice.timeouts.load()) << "the 10 ms time-out was armed";
    threads.advance(2);
    EXPECT_EQ(1, twice.timeouts.load());
    threads.advance(5);
    EXPECT_EQ(1, twice.timeouts.load());

    // Expiry after the end does not call onTimeout; the next start may arm again.
    CCmdTest& ended = make(5, 20);
    ended.start(&callback);
    threads.advance(4);
    EXPECT_EQ(0, ended.timeouts.load());
    // The same object is started again with its 20 ms time-out, now in mode 2, so the expiry after
    // two ticks has to arrive.
    ended.mode = 2;
    ended.start(&callback);
    threads.drain();
    threads.advance(2);
    EXPECT_EQ(1, ended.timeouts.load());

    // Values below 1 ms become one tick, with a warning; the process goes on.
    CCmdTest& zero = make(2, 0);
    {
        testsupport::TraceCapture trace;
        zero.start(&callback);
        threads.drain();
        EXPECT_TRUE(trace.contains("CCmdTest: time-out of 0 ms taken as 1 ms")) << trace.text();
    }
    threads.advance(1);
    EXPECT_EQ(1, zero.timeouts.load());
    // One success each from waiting, twice and zero, and two from ended, which was started twice.
    EXPECT_EQ(5, callback.successes.load());

    // Longer than one timer can count (65535 ticks): taken in parts, to the tick.
    CCmdTest& longWait = make(2, 700000);
    longWait.start(&callback);
    threads.drain();
    // No drain between these ticks: nothing is due before the first part ends, and 65534 drains
    // would be slow.
    threads.tickOnly(65534);
    threads.drain();
    EXPECT_EQ(0, longWait.timeouts.load());
    threads.advance(1);  // the first part ends; the rest is armed
    threads.tickOnly(4464);
    threads.drain();
    EXPECT_EQ(0, longWait.timeouts.load());
    threads.advance(1);
    EXPECT_EQ(1, longWait.timeouts.load());
}

TEST_F(Commands, TraceLinesAreIndentedByTheRunningDepth) {
    // Three levels, root, inner and leaf, run at depths 0, 1 and 2. Each level adds three blanks,
    // so the leaf's lines begin with six. The composites take over the commands added to them, and
    // nothing here deletes inner or leaf.
    auto root = std::make_unique<CCmdComposite>();
    auto* inner = new CCmdComposite();
    auto* leaf = new CCmdTest();
    leaf->text = "x";
    inner->addCommand(leaf);
    root->addCommand(inner);
    root->init(session.get());
    Callback callback(callbackThread);
    testsupport::TraceCapture trace;
    root->start(&callback);
    threads.drain();
    EXPECT_EQ(1, callback.successes.load());
    const std::string& text = trace.text();
    const std::string leafText = "CCmdTest  Mode=0   TimeoutMs=0   Value=0   Count=0   Flag=0   Text=\"x\"";
    for (const std::string& line : std::vector<std::string>{
             "executing:  CCmdComposite", "   executing:  CCmdComposite", "      executing:  " + leafText,
             "      successful: " + leafText, "   successful: CCmdComposite"})
        EXPECT_NE(std::string::npos, text.find(line)) << line << "\n" << text;
    EXPECT_EQ(0, session->getRunningDepth());
    root->cancel();
}

TEST_F(Commands, CommandTextFollowsTheTextWriter) {
    CCmdTest& command = make(2, 1000);
    command.value = -5;
    command.count = 7;
    command.flag = true;
    command.text = "a\"b_c";
    // The text lists the attributes in the order in which describeAttributes adds them and puts a
    // backslash before a quote inside a string.
    EXPECT_EQ("CCmdTest  Mode=2   TimeoutMs=1000   Value=-5   Count=7   Flag=1   Text=\"a\\\"b_c\"",
              command.describe(true));
    EXPECT_EQ("not running", session->describeCurrentCommand());
    // Set by hand, without a start, so that only the wording is tested. Unlike describe,
    // describeCurrentCommand turns the underscore into a blank: b_c becomes b c.
    session->setCurrentCommand(&command);
    EXPECT_EQ("CCmdTest  Mode=2   TimeoutMs=1000   Value=-5   Count=7   Flag=1   Text=\"a\\\"b c\"",
              session->describeCurrentCommand());
    session->forgetCommand(nullptr);
    EXPECT_EQ(&command, session->getCurrentCommand()) << "only the current command is forgotten";
    session->forgetCommand(&command);
    EXPECT_EQ("not running", session->describeCurrentCommand());
}

TEST_F(Commands, CompositeRunsInOrderAndStopsAtTheFirstFailure) {
    // One child is made per mode, 0 to succeed and 1 to fail, and its text is its index. For {0,
    // 1, 0} the journal must be "0", "1": the third child is not executed. An empty composite
    // succeeds.
    struct Case {
        std::vector<int32_t> modes;
        int successes;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {{}, 1, {}},
        {{0, 0, 0}, 1, {"0", "1", "2"}},
        {{0, 1, 0}, 0, {"0", "1"}},
    };
    for (const Case& c : cases) {
        CCmdTest::journal().clear();
        auto root = std::make_unique<CCmdComposite>();
        for (size_t i = 0; i < c.modes.size(); ++i) {
            auto* child = new CCmdTest();
            child->mode = c.modes[i];
            child->text = std::to_string(i);
            root->addCommand(child);
        }
        root->init(session.get());
        Callback callback(callbackThread);
        root->start(&callback);
        threads.drain();
        EXPECT_EQ(c.successes, callback.successes.load());
        // Together with the line above this demands exactly one report per run, either a success
        // or a failure.
        EXPECT_EQ(1 - c.successes, callback.failures.load());
        EXPECT_EQ(c.journal, CCmdTest::journal());
        root->cancel();
        threads.drain();
    }
}

// A long script whose commands are mostly never reached (watchers waiting for their message):
// made and attached, a command takes its own bytes only; its runner and a container's
// notifier come with the first start and the first completion.
TEST_F(Commands, AttachedCommandsTakeNoRunnerOrNotifierUntilTheyRun) {
    constexpr uint32_t kCommands = 64;
    // The counter is unsigned, so the differences below stay right even if the total wraps around.
    uint32_t before = OSSI::getAllocatedTotal();
    auto root = std::make_unique<CCmdComposite>();
    EXPECT_LE(OSSI::getAllocatedTotal() - before, sizeof(CCmdComposite) + 32) << "a composite made";
    std::vector<CCmdTest*> children;
    for (uint32_t i = 0; i < kCommands; ++i) {
        children.push_back(new CCmdTest());
        root->addCommand(children.back());
    }
    // Measured anew after the children were made, so the next difference holds what init takes, at
    // most 64 * 16 = 1024 bytes. It is not reset before the run, so the last difference covers
    // both.
    before = OSSI::getAllocatedTotal();
    root->init(session.get());
    const uint32_t attached = OSSI::getAllocatedTotal() - before;
    EXPECT_LE(attached, kCommands * 16) << "bytes taken by attaching " << kCommands << " commands";

    Callback callback(callbackThread);
    root->start(&callback);
    threads.drain();
    EXPECT_EQ(1, callback.successes.load());
    for (CCmdTest* child : children) EXPECT_EQ(1, child->executions.load());
    const uint32_t ran = OSSI::getAllocatedTotal() - before;
    // The lower bound of 64 * 256 = 16384 bytes guards the test itself. If the counter did not see
    // runners, the small bound above would hold without proving anything.
    EXPECT_GE(ran, kCommands * 256) << "each command that ran keeps its runner (the measure sees them)";
}

TEST_F(Commands, RunnerAndNotifierAreMadeAtTheirFirstUseFromAnyThread) {
    // Attached and never started: a cancel, a time-out's cancel and the end of the test
    // (which deletes it) need no runner.
    CCmdTest& idle = make(2, 20);
    // No time-out is armed and no start has happened, so both calls must manage without a runner.
    idle.cancelTimeout();
    idle.cancel();
    EXPECT_EQ(1, idle.cancels.load());
    EXPECT_FALSE(idle.isRunning());

    // First started on another thread: it still executes, and times out, on the session's.
    Callback callback(callbackThread);
    CCmdTest& waiting = make(2, 20);
    // The start is called on the callback's thread, which makes the runner there; the ids checked
    // below show that it still belongs to the session's thread.
    threads.runOn(callbackThread, [&] { waiting.start(&callback); });
    threads.drain();
    EXPECT_EQ(osId(sessionThread), waiting.executeOsThread.load());
    threads.advance(2);
    EXPECT_EQ(1, waiting.timeouts.load());
    EXPECT_EQ(1, callback.successes.load());
    EXPECT_EQ(osId(callbackThread), callback.lastOsThread.load());

    // The first completions of a callback, from two threads at once, make one notifier
    // between them and both arrive.
    for (int round = 0; round < 50; ++round) {
        // A new callback in each round, because the race exists only at a callback's first
        // completion. Fifty rounds give it a chance to show.
        Callback twice(sessionThread);
        std::atomic<int> ready{0};
        auto complete = [&] {
            ready.fetch_add(1);
            // Each thread spins until both have arrived, so that the two notifySuccessful calls
            // fall as close together as possible.
            while (ready.load() < 2) {
            }
            twice.notifySuccessful();
        };
        std::thread first(complete);
        std::thread second(complete);
        first.join();
        second.join();
        threads.drain();
        ASSERT_EQ(2, twice.successes.load()) << "round " << round;
        EXPECT_EQ(osId(sessionThread), twice.lastOsThread.load());
    }
}

TEST_F(Commands, BrokenPreconditionsAreFatal) {
    // No init, so it has no session. Each death statement runs in a child process and leaves this
    // object as it was, so the same command serves the checks that follow.
    CCmdTest command;
    EXPECT_DEATH(command.init(nullptr), "");
    // Started, or timed, without a session.
    EXPECT_DEATH(command.start(nullptr), "");
    EXPECT_DEATH(command.waitFor(10), "");
    CCmdComposite composite;
    auto* child = new CCmdTest();
    composite.addCommand(child);
    // The child already belongs to the composite, and adding it twice would give it two places in
    // one list.
    EXPECT_DEATH(composite.addCommand(child), "");
    EXPECT_DEATH(composite.addCommand(nullptr), "");
    EXPECT_DEATH(CCmdSession(nullptr, nullptr), "");
}

}  // namespace cmdi_tests
