// The stepper command runner and the commands on a manual tick, with an
// executor and a trigger of the test: the run of a command, absorption into a
// waiting or a queued command, failures, the time-out, the abort, the
// commands' own rules and the composite.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "iopi/cstepperrampstrategyroot.h"
#include "iopi/cstepperrampstrategysimpleramp.h"
#include "iopi/cstepperramptraversingtimecalculator.h"
#include "mmu/cuntypedmempool.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "uhd/csteppercmdcalibrate.h"
#include "uhd/csteppercmdcomposite.h"
#include "uhd/csteppercmdmove.h"
#include "uhd/csteppercmdnomove.h"
#include "uhd/csteppercmdrunner.h"
#include "uhd/csteppercmdscript.h"
#include "uhd/isteppercmdexecutor.h"
#include "uhd/isteppercmdexecutorcb.h"
#include "uhd/isteppercmdtrigger.h"

namespace uhd_tests {

using namespace UHD;

namespace {

// A ramp of equal step times.
IOPI::CStepperRampStrategyPtr ramp(uint16_t stepUs, size_t steps) {
    // The time of such a ramp is easy to predict: ramp(500, 4) is four steps of 500 us, 2000 us
    // together. The returned pointer holds the root, and the root holds the simple ramp as its
    // child.
    auto* root = new IOPI::CStepperRampStrategyRoot();
    auto* simple = new IOPI::CStepperRampStrategySimpleRamp();
    simple->setRamp(std::vector<uint16_t>(steps, stepUs));
    root->addChild(IOPI::CStepperRampStrategyPtr(simple));
    return IOPI::CStepperRampStrategyPtr(root);
}

// Prepares at once (or fails the preparation); a motion ends when the test says so.
class Executor : public IStepperCmdExecutor {
public:
    // Answers from inside the call, so the runner gets onPrepared or onExecutionFailed before
    // prepare returns. The target is noted first and is therefore listed for failed preparations
    // too.
    void prepare(IStepperCmd* command, IStepperCmdExecutorCB* callback) override {
        prepared.push_back(command->getTargetPosition());
        if (failPrepare) {
            callback->onExecutionFailed();
        } else {
            callback->onPrepared();
        }
    }
    void execute(IStepperCmd* command, IStepperCmdExecutorCB* callback) override {
        executed.push_back(command->getTargetPosition());
        running = callback;
    }
    void finish() {
        // The callback is taken out of the member before it is called. An execute that happens
        // inside it can then store its own callback without having it wiped afterwards. A motion
        // must be running, or the pointer is null.
        IStepperCmdExecutorCB* callback = running;
        running = nullptr;
        callback->onExecuted();
    }
    void fail() {
        IStepperCmdExecutorCB* callback = running;
        running = nullptr;
        callback->onExecutionFailed();
    }
    bool failPrepare = false;
    std::vector<int32_t> prepared;
    std::vector<int32_t> executed;
    IStepperCmdExecutorCB* running = nullptr;
};

// Fires when the test says so, or at once while open.
class Trigger : public IStepperCmdTrigger {
public:
    void reset() override {
        ++resets;
        armed_ = nullptr;
    }
    void onCmdDone(IStepperCmd*) override {
        ++done;
        armed_ = nullptr;
    }
    int32_t getWindowTimeUs() override { return windowTimeUs; }
    bool isInWindow() override { return open; }
    // A closed trigger keeps the callback until fire; an open one calls it during arm and stays
    // unarmed.
    void arm(IStepperCmd*, IStepperCmdTriggerCB* callback) override {
        ++arms;
        if (open) {
            callback->onTriggered();
        } else {
            armed_ = callback;
        }
    }
    bool isArmed() const { return armed_ != nullptr; }
    // Needs an armed trigger. As in the executor, the member is cleared first, so that arming
    // again from inside the callback is kept.
    void fire() {
        IStepperCmdTriggerCB* callback = armed_;
        armed_ = nullptr;
        callback->onTriggered();
    }
    int32_t windowTimeUs = 0;
    bool open = false;
    int arms = 0;
    int resets = 0;
    int done = 0;
};

// What the runner told its handler about a command. The defaulted comparison lets a test check a
// whole sequence of reports, order included.
struct Report {
    bool done;
    int32_t target;
    int32_t tag;
    bool operator==(const Report&) const = default;
};

class Handler : public CStepperCmdRunner::IStepperCmdRunnerCB {
public:
    void onStepperCmdDone(IStepperCmd* command) override {
        reports.push_back({true, command->getTargetPosition(), command->getTag()});
    }
    void onStepperCmdFailed(IStepperCmd* command) override {
        // A failure may come without a command, which is noted as target -1. The tag is not looked
        // at for failures and is 0 in the expected reports.
        reports.push_back({false, command != nullptr ? command->getTargetPosition() : -1, 0});
    }
    std::vector<Report> reports;
};

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        thread_ = threads_.thread("FFX");
        on([&] {
            // The runner is built, used and destroyed on its thread, so its state is changed there
            // alone.
            runner_ = std::make_unique<CStepperCmdRunner>(thread_);
            runner_->setCB(&handler_);
        });
    }
    void TearDown() override {
        // Takes the runner down while the handler, executor and trigger it points to still exist.
        // A test that has already reset it is fine, as resetting an empty pointer does nothing.
        on([&] { runner_.reset(); });
    }
    // Runs the function on the runner's thread and then lets the events it caused be handled, so
    // the next line of a test sees the settled state.
    void on(testsupport::FunctionRef fn) {
        threads_.runOn(thread_, fn);
        threads_.drain();
    }
    // Without a trigger given, the fixture's own is used, so the command always waits for a
    // trigger. The ramp is empty, which makes the expected motion time 0.
    CStepperCmdMove* move(int32_t target, int32_t tag = 0, Trigger* trigger = nullptr) {
        auto* command = new CStepperCmdMove(trigger != nullptr ? trigger : &trigger_, &executor_, {}, target, axis_);
        command->setTag(tag);
        return command;
    }
    // Hands the command over to the runner, which deletes it; a test must not use the pointer
    // after the command has ended or been merged.
    void execute(IStepperCmd* command) {
        on([&] { runner_->execute(command); });
    }
    CStepperCmdRunner::EState state() const { return runner_->getState(); }

    msgitest::Threads threads_;
    OMThread* thread_ = nullptr;
    Executor executor_;
    Trigger trigger_;
    Handler handler_;
    int32_t axis_ = 0;
    std::unique_ptr<CStepperCmdRunner> runner_;
};

}  // namespace

TEST_F(RunnerTest, ACommandIsPreparedTriggeredExecutedAndReported) {
    EXPECT_EQ(runner_->getPositionObservable().getName(), "FFX-Pos");
    execute(move(40, 7));
    // The executor prepares at once but the trigger is closed, so the command stops here, armed
    // and not yet moving.
    EXPECT_EQ(state(), CStepperCmdRunner::prepared);
    EXPECT_EQ(trigger_.arms, 1);
    EXPECT_TRUE(runner_->isBusy());
    EXPECT_TRUE(executor_.executed.empty());

    trigger_.fire();
    threads_.drain();
    EXPECT_EQ(state(), CStepperCmdRunner::executing);
    EXPECT_EQ(executor_.executed, std::vector<int32_t>{40});
    EXPECT_TRUE(handler_.reports.empty());

    executor_.finish();
    threads_.drain();
    EXPECT_EQ(state(), CStepperCmdRunner::idle);
    EXPECT_EQ(handler_.reports, (std::vector<Report>{{true, 40, 7}}));
    EXPECT_EQ(trigger_.done, 1);
    // The observable takes the target position when the motion has ended.
    EXPECT_EQ(runner_->getPositionObservable().getValue(), 40);
    EXPECT_FALSE(runner_->isBusy());
    EXPECT_EQ(runner_->getCommandCount(), 0u);
}

TEST_F(RunnerTest, NewerCommandsAreMergedIntoTheOneWaitingForItsTrigger) {
    execute(move(10, 1));
    execute(move(20, 2));
    execute(move(30, 3));
    // Each merge resets the trigger, prepares again and arms again.
    EXPECT_EQ(state(), CStepperCmdRunner::prepared);
    EXPECT_EQ(executor_.prepared, (std::vector<int32_t>{10, 20, 30}));
    // Three commands arm three times, and the two merges reset twice. A trigger left armed for the
    // old target would start the wrong motion.
    EXPECT_EQ(trigger_.resets, 2);
    EXPECT_EQ(trigger_.arms, 3);
    EXPECT_EQ(runner_->getCommandCount(), 1u);

    trigger_.fire();
    threads_.drain();
    executor_.finish();
    threads_.drain();
    // One report for three requests, with the target and the tag of the newest.
    EXPECT_EQ(handler_.reports, (std::vector<Report>{{true, 30, 3}}));
}

TEST_F(RunnerTest, CommandsQueuedBehindAMotionAreMergedAtOnceAndRunAfterIt) {
    Trigger other;
    execute(move(10));
    trigger_.fire();
    threads_.drain();
    ASSERT_EQ(state(), CStepperCmdRunner::executing);

    auto* fixed = move(20, 2);
    // Keeps 20 as a command of its own; without this the 30 would be merged into it.
    fixed->setAbsorbable(false);
    execute(fixed);
    execute(move(30, 3));  // the fixed command takes nothing over
    execute(move(40, 4));  // taken over by the queued 30 and deleted at once
    // Another trigger, so it cannot join the queued 40.
    execute(move(99, 9, &other));
    // The running 10, the fixed 20, the 30 that now stands for 40, and the 99.
    EXPECT_EQ(runner_->getCommandCount(), 4u);

    // Each round ends the motion before it and fires the trigger of the next command: the
    // fixture's for 20 and 40, the other one for 99.
    for (Trigger* next : {&trigger_, &trigger_, &other}) {
        executor_.finish();
        threads_.drain();
        ASSERT_EQ(state(), CStepperCmdRunner::prepared);
        next->fire();
        threads_.drain();
    }
    executor_.finish();
    threads_.drain();
    EXPECT_EQ(handler_.reports, (std::vector<Report>{{true, 10, 0}, {true, 20, 2}, {true, 40, 4}, {true, 99, 9}}));
    EXPECT_EQ(executor_.prepared, (std::vector<int32_t>{10, 20, 40, 99}));
    EXPECT_EQ(runner_->getCommandCount(), 0u);
}

TEST_F(RunnerTest, TheTimeOutFollowsTheExpectedTime) {
    // From 10000 us on, the limit is the expected time plus 200 ms: 10 + 200 = 210 and 250 + 200 =
    // 450. Below that the estimate is not used and the limit is a fixed 3200 ms.
    const std::pair<int32_t, uint32_t> cases[] = {{0, 3200}, {9999, 3200}, {10000, 210}, {250000, 450}};
    for (const auto& [calculated, timeout] : cases) {
        EXPECT_EQ(CStepperCmdRunner::timeoutMs(calculated), timeout) << calculated;
    }
}

TEST_F(RunnerTest, AMotionThatOutlivesItsTimeOutIsTracedAndStillAwaited) {
    testsupport::TraceCapture trace;
    execute(move(10));
    trigger_.fire();
    threads_.drain();
    // The move has no ramp, so its expected time is 0 and the limit 3200 ms. A tick is 10 ms:
    // nothing may happen after 319 ticks, and the next one reaches the limit.
    threads_.advance(319);
    threads_.drain();
    EXPECT_FALSE(trace.contains("Stepper Timeout!"));
    threads_.advance(1);
    threads_.drain();
    EXPECT_EQ(trace.count("Stepper Timeout! - Stepper still Moving"), 1);
    EXPECT_EQ(trace.count("...Interrupt Pending!"), 1);
    EXPECT_EQ(trace.count("Stepper is moving since "), 1);
    EXPECT_EQ(trace.count("Try to abort stepper!"), 1);
    // The time-out only leaves traces. The command stays current, and its late end is still
    // reported as done.
    EXPECT_EQ(state(), CStepperCmdRunner::executing);
    executor_.finish();
    threads_.drain();
    EXPECT_EQ(handler_.reports.size(), 1u);
}

TEST_F(RunnerTest, AFailedCommandIsReportedAndTheNextOneStarts) {
    testsupport::TraceCapture trace;
    // Failing in its preparation (the runner is still idle).
    executor_.failPrepare = true;
    // The failure arrives while the command is being handed over. The runner must report it and be
    // idle again, ready for the next command.
    execute(move(10));
    EXPECT_EQ(state(), CStepperCmdRunner::idle);
    executor_.failPrepare = false;
    // Failing while it runs; the queued one starts after it.
    execute(move(20));
    trigger_.fire();
    threads_.drain();
    execute(move(30, 0, nullptr));
    executor_.fail();
    threads_.drain();
    EXPECT_EQ(state(), CStepperCmdRunner::prepared);
    // The queued 30 is prepared but has not ended, so just the two failures are listed.
    EXPECT_EQ(handler_.reports, (std::vector<Report>{{false, 10, 0}, {false, 20, 0}}));
    EXPECT_EQ(trace.count("Stepper failed at "), 2);
    // A failed motion does not move the observable to its target.
    EXPECT_EQ(runner_->getPositionObservable().getValue(), 0);
}

TEST_F(RunnerTest, AbortingDropsTheQueueAndTheCommandWaitingForItsTrigger) {
    execute(move(10));
    Trigger other;
    // The other trigger keeps this command out of the waiting 10, so the abort has both a waiting
    // and a queued command to drop.
    execute(move(20, 0, &other));
    on([&] { runner_->abortAll(); });
    EXPECT_EQ(state(), CStepperCmdRunner::idle);
    EXPECT_FALSE(runner_->isBusy());
    // The trigger of the waiting command is told that it is over, but the handler hears nothing:
    // an aborted command is neither done nor failed.
    EXPECT_EQ(trigger_.done, 1);
    EXPECT_TRUE(handler_.reports.empty());
    EXPECT_TRUE(executor_.executed.empty());

    // A motion that runs is not stopped.
    execute(move(30));
    trigger_.fire();
    threads_.drain();
    on([&] { runner_->abortAll(); });
    EXPECT_EQ(state(), CStepperCmdRunner::executing);
    executor_.finish();
    threads_.drain();
    EXPECT_EQ(handler_.reports, (std::vector<Report>{{true, 30, 0}}));
}

// Requests faster than the runner takes its events: each abort and each look at the queue waits
// at most once, and the last request is the one that runs after the motion.
namespace {
// Lives outside the test because the callback captures nothing, and is atomic because a pool may
// run empty on another thread.
std::atomic<int> gPoolsEmptied{0};
}  // namespace

TEST_F(RunnerTest, ABurstOfAbortedRequestsBehindAMotionLeavesTheLastOne) {
    gPoolsEmptied = 0;
    MMU::CUntypedMemPool::setPoolEmptyCallback([](const char*, int32_t) { ++gPoolsEmptied; });
    execute(move(10));
    trigger_.fire();
    threads_.drain();
    ASSERT_EQ(state(), CStepperCmdRunner::executing);
    Trigger other;
    // The whole loop is one call on the runner's thread, so the runner cannot take its events in
    // between. If each round posted new ones, 200 rounds would pile up and drain the message
    // pools.
    on([&] {
        for (int32_t i = 0; i < 200; ++i) {
            runner_->abortAll();
            runner_->execute(move(100 + i, 0, &other));
        }
    });
    MMU::CUntypedMemPool::setPoolEmptyCallback(nullptr);
    EXPECT_EQ(gPoolsEmptied, 0);
    EXPECT_EQ(state(), CStepperCmdRunner::executing);
    // The running 10 and the last request, 100 + 199 = 299; the 199 before it were dropped by the
    // aborts.
    EXPECT_EQ(runner_->getCommandCount(), 2u);
    executor_.finish();
    threads_.drain();
    EXPECT_EQ(handler_.reports, (std::vector<Report>{{true, 10, 0}}));
    EXPECT_EQ(state(), CStepperCmdRunner::prepared);
    ASSERT_FALSE(executor_.prepared.empty());
    // The trigger other is closed, so the last request is prepared and waits.
    EXPECT_EQ(executor_.prepared.back(), 299);
    // Aborted again, the request waiting for its trigger goes.
    on([&] { runner_->abortAll(); });
    EXPECT_EQ(state(), CStepperCmdRunner::idle);
    EXPECT_FALSE(runner_->isBusy());
}

TEST(StepperCommandsTest, MovesAbsorbMovesOfTheSameTriggerAndExecutor) {
    Trigger trigger, other;
    Executor executor;
    int32_t axis = 0;
    CStepperCmdMove command(&trigger, &executor, ramp(500, 4), 10, axis);
    CStepperCmdMove newer(&trigger, &executor, ramp(700, 4), 20, axis);
    newer.setTag(4);
    CStepperCmdMove foreign(&other, &executor, {}, 30, axis);
    CStepperCmdNoMove still(&trigger, &executor, {}, axis);
    // Another trigger would start at another moment, so this move is refused even though the
    // executor is the same.
    EXPECT_FALSE(command.absorb(&foreign));
    EXPECT_FALSE(command.absorb(&still));
    EXPECT_FALSE(still.absorb(&newer));
    ASSERT_TRUE(command.absorb(&newer));
    EXPECT_EQ(command.getTargetPosition(), 20);
    EXPECT_EQ(command.getTag(), 4);
    // The ramp goes over together with the target, as the same object and not as an equal one.
    EXPECT_EQ(command.getRampStrategy().get(), newer.getRampStrategy().get());
    // The commands refer to the axis position and do not copy it. The move now has 20 - 5 = 15
    // steps to go, while the target of the other command is the position itself, so it has none.
    axis = 5;
    EXPECT_EQ(command.getStepsToGo(), 15);
    EXPECT_EQ(still.getTargetPosition(), 5);
    EXPECT_EQ(still.getStepsToGo(), 0);
}

TEST(StepperCommandsTest, AMovesExpectedTimeComesFromTheCalculatorOrTheStrategy) {
    Trigger trigger;
    Executor executor;
    int32_t axis = 0;
    // The strategy's time for the steps; with a calculator its table, and the
    // strategy is not run.
    EXPECT_EQ(CStepperCmdMove(nullptr, &executor, ramp(500, 4), 4, axis).calculateMotionTimeUs(), 2000);
    trigger.windowTimeUs = 1200;
    // The distance counts without its sign, and the window of 1200 us is not part of the result.
    EXPECT_EQ(CStepperCmdMove(&trigger, &executor, ramp(500, 4), -4, axis).calculateMotionTimeUs(), 2000);
    IOPI::CStepperRampTraversingTimeCalculator calculator;
    calculator.calculate(ramp(300, 10), 10);
    // 3000 us matches the ten steps of 300 us the calculator was filled with, not the 2000 us of
    // the command's own strategy.
    EXPECT_EQ(CStepperCmdMove(&trigger, &executor, ramp(500, 4), 4, axis, &calculator).calculateMotionTimeUs(), 3000);
    // With neither calculator nor strategy there is no estimate, and the runner's limit then is
    // the fixed one.
    EXPECT_EQ(CStepperCmdMove(nullptr, &executor, {}, 4, axis).calculateMotionTimeUs(), 0);
}

TEST_F(RunnerTest, ACalibrationsExpectedTimeAndMergeComeFromItsNewestSettings) {
    int32_t axis = 77;
    // A failed ASSERT_TRUE in here leaves the lambda only, not the test.
    on([&] {
        CStepperCmdCalibrate calibrate(&trigger_, &executor_, ramp(500, 400), 0, -400, axis, thread_);
        // The 10000 us are the wait at the end of a calibration; the 400 steps of 500 us come on
        // top.
        EXPECT_EQ(calibrate.calculateMotionTimeUs(), 10000 + 400 * 500);
        EXPECT_EQ(calibrate.getStepsToGo(), -400);
        CStepperCmdCalibrate newer(&trigger_, &executor_, {}, 3, 12, axis, thread_);
        ASSERT_TRUE(calibrate.absorb(&newer));
        // The newer calibration brings no ramp, and the merged one takes that over too: the time
        // falls to 0, without even the 10000 us.
        EXPECT_EQ(calibrate.calculateMotionTimeUs(), 0);
        EXPECT_EQ(calibrate.getTargetPosition(), 3);
    });
}

// The calibration's last 10 ms are timed on the axis thread: the thread takes other commands
// meanwhile, and the axis position and the end come when they are over.
TEST_F(RunnerTest, ACalibrationEndsTenMillisecondsAfterItsStepsWithoutHoldingItsThread) {
    auto* calibrate = new CStepperCmdCalibrate(&trigger_, &executor_, {}, 3, 12, axis_, thread_);
    calibrate->setTag(5);
    execute(calibrate);
    trigger_.fire();
    threads_.drain();
    executor_.finish();
    threads_.drain();
    // The executor is done but the calibration is not. The pointer may still be used, as the
    // runner holds the command until its end.
    EXPECT_EQ(calibrate->getState(), CStepperCmdCalibrate::finishing);
    EXPECT_EQ(state(), CStepperCmdRunner::executing);
    execute(move(20, 6));
    // The calibration and the move behind it; a calibration that is ending takes no move over.
    EXPECT_EQ(runner_->getCommandCount(), 2u);

    // The axis position is set at the very end, so it still has its old value during the wait.
    EXPECT_EQ(axis_, 0);
    EXPECT_TRUE(handler_.reports.empty());
    threads_.advance(1);  // a tick of 10 ms
    threads_.drain();
    EXPECT_EQ(handler_.reports, (std::vector<Report>{{true, 3, 5}}));
    EXPECT_EQ(runner_->getPositionObservable().getValue(), 3);
    // The queued move starts once the calibration has ended.
    EXPECT_EQ(state(), CStepperCmdRunner::prepared);
    EXPECT_EQ(executor_.prepared.back(), 20);
}

// A calibration removed before its end (the handler goes) reports nothing later.
TEST_F(RunnerTest, ARunnerTakenDownWhileACalibrationEndsHearsNothingMore) {
    execute(new CStepperCmdCalibrate(&trigger_, &executor_, {}, 3, 12, axis_, thread_));
    trigger_.fire();
    threads_.drain();
    executor_.finish();
    threads_.drain();
    // The runner goes in the middle of the 10 ms. The tick that follows must find nothing left to
    // call, and the axis position stays unset.
    on([&] { runner_.reset(); });
    threads_.advance(1);
    threads_.drain();
    EXPECT_TRUE(handler_.reports.empty());
    EXPECT_EQ(axis_, 0);
}

TEST(StepperCommandsTest, AScriptDropsANewerScriptOfTheSameName) {
    Trigger trigger;
    Executor executor;
    int32_t axis = 0;
    CStepperCmdScript script(&trigger, &executor, "a.xml", axis);
    CStepperCmdScript same(&trigger, &executor, "a.xml", axis);
    CStepperCmdScript another(&trigger, &executor, "b.xml", axis);
    // Running the same script twice in a row would repeat it, so the newer one is simply
    // swallowed; the name decides.
    EXPECT_TRUE(script.absorb(&same));
    EXPECT_FALSE(script.absorb(&another));
    EXPECT_TRUE(script.getRampStrategy().isNull());
}

TEST_F(RunnerTest, ACompositeRunsItsSecondPartRightAfterTheFirst) {
    Executor second;
    auto composite = [&](int32_t first, int32_t then) {
        // The parts have no trigger. The composite's own one starts the first part, and the end of
        // the first part starts the second.
        return new CStepperCmdComposite(&trigger_, new CStepperCmdMove(nullptr, &executor_, {}, first, axis_),
                                        new CStepperCmdMove(nullptr, &second, {}, then, axis_), thread_);
    };
    execute(composite(1, 2));
    EXPECT_EQ(state(), CStepperCmdRunner::prepared);
    EXPECT_EQ(trigger_.arms, 1);
    // A newer composite whose parts both merge: the first part prepares again.
    execute(composite(3, 4));
    EXPECT_EQ(executor_.prepared, (std::vector<int32_t>{1, 3}));
    // The second executor is not touched before the first part has ended, so a merge up to then
    // costs it nothing.
    EXPECT_TRUE(second.prepared.empty());
    trigger_.fire();
    threads_.drain();
    EXPECT_EQ(executor_.executed, std::vector<int32_t>{3});
    executor_.finish();
    threads_.drain();
    // The second part runs without a trigger of its own.
    EXPECT_EQ(second.executed, std::vector<int32_t>{4});
    // One arming for the first composite and one after the merge; the second part added none.
    EXPECT_EQ(trigger_.arms, 2);
    second.finish();
    threads_.drain();
    // A composite is reported once, with the target of its second part.
    EXPECT_EQ(handler_.reports, (std::vector<Report>{{true, 4, 0}}));
    EXPECT_EQ(trigger_.done, 1);
}

TEST_F(RunnerTest, ACompositeKeepsAPartialMergeAndReportsAFailedPart) {
    Executor second;
    Executor foreign;
    execute(new CStepperCmdComposite(&trigger_, move(1), new CStepperCmdMove(nullptr, &second, {}, 2, axis_), thread_));
    // Its first part takes 5 over, its second refuses the other executor's 6:
    // the newer composite stays queued.
    execute(
        new CStepperCmdComposite(&trigger_, move(5), new CStepperCmdMove(nullptr, &foreign, {}, 6, axis_), thread_));
    // The refusal of one part refuses the whole composite, yet the first part keeps the 5 it has
    // taken over, as the executed target below shows.
    EXPECT_EQ(runner_->getCommandCount(), 2u);
    trigger_.fire();
    threads_.drain();
    EXPECT_EQ(executor_.executed, std::vector<int32_t>{5});
    executor_.fail();
    threads_.drain();
    // The first part failed on its way to 5, but the report carries 2, the target of the second
    // part, which was never started.
    EXPECT_EQ(handler_.reports, (std::vector<Report>{{false, 2, 0}}));
    EXPECT_TRUE(second.executed.empty());
    // The queued composite starts next.
    EXPECT_EQ(state(), CStepperCmdRunner::prepared);
}

}  // namespace uhd_tests
