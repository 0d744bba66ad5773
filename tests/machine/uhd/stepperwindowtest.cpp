// The main-shaft window trigger on its window messages, the move and script
// executors, and a runner that moves the emulated feed stepper in its work
// window while the real main drive turns the shaft on a manual tick.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "cmdi/cmdiregistration.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "iopi/cmsgiopsteppertiming.h"
#include "iopi/cstepperrampstrategyroot.h"
#include "iopi/cstepperrampstrategysetcurrenttable.h"
#include "iopi/cstepperrampstrategysimpleramp.h"
#include "iopi/cstepperrampstrategyusecurrenttable.h"
#include "iopi/cstepperrampstrategyusestepdivisor.h"
#include "iopi/idigitaloutput.h"
#include "iopi/iiopointmgr.h"
#include "iopi/iinterruptcb.h"
#include "iopi/istepper.h"
#include "iopmgr/ciopointmgr.h"
#include "pari/cmsgparparameterchanged.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "pfe/cstepperoutputpoint.h"
#include "support/authoreddrive.h"
#include "support/tempdir.h"
#include "support/emulatedmachine.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/imanagercb.h"
#include "uhd/csteppercmdexecutormove.h"
#include "uhd/csteppercmdexecutorscript.h"
#include "uhd/csteppercmdmove.h"
#include "uhd/csteppercmdrunner.h"
#include "uhd/csteppercmdscript.h"
#include "uhd/csteppercmdtriggerumsrestricted.h"
#include "ums/cdrive.h"
#include "ums/cwindowencodermanager.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumspositionsetminwindowtime.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace uhd_tests {

using namespace UHD;

namespace {

// A ramp of equal step times that the emulated stepper can play.
IOPI::CStepperRampStrategyPtr playableRamp(uint16_t stepUs, size_t steps) {
    auto* root = new IOPI::CStepperRampStrategyRoot();
    // The raw pointers serve for setup only. Each node is handed to a CStepperRampStrategyPtr
    // before the function returns, so nothing is deleted here.
    auto* table = new IOPI::CStepperRampStrategySetCurrentTable();
    table->setTable(0, IOPI::IStepperRampStrategy::CurrentTable(16, 7));
    root->addChild(IOPI::CStepperRampStrategyPtr(table));
    root->addChild(IOPI::CStepperRampStrategyPtr(new IOPI::CStepperRampStrategyUseCurrentTable()));
    auto* divisor = new IOPI::CStepperRampStrategyUseStepDivisor();
    divisor->setValue(1);
    root->addChild(IOPI::CStepperRampStrategyPtr(divisor));
    auto* simple = new IOPI::CStepperRampStrategySimpleRamp();
    // One entry per step, so the ramp lasts steps times stepUs. playableRamp(1000, 5) takes 5000
    // us, and the tests expect that figure as the requested window time.
    simple->setRamp(std::vector<uint16_t>(steps, stepUs));
    root->addChild(IOPI::CStepperRampStrategyPtr(simple));
    return IOPI::CStepperRampStrategyPtr(root);
}

// One received request for a minimum window time. The defaulted comparison lets a test compare the
// whole sequence of requests in one expectation, so an extra or a missing message fails it.
struct MinTime {
    std::string window;
    uint32_t us;
    bool brake;
    bool operator==(const MinTime&) const = default;
};

class MinTimes : public UMSI::CMsgUMSPositionSetMinWindowTime::CMsgUMSPositionSetMinWindowTimeReceiver {
public:
    void onMsgUMSPositionSetMinWindowTime(const UMSI::CMsgUMSPositionSetMinWindowTime& m) override {
        seen.add({m.getWindowName(), m.getMinTimeUs(), m.getUseBrake()});
    }
    msgitest::Log<MinTime> seen;
};

// Accepts each write and keeps it in order, repeats included. An empty history therefore proves
// that the trigger wrote nothing, not merely that the value stayed 0.
class Output : public IOPI::IDigitalOutput {
public:
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getRangeMax() override { return 1; }
    uint32_t getRangeMin() override { return 0; }
    bool setValue(uint32_t v) override {
        history.push_back(v);
        return true;
    }
    std::vector<uint32_t> history;
};

// Counts the calls instead of setting a flag, so that a trigger firing twice for one command would
// show.
class Fired : public IStepperCmdTriggerCB {
public:
    void onTriggered() override { ++count; }
    int count = 0;
};

// A stepper that records what it is asked and ends a motion at once.
class Stepper : public IOPI::IStepper {
public:
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getRangeMax() override { return 0; }
    uint32_t getRangeMin() override { return 0; }
    // Keeps the step count and time limit of each call. The ramp strategy is ignored, so a test
    // learns of a motion through these pairs alone.
    bool doPrepareMotion(int32_t steps, int32_t maxTimeUs) override {
        prepared.emplace_back(steps, maxTimeUs);
        return true;
    }
    // The end is reported from inside this call, before it returns true, so the caller must cope
    // with a motion that is over before its start has been confirmed. With starts false it returns
    // false and done is not called.
    bool doExecuteMotion(IOPI::IInterruptCB* done) override {
        if (!starts) return false;
        done->onInterrupt();
        return true;
    }
    void setRampStrategy(const IOPI::CStepperRampStrategyPtr&) override {}
    std::vector<std::pair<int32_t, int32_t>> prepared;
    bool starts = true;
};

// Keeps the number of step times per message and not the times, because the tests check that there
// is one entry for each step.
class Timings : public IOPI::CMsgIOPStepperTiming::CMsgIOPStepperTimingReceiver {
public:
    void onMsgIOPStepperTiming(const IOPI::CMsgIOPStepperTiming& m) override {
        seen.add({m.getStepperName(), m.getSteppingTimesUs().size()});
    }
    msgitest::Log<std::pair<std::string, size_t>> seen;
};

// Notes the target position while the command is still at hand. No pointer to the command is kept,
// so the log can be read whatever becomes of the command after the callback.
class AxisHandler : public CStepperCmdRunner::IStepperCmdRunnerCB {
public:
    void onStepperCmdDone(IStepperCmd* command) override { done.add(command->getTargetPosition()); }
    void onStepperCmdFailed(IStepperCmd*) override { ++failed; }
    msgitest::Log<int32_t> done;
    int failed = 0;
};

// Runs the trigger on the thread FFX and sends the window and drive messages from the thread UMS.
// The tests mostly call the trigger directly through arm, onCmdDone and reset, without a runner,
// and read the results after the threads are drained.
class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        thread_ = threads_.thread("FFX");
        drive_ = threads_.thread("UMS", 13);
        on([&] {
            minTimes_ = std::make_unique<MinTimes>();
            trigger_ = std::make_unique<CStepperCmdTriggerUMSRestricted>("W");
            trigger_->setMotionOutput(&output_);
        });
    }
    void TearDown() override {
        // The trigger and the message receiver are destroyed on the thread that created them,
        // while the point manager still exists. The trigger also has to go here because output_
        // and fired_, whose addresses it was given, are declared after it and would otherwise be
        // destroyed first.
        on([&] {
            trigger_.reset();
            minTimes_.reset();
        });
        IOPI::IIOPointMGR::deleteInstance();
    }
    // Runs the function on FFX and then drains all the threads, so messages sent by the function
    // have been handled when the next expectation reads their effect.
    void on(testsupport::FunctionRef fn) {
        threads_.runOn(thread_, fn);
        threads_.drain();
    }
    // Reports entering or leaving a window together with its time in microseconds. Draining before
    // the return makes consecutive calls arrive as separate events in the order written.
    void window(const std::string& name, bool in, int32_t timeUs = 20000) {
        threads_.runOn(drive_, [&] {
            UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender sender;
            sender.send(name, in, 1, timeUs);
        });
        threads_.drain();
    }
    void driveState(int32_t state) {
        threads_.runOn(drive_, [&] {
            UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender sender;
            sender.send(state);
        });
        threads_.drain();
    }
    // A motion expected to take steps ms.
    std::unique_ptr<CStepperCmdMove> command(size_t steps) {
        // The step count serves both as the length of the ramp and as the command's value. The
        // executor is null because the tests using this helper arm the trigger themselves and
        // report the end through onCmdDone.
        return std::make_unique<CStepperCmdMove>(trigger_.get(), nullptr, playableRamp(1000, steps),
                                                 static_cast<int32_t>(steps), axis_);
    }
    void arm(IStepperCmd& command) {
        on([&] { trigger_->arm(&command, &fired_); });
    }

    msgitest::Threads threads_;
    OMThread* thread_ = nullptr;
    OMThread* drive_ = nullptr;
    std::unique_ptr<MinTimes> minTimes_;
    std::unique_ptr<CStepperCmdTriggerUMSRestricted> trigger_;
    Output output_;
    Fired fired_;
    int32_t axis_ = 0;
};

}  // namespace

// The entry is reported before the command is armed, so the trigger must remember that the window
// is open and fire within arm itself.
TEST_F(TriggerTest, ArmedInAnOpenWindowItFiresAtOnceAndAsksForTheMotionsTime) {
    window("W", true);
    auto move = command(5);
    arm(*move);
    EXPECT_EQ(fired_.count, 1);
    EXPECT_TRUE(trigger_->isMoving());
    // Firing from within arm writes no 1 to the output. The next test expects a 1 when the motion
    // starts on a window entry in drive state 1.
    EXPECT_TRUE(output_.history.empty());
    // 5 steps of 1000 us make 5000 us.
    EXPECT_EQ(minTimes_->seen.values(), (std::vector<MinTime>{{"W", 5000, true}}));
    on([&] { trigger_->onCmdDone(move.get()); });
    // The end of the motion writes 0 even though no 1 came before it.
    EXPECT_EQ(output_.history, std::vector<uint32_t>{0});
    // The window gets its normal minimum back.
    EXPECT_EQ(minTimes_->seen.values().back(), (MinTime{"W", 0, true}));
    EXPECT_FALSE(trigger_->isMoving());
}

// The window is open when the command is armed, as in the test before, but drive state 1 holds the
// trigger back. It takes a fresh entry of its own window to fire.
TEST_F(TriggerTest, WhileTheDriveMovesTheShaftToAWindowItWaitsForTheNextEntry) {
    window("W", true);
    driveState(1);
    auto move = command(2);
    arm(*move);
    EXPECT_EQ(fired_.count, 0);
    // Neither the entry of another window nor the leaving of its own may fire the trigger.
    window("Other", true);
    window("W", false);
    EXPECT_EQ(fired_.count, 0);
    window("W", true);
    EXPECT_EQ(fired_.count, 1);
    EXPECT_EQ(output_.history, std::vector<uint32_t>{1});
    // A motion that outlives its window is traced when it leaves and at the end.
    testsupport::TraceCapture trace;
    // The window is left before onCmdDone, which is what produces both traces. The searched texts
    // are part of the trigger's trace messages, so rewording those means changing them here too.
    window("W", false);
    EXPECT_EQ(trace.count(" us BUT window has been left! Window: W"), 1);
    on([&] { trigger_->onCmdDone(move.get()); });
    EXPECT_EQ(trace.count(" us and finished out of Window: W"), 1);
    EXPECT_EQ(output_.history, (std::vector<uint32_t>{1, 0}));
}

TEST_F(TriggerTest, AMotionEndingInsideItsWindowWhileTheShaftIsDrivenIsNoError) {
    // While sewing the drive reports state 1 throughout; each motion fires on the window's entry.
    driveState(1);
    // The capture starts before the first motion, so the counts of 0 below cover both rounds.
    testsupport::TraceCapture trace;
    // The second round shows that a finished motion leaves the trigger ready to be armed again
    // with a new command.
    for (int stitch = 0; stitch < 2; ++stitch) {
        auto move = command(2);
        arm(*move);
        window("W", true);
        ASSERT_TRUE(trigger_->isMoving());
        // The motion ends before the window is left. The opposite order is the one that is traced
        // as an error in the test above.
        on([&] { trigger_->onCmdDone(move.get()); });
        window("W", false);
    }
    EXPECT_EQ(fired_.count, 2);
    EXPECT_EQ(trace.count("finished out of Window"), 0);
    EXPECT_EQ(trace.count("window has been left"), 0);
}

TEST_F(TriggerTest, TheWindowTimeIsLimitedAndANegativeOneIsIgnored) {
    // The order of the cases matters, since each starts from the time kept by the one before.
    // 250000 is cut to 200000, then -1 leaves that 200000 in place, while 0 is accepted as a
    // value. The times are sent with a leaving message, so they are taken over without an entry.
    const std::pair<int32_t, int32_t> cases[] = {{5000, 5000}, {250000, 200000}, {-1, 200000}, {0, 0}};
    for (const auto& [sent, kept] : cases) {
        window("W", false, sent);
        EXPECT_EQ(trigger_->getWindowTimeUs(), kept) << sent;
    }
}

TEST_F(TriggerTest, TheHandlersMinimumAndTheArmedMotionsTimeAreSentAsNeeded) {
    on([&] { trigger_->setMinWindowTime(3000); });
    // The same minimum a second time sends no message, so the expected list holds 3000 once at its
    // start.
    on([&] { trigger_->setMinWindowTime(3000); });
    auto move = command(5);
    arm(*move);
    // Giving up the armed command brings back the handler's minimum of 3000, not 0.
    on([&] { trigger_->reset(); });
    // Below the armed motion's time the motion's time is asked for.
    auto longer = command(8);
    arm(*longer);
    // 4000 is less than the 8000 us of the armed motion, so 8000 is sent once more. The 4000 is
    // kept and goes out at the reset that follows.
    on([&] { trigger_->setMinWindowTime(4000); });
    auto shorter = command(2);
    on([&] { trigger_->reset(); });
    // The motion needs 2000 us, which the 4000 already asked for covers. No message is sent, and
    // 4000 stays the last entry.
    arm(*shorter);
    EXPECT_EQ(minTimes_->seen.values(), (std::vector<MinTime>{{"W", 3000, true},
                                                              {"W", 5000, true},
                                                              {"W", 3000, true},
                                                              {"W", 8000, true},
                                                              {"W", 8000, true},
                                                              {"W", 4000, true}}));
}

TEST_F(TriggerTest, AWindowChangeDuringAMotionWaitsForItsEnd) {
    window("W", true);
    auto move = command(2);
    arm(*move);
    ASSERT_TRUE(trigger_->isMoving());
    // The new name is only noted while the motion runs. Switching now would cut the running motion
    // off from the messages of its own window.
    on([&] { trigger_->setWindow("V"); });
    // The pending window is already heard, and its time of 7000 must be remembered, because no
    // further message of V arrives before the switch below.
    window("V", true, 7000);
    EXPECT_EQ(trigger_->getWindowName(), "W");
    EXPECT_EQ(trigger_->getPendingWindowName(), "V");
    on([&] { trigger_->onCmdDone(move.get()); });
    EXPECT_EQ(trigger_->getWindowName(), "V");
    EXPECT_EQ(trigger_->getWindowTimeUs(), 7000);
    // At rest a message of the pending window switches at once.
    on([&] { trigger_->setWindow("U"); });
    // A leaving message is enough to make the switch. The trigger does not wait for the new window
    // to open.
    window("U", false, 9000);
    EXPECT_EQ(trigger_->getWindowName(), "U");
    EXPECT_EQ(trigger_->getWindowTimeUs(), 9000);
    // The old windows are no longer heard.
    window("V", true, 1000);
    EXPECT_EQ(trigger_->getWindowTimeUs(), 9000);
}

// Follows whole commands through runner, trigger, executor and stepper. The first command has no
// trigger and the second starts in a window that is already open, so both finish within the same
// call to on.
TEST_F(TriggerTest, TheMoveExecutorPreparesWithinTheWindowLessEightMilliseconds) {
    Stepper stepper;
    // The name must match the one given to the executor below, which has no other link to this
    // stepper.
    IOPI::IIOPointMGR::getInstance()->registerIOPoint("stTest", &stepper);
    AxisHandler handler;
    std::unique_ptr<Timings> timings;
    std::unique_ptr<CStepperCmdExecutorMove> executor;
    std::unique_ptr<CStepperCmdRunner> runner;
    on([&] {
        timings = std::make_unique<Timings>();
        executor = std::make_unique<CStepperCmdExecutorMove>("stTest", true);
        runner = std::make_unique<CStepperCmdRunner>(thread_);
        runner->setCB(&handler);
    });
    window("W", true, 30000);
    on([&] {
        // The commands are created with new and not deleted here; they are left to the runner.
        runner->execute(new CStepperCmdMove(nullptr, executor.get(), playableRamp(500, 3), 3, axis_));
        runner->execute(new CStepperCmdMove(trigger_.get(), executor.get(), playableRamp(500, 4), -4, axis_));
    });
    // The second limit is the window time less the margin, 30000 - 8000 = 22000. Without a trigger
    // the limit is -8000, as if the window time were 0. The steps are passed on as given: the
    // second motion is -4 steps, not the -7 that would lead from 3 to -4.
    EXPECT_EQ(stepper.prepared, (std::vector<std::pair<int32_t, int32_t>>{{3, -8000}, {-4, 22000}}));
    EXPECT_EQ(handler.done.values(), (std::vector<int32_t>{3, -4}));
    // One timing message per prepared motion, one entry per step.
    EXPECT_EQ(timings->seen.values(), (std::vector<std::pair<std::string, size_t>>{{"stTest", 3u}, {"stTest", 4u}}));

    // A stepper that refuses to start fails the command instead of hanging.
    testsupport::TraceCapture trace;
    // The stepper still accepts the preparation and refuses only the start, so the failure arises
    // in the executor's last step. The runner must then report it once and become free again.
    stepper.starts = false;
    on([&] { runner->execute(new CStepperCmdMove(nullptr, executor.get(), playableRamp(500, 3), 5, axis_)); });
    EXPECT_EQ(trace.count("DoExecuteMotion failed!!!!"), 1);
    EXPECT_EQ(handler.failed, 1);
    EXPECT_FALSE(runner->isBusy());
    // These are local to the test, so without the explicit resets their destructors would run on
    // the test's thread. The runner goes before the executor that its commands point to.
    on([&] {
        runner.reset();
        executor.reset();
        timings.reset();
    });
}

// The script is looked for before the trigger is involved. Otherwise the failed command could
// leave the trigger armed and fire at the next window entry.
TEST_F(TriggerTest, AScriptThatCannotBeLoadedFailsBeforeTheTriggerIsArmed) {
    AxisHandler handler;
    CStepperCmdExecutorScript executor;
    std::unique_ptr<CStepperCmdRunner> runner;
    on([&] {
        runner = std::make_unique<CStepperCmdRunner>(thread_);
        runner->setCB(&handler);
        runner->execute(new CStepperCmdScript(trigger_.get(), &executor, "V:\\nosuchscript.xml", axis_));
    });
    EXPECT_EQ(handler.failed, 1);
    EXPECT_FALSE(trigger_->isArmed());
    // No window time was requested either, so the failure leaves nothing to take back.
    EXPECT_TRUE(minTimes_->seen.values().empty());
    on([&] { runner.reset(); });
}

namespace {

// Counts failures only. SetUp requires the count to be 0 once the drive has been built and the
// threads have been drained.
struct Outcome : SYMI::IManagerCB {
    void confirmDone() override {}
    void confirmFailed() override { ++failed; }
    int failed = 0;
};

// Follows the same window as the trigger under test, which gives the test its own view of whether
// the shaft is inside.
class WorkWindow : public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
public:
    WorkWindow() { registerWindow("FFX_WorkMotion", 0); }
    void onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& m) override {
        inWindow = m.isInWindow();
    }
    // Written on the thread that receives the message and read by the test's loops on another,
    // hence atomic.
    std::atomic<bool> inWindow{false};
};

// The authored emulated machine with its main drive and encoder windows; the
// feed X axis has its runner, executor and trigger on the thread "FFX".
class FeedAxisTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        pfe_ = threads_.thread("PFE", 15);
        ums_ = threads_.thread("UMS", 13);
        ffx_ = threads_.thread("FFX", 20);
        machine_ = std::make_unique<testsupport::EmulatedMachine>(
            threads_, pfe_,
            std::vector<std::string>{"MainShaftRotor", "HandwheelTurn_In", "aoMainMotor", "doMainMotorDirection",
                                     "stFabricFeedX"});
        mainDrive_ =
            std::make_unique<testsupport::AuthoredDrive>(threads_, ums_, phase_, testsupport::AuthoredDrive::Options{});
        // A failed assertion leaves SetUp early, but TearDown still runs. The pointers not yet
        // filled are null then, and resetting them does nothing.
        ASSERT_TRUE(mainDrive_->built());
        threads_.runOn(ffx_, [&] {
            minTimes_ = std::make_unique<MinTimes>();
            work_ = std::make_unique<WorkWindow>();
            executor_ = std::make_unique<CStepperCmdExecutorMove>("stFabricFeedX", false);
            trigger_ = std::make_unique<CStepperCmdTriggerUMSRestricted>("FFX_WorkMotion");
            runner_ = std::make_unique<CStepperCmdRunner>(ffx_);
            runner_->setCB(&handler_);
        });
        threads_.drain();
        ASSERT_EQ(phase_.failed, 0);
    }
    // Takes things down in the reverse order of their use: first the runner with its commands,
    // then the trigger and executor they refer to, and the drive and the machine after everything
    // on FFX is gone.
    void TearDown() override {
        threads_.runOn(ffx_, [&] {
            runner_.reset();
            trigger_.reset();
            executor_.reset();
            work_.reset();
            minTimes_.reset();
        });
        mainDrive_.reset();
        machine_.reset();
        IOPI::IIOPointMGR::deleteInstance();
    }
    // One tick of 10 ms: the framework's, then the emulator's.
    void step() { machine_->step(1); }
    // Reads the position from the emulated output point and not from the runner, so a change
    // proves that steps were really played.
    double feedPosition() {
        auto* stepper = dynamic_cast<PFE::CStepperOutputPoint*>(
            IOPI::IStepper::fromIOPoint(IOPI::IIOPointMGR::getInstance()->getIOPoint("stFabricFeedX")));
        return stepper->getPosition();
    }

    msgitest::Threads threads_;
    OMThread* pfe_ = nullptr;
    OMThread* ums_ = nullptr;
    OMThread* ffx_ = nullptr;
    Outcome phase_;
    std::unique_ptr<testsupport::EmulatedMachine> machine_;
    std::unique_ptr<testsupport::AuthoredDrive> mainDrive_;
    std::unique_ptr<MinTimes> minTimes_;
    std::unique_ptr<WorkWindow> work_;
    std::unique_ptr<CStepperCmdExecutorMove> executor_;
    std::unique_ptr<CStepperCmdTriggerUMSRestricted> trigger_;
    std::unique_ptr<CStepperCmdRunner> runner_;
    AxisHandler handler_;
    int32_t axis_ = 0;
};

}  // namespace

TEST_F(FeedAxisTest, AMotionWaitsForTheWorkWindowWhileTheShaftTurns) {
    // At 600 rpm a turn takes 100 ms, which is 10 ticks, so the shaft moves 36 degrees per tick.
    threads_.runOn(ums_, [&] { mainDrive_->drive().setSpeed(600, 0); });
    // Up to speed, then until the shaft has just left the work window.
    for (int i = 0; i < 40; ++i) step();
    // One counter limits all three loops. The limits of 20, 40 and 60 ticks are running totals, so
    // each loop can wait for about two turns and a shaft that stands still ends the test instead
    // of hanging it.
    int guard = 0;
    while (!work_->inWindow && guard++ < 20) step();
    while (work_->inWindow && guard++ < 40) step();
    ASSERT_FALSE(work_->inWindow);

    const double before = feedPosition();
    threads_.runOn(ffx_, [&] {
        runner_->execute(new CStepperCmdMove(trigger_.get(), executor_.get(), playableRamp(500, 8), 8, axis_));
    });
    threads_.drain();
    // The motion has been handed to the stepper but not started, which is why the position below
    // must be exactly the one read before.
    EXPECT_EQ(runner_->getState(), CStepperCmdRunner::prepared);
    EXPECT_TRUE(handler_.done.values().empty());
    EXPECT_EQ(feedPosition(), before);
    // The window is asked to stay open for the 4 ms the ramp takes.
    EXPECT_EQ(minTimes_->seen.values(), (std::vector<MinTime>{{"FFX_WorkMotion", 4000, true}}));

    // The motion starts as the shaft enters the window.
    while (handler_.done.values().empty() && guard++ < 60) {
        // Checked before each tick: as long as the command is unfinished the window must still be
        // closed. The motion therefore has to start and finish in the very tick of the entry,
        // which its 4 ms allow within 10 ms.
        EXPECT_FALSE(work_->inWindow);
        step();
    }
    EXPECT_TRUE(work_->inWindow);
    EXPECT_EQ(handler_.done.values(), std::vector<int32_t>{8});
    // Only a change is asked for, since the output point need not count in the units of the
    // command. The runner's own position is checked exactly, 0 + 8 = 8.
    EXPECT_NE(feedPosition(), before);
    EXPECT_EQ(runner_->getPositionObservable().getValue(), 8);
    EXPECT_EQ(runner_->getState(), CStepperCmdRunner::idle);
    // At its end the window gets its normal minimum back.
    EXPECT_EQ(minTimes_->seen.values().back(), (MinTime{"FFX_WorkMotion", 0, true}));
}

TEST_F(TriggerTest, AMergedScriptCommandRunsItsScriptOnceInTheWindow) {
    // A static initialiser runs once per process, so the creators are not registered again when
    // the test is repeated.
    static const bool registered = [] {
        CMDI::registerCreators();
        return true;
    }();
    (void)registered;
    testsupport::TempDir folder;
    ::mkdir(folder.file("AppData").c_str(), 0755);
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the command loads it.
    std::ofstream(folder.file("AppData/kick.xml"))
        << "<root><CCmdComposite><Commands></Commands></CCmdComposite></root>";
    // The factory is given a folder prog beside AppData, and the commands below name the script
    // without a path. That name has to lead to the file just written.
    FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(folder.file("prog")));

    AxisHandler handler;
    CStepperCmdExecutorScript executor;
    std::unique_ptr<CStepperCmdRunner> runner;
    on([&] {
        runner = std::make_unique<CStepperCmdRunner>(thread_);
        runner->setCB(&handler);
        runner->execute(new CStepperCmdScript(trigger_.get(), &executor, "kick.xml", axis_));
    });
    // The script could be loaded, so the command gets as far as arming the trigger, unlike the one
    // with the unknown file above.
    EXPECT_TRUE(trigger_->isArmed());
    // The same script again is merged: the waiting command is prepared again
    // and its script runs once when the window opens.
    on([&] { runner->execute(new CStepperCmdScript(trigger_.get(), &executor, "kick.xml", axis_)); });
    EXPECT_EQ(runner->getCommandCount(), 1u);
    EXPECT_TRUE(trigger_->isArmed());
    window("W", true);
    // A single entry shows that the two requests led to one run. Its value 0 is the target
    // position of a script command, which leaves the axis where it was.
    EXPECT_EQ(handler.done.values(), std::vector<int32_t>{0});
    EXPECT_EQ(handler.failed, 0);
    // The runner is destroyed on its own thread, and before the local executor and handler it was
    // given.
    on([&] { runner.reset(); });
    FSAI::IAbstractFactory::deleteInstance();
}

}  // namespace uhd_tests
