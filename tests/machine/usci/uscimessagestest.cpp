// The upper shaft control's interface: the manager's global instance, the
// caches of the messages a strategy exchanges with the main shaft's users, and
// the script commands on a test manager and strategy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kici/cmsgkicactivateled.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "mssi/cmsgmssset.h"
#include "support/scriptfixture.h"
#include "support/threadrunner.h"
#include "usci/cmsguscstate.h"
#include "usci/iuppershaftcontrol.h"
#include "usci/iuppershaftcontrolcb.h"
#include "usci/iuppershaftcontrolmgr.h"
#include "usci/usciregistration.h"

namespace usci_tests {

using namespace USCI;

namespace {

// Answers every request with null or false. The death test needs nothing from it but two distinct
// addresses to pass to setInstance.
class NullManager : public IUpperShaftControlMGR {
public:
    IUpperShaftControl* create(int32_t, OMThread*) override { return nullptr; }
    IUpperShaftControl* get(OMThread*) override { return nullptr; }
    void reserved() override {}
    bool destroy(OMThread*) override { return false; }
};

// A strategy that records the calls it gets and holds its callbacks.
class RecordingStrategy : public IUpperShaftControl {
public:
    void disableStart() override { calls.add("disableStart"); }
    void enableStart() override { calls.add("enableStart"); }
    // Callback changes are not written to calls, so that log holds nothing but machine requests.
    // The waiting test depends on this when it expects exactly one entry per command.
    void setCallback(IUpperShaftControlCB* callback) override { start = callback; }
    void setSecondCallback(IUpperShaftControlCB* callback) override { stop = callback; }
    void clearCallback(IUpperShaftControlCB* callback) override {
        // The slot is emptied only while it still holds the callback passed in, so a late clear
        // from an earlier command cannot remove the callback that a later one has set.
        if (start == callback) start = nullptr;
    }
    void clearSecondCallback(IUpperShaftControlCB* callback) override {
        if (stop == callback) stop = nullptr;
    }
    void resume() override { calls.add("resume"); }
    void setRunCondition(const std::string& name) override { calls.add("run '" + name + "'"); }
    void setStartCondition(const std::string& name) override { calls.add("start '" + name + "'"); }
    void startFading() override { calls.add("startFading"); }
    void startKickback() override { calls.add("startKickback"); }
    // The soft flag becomes part of the logged text, so a row that expects "stopAtTop" fails if
    // the command asked for a soft stop.
    void stopAtTop(bool softStop) override { calls.add(softStop ? "stopAtTop soft" : "stopAtTop"); }

    msgitest::Log<std::string> calls;
    // Borrowed pointers, null while no command waits. The fixture calls notifyMachineStarted
    // through start and notifyMachineStopped through stop.
    IUpperShaftControlCB* start = nullptr;
    IUpperShaftControlCB* stop = nullptr;
};

// Holds one recording strategy for modes 0 to 3, bound to its creator's thread.
class RecordingManager : public IUpperShaftControlMGR {
public:
    IUpperShaftControl* create(int32_t mode, OMThread* thread) override {
        // One strategy at a time: while one exists, or for a mode such as -1 or 4, the result is
        // null and owner and lastMode keep their values.
        if (strategy || mode < 0 || mode > 3) return nullptr;
        strategy = std::make_unique<RecordingStrategy>();
        owner = thread;
        lastMode = mode;
        return strategy.get();
    }
    // A caller on another thread gets null, as if there were no strategy. This is what keeps a
    // session away from a strategy that it did not create.
    IUpperShaftControl* get(OMThread* thread) override { return thread == owner ? strategy.get() : nullptr; }
    void reserved() override {}
    bool destroy(OMThread* thread) override {
        // Only the creator's thread can destroy. Any other thread gets false and the strategy
        // lives on, as does a second destroy after the first has cleared owner.
        if (thread != owner || !strategy) return false;
        // From here on the raw pointers handed out by create and get dangle, so a test must not
        // use the pointer from takeControl after control has been given up.
        strategy.reset();
        owner = nullptr;
        return true;
    }

    std::unique_ptr<RecordingStrategy> strategy;
    OMThread* owner = nullptr;
    int32_t lastMode = -1;
};

// The one manager of the program, installed by the instance test that runs first.
RecordingManager& recordingManager() {
    // A function-local static keeps one address until the program ends, so the pointer given to
    // setInstance stays valid across tests and fixtures.
    static RecordingManager manager;
    return manager;
}

class StateLog : public CMsgUSCState::CMsgUSCStateReceiver {
public:
    void onMsgUSCState(const CMsgUSCState& message) override {
        // Stores a copy of the two flags rather than the message, so the log can be compared after
        // delivery is over.
        seen.add({message.getStarted(), message.getSoftStop()});
    }
    msgitest::Log<USCState> seen;
};

class UsciMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        owner_ = threads_.thread("SWC", 21);
        user_ = threads_.thread("MAC", 25);
    }

    msgitest::Threads threads_;
    OMThread* owner_ = nullptr;
    OMThread* user_ = nullptr;
};

}  // namespace

// EXPECT_DEATH runs its statement in a child process, so the setInstance calls leave this process
// without an instance. GoogleTest also runs suites whose names end in DeathTest first, ahead of
// the test that expects a null instance.
TEST(UsciInstanceDeathTest, NullOrSecondInstanceIsFatal) {
    EXPECT_DEATH(IUpperShaftControlMGR::setInstance(nullptr), "Assertion failed");
    static NullManager first, second;
    // The comma operator makes both calls one statement: the first has to succeed and the second
    // has to die. The outer parentheses stop the macro from reading the comma as an argument
    // separator.
    EXPECT_DEATH((IUpperShaftControlMGR::setInstance(&first), IUpperShaftControlMGR::setInstance(&second)),
                 "Assertion failed");
}

// Depends on order: the null check holds only while nothing in this process has called
// setInstance. Running the command tests first, for instance by shuffling, would break the first
// expectation.
TEST(UsciInstanceTest, InstanceIsNullUntilSet) {
    EXPECT_EQ(IUpperShaftControlMGR::getInstance(), nullptr);
    IUpperShaftControlMGR::setInstance(&recordingManager());
    EXPECT_EQ(IUpperShaftControlMGR::getInstance(), &recordingManager());
}

TEST_F(UsciMessagesTest, StateAndRequestCachesFollowDelivery) {
    // The caches are static, so these start values hold only if no earlier test in the process has
    // sent one of the three messages.
    EXPECT_FALSE(CMsgUSCState::getLastStarted());
    EXPECT_FALSE(CMsgUSCState::getLastSoftStop());
    EXPECT_EQ(MSSI::CMsgMSSSet::getLastState(), 0);
    EXPECT_FALSE(KICI::CMsgKICActivateLED::getLastLEDState(4));

    std::unique_ptr<StateLog> log;
    // The receiver is built and destroyed on user_ while the senders run on owner_, so the
    // messages go from one thread to another.
    threads_.runOn(user_, [&] { log = std::make_unique<StateLog>(); });
    threads_.runOn(owner_, [&] {
        CMsgUSCState::CMsgUSCStateSender state;
        // Two states with both flags swapped: the receiver has to see both in this order, while
        // the cache may keep only the second.
        state.send(true, false);
        state.send(false, true);
        MSSI::CMsgMSSSet::CMsgMSSSetSender request;
        request.send(3, 70);
        KICI::CMsgKICActivateLED::CMsgKICActivateLEDSender led;
        led.send(4, true);
        led.send(5, false);
    });
    threads_.drain();
    EXPECT_EQ(log->seen.values(), (std::vector<USCState>{{true, false}, {false, true}}));
    EXPECT_FALSE(CMsgUSCState::getLastStarted());
    EXPECT_TRUE(CMsgUSCState::getLastSoftStop());
    EXPECT_EQ(MSSI::CMsgMSSSet::getLastState(), 3);
    EXPECT_EQ(MSSI::CMsgMSSSet::getLastValue(), 70u);
    EXPECT_TRUE(KICI::CMsgKICActivateLED::getLastLEDState(4));
    // LED 5 was sent false, which is also what an untouched LED reports. The line therefore shows
    // that the true sent for LED 4 did not spill over to its neighbour.
    EXPECT_FALSE(KICI::CMsgKICActivateLED::getLastLEDState(5));
    threads_.runOn(user_, [&] { log.reset(); });
}

TEST(UsciRegistrationTest, StateIsCreatedByName) {
    registerCreators();
    // The factory hands back a raw pointer to the base type that the test has to delete. EXPECT
    // rather than ASSERT lets the delete run even if the cast fails.
    SERI::IComplexType* made = MSGI::IMsgFactory::instance().create("CMsgUSCState");
    EXPECT_NE(dynamic_cast<CMsgUSCState*>(made), nullptr);
    delete made;
}

namespace {

class UsciCommandsTest : public testsupport::ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        // The initialiser of a static local runs once, so the creators are registered a single
        // time although SetUp runs before each test.
        static const bool registered = [] {
            registerCreators();
            return true;
        }();
        (void)registered;
        // A second setInstance is fatal, so the manager is installed only where none is set. The
        // suite thus works both alone and after the instance test.
        if (IUpperShaftControlMGR::getInstance() == nullptr) IUpperShaftControlMGR::setInstance(&recordingManager());
        ASSERT_EQ(IUpperShaftControlMGR::getInstance(), &recordingManager());
    }
    void TearDown() override {
        ScriptFixture::TearDown();
        // Resets the members directly instead of calling destroy, which would refuse a strategy
        // bound to another thread, as one test leaves behind. Without this the next create would
        // return null.
        recordingManager().strategy.reset();
        recordingManager().owner = nullptr;
    }
    static std::string command(const std::string& name, const std::string& attributes = "") {
        return "<Element v=\"" + name + "\">" + attributes + "</Element>";
    }
    // The returned pointer is borrowed from the manager and stays valid until control is given up
    // or TearDown runs.
    RecordingStrategy* takeControl() {
        EXPECT_EQ(run(command("CCmdUSCGetControl")), "ok");
        return recordingManager().strategy.get();
    }
    // A callback of the strategy, on the session's thread as a strategy calls it.
    void started(RecordingStrategy* strategy) {
        // The slot is checked on the session's thread at the moment of the call, so an event with
        // no callback set does nothing.
        threads.runOn(scripts, [&] {
            if (strategy->start) strategy->start->notifyMachineStarted();
        });
        threads.drain();
    }
    void stopped(RecordingStrategy* strategy, bool softStop) {
        threads.runOn(scripts, [&] {
            if (strategy->stop) strategy->stop->notifyMachineStopped(softStop);
        });
        threads.drain();
    }
};

}  // namespace

TEST_F(UsciCommandsTest, GetControlBindsAStrategyToTheSessionAndGivesItUp) {
    // Type 4 lies outside the manager's modes 0 to 3, so create returns null and nothing is bound.
    EXPECT_EQ(run(command("CCmdUSCGetControl", "<ControlType>4</ControlType>")), "failed");
    EXPECT_EQ(recordingManager().strategy, nullptr);
    EXPECT_EQ(run(command("CCmdUSCGetControl")), "ok");
    // The command carried no ControlType, and the manager received mode 1.
    EXPECT_EQ(recordingManager().lastMode, 1);
    EXPECT_EQ(recordingManager().owner, scripts);
    EXPECT_EQ(run(command("CCmdUSCGetControl", "<ControlType>0</ControlType>")), "failed");
    // Type -1 gives control up. It succeeds once, because the strategy is then gone and the same
    // command has nothing left to destroy.
    EXPECT_EQ(run(command("CCmdUSCGetControl", "<ControlType>-1</ControlType>")), "ok");
    EXPECT_EQ(recordingManager().strategy, nullptr);
    EXPECT_EQ(run(command("CCmdUSCGetControl", "<ControlType>-1</ControlType>")), "failed");
}

TEST_F(UsciCommandsTest, ASessionWithoutControlCannotReachAnotherThreadsStrategy) {
    OMThread* sewing = threads.thread("SWC", 21);
    // Created for another thread, so get and destroy called with the session's own thread answer
    // null and false.
    recordingManager().create(0, sewing);
    for (const std::string& script :
         {command("CCmdUSCSetStartRunConditions"), command("CCmdUSCStartKickback"),
          command("CCmdUSCStartFading", "<TimeoutMs>-1</TimeoutMs>"), command("CCmdUSCStopResume"),
          command("CCmdUSCGetControl", "<ControlType>-1</ControlType>")}) {
        EXPECT_EQ(run(script), "failed") << script;
    }
    EXPECT_TRUE(recordingManager().strategy->calls.values().empty());
    EXPECT_EQ(recordingManager().owner, sewing);
}

TEST_F(UsciCommandsTest, ConditionsAndKickbackAreHandedOnAtOnce) {
    RecordingStrategy* strategy = takeControl();
    // Both conditions are handed on even if the command names neither, and the start condition
    // goes before the run condition, as the expected log shows.
    EXPECT_EQ(run(command("CCmdUSCSetStartRunConditions")), "ok");
    EXPECT_EQ(run(command("CCmdUSCSetStartRunConditions",
                          "<StartCondition>EBY_Start</StartCondition><RunCondition>EBY_Run</RunCondition>")),
              "ok");
    EXPECT_EQ(run(command("CCmdUSCStartKickback")), "ok");
    EXPECT_EQ(strategy->calls.values(),
              (std::vector<std::string>{"start ''", "run ''", "start 'EBY_Start'", "run 'EBY_Run'", "startKickback"}));
}

// The waiting commands: what they ask of the strategy, and how the callbacks,
// the time-out and "TimeoutMs" 0 end them. Every end leaves both callback slots empty.
TEST_F(UsciCommandsTest, WaitingCommandsEndOnTheirCallbackOrTimeOut) {
    // What a row does to a waiting command: notify a start, notify a soft or a hard stop, or
    // advance the time by 1.
    enum Event { kNone, kStarted, kStoppedSoft, kStoppedHard, kTick };
    struct Row {
        std::string script;
        std::string call;
        std::vector<Event> events;
        std::string result;
    };
    // A result of "running" means that none of the row's events ended the command. With SoftStop 0
    // a start and a soft stop are passed over and only the hard stop gives "ok", whereas a command
    // without SoftStop takes the soft stop as "ok" and the hard one as "failed".
    const std::vector<Row> rows{
        {command("CCmdUSCStartFading", "<TimeoutMs>0</TimeoutMs>"), "startFading", {}, "failed"},
        {command("CCmdUSCStartFading"), "startFading", {kTick}, "failed"},
        {command("CCmdUSCStartFading", "<TimeoutMs>-1</TimeoutMs>"), "startFading", {kStarted}, "ok"},
        {command("CCmdUSCStartFading", "<TimeoutMs>-1</TimeoutMs>"), "startFading", {kStoppedSoft}, "running"},
        {command("CCmdUSCStopResume", "<SoftStop>-1</SoftStop><TimeoutMs>-1</TimeoutMs>"), "resume", {kStarted}, "ok"},
        {command("CCmdUSCStopResume", "<TimeoutMs>-1</TimeoutMs>"), "stopAtTop soft", {kStoppedSoft}, "ok"},
        {command("CCmdUSCStopResume", "<TimeoutMs>-1</TimeoutMs>"), "stopAtTop soft", {kStoppedHard}, "failed"},
        {command("CCmdUSCStopResume", "<SoftStop>0</SoftStop><TimeoutMs>-1</TimeoutMs>"),
         "stopAtTop",
         {kStarted, kStoppedSoft},
         "running"},
        {command("CCmdUSCStopResume", "<SoftStop>0</SoftStop><TimeoutMs>-1</TimeoutMs>"),
         "stopAtTop",
         {kStoppedSoft, kStoppedHard},
         "ok"},
        {command("CCmdUSCStopResume", "<SoftStop>0</SoftStop><TimeoutMs>0</TimeoutMs>"), "stopAtTop", {}, "failed"},
        {command("CCmdUSCStopResume", "<SoftStop>0</SoftStop><TimeoutMs>50</TimeoutMs>"),
         "stopAtTop",
         {kTick, kTick},
         "running"},
        {command("CCmdUSCStopResume", "<SoftStop>2</SoftStop><TimeoutMs>-1</TimeoutMs>"),
         "stopAtTop",
         {kStoppedHard, kStoppedSoft},
         "running"},
    };
    // Control is taken once and the strategy serves all rows, so a slot left filled by one row
    // would disturb the next.
    RecordingStrategy* strategy = takeControl();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        // The call log grows over the rows. The size noted here lets the comparison below look
        // only at what this row added.
        const size_t before = strategy->calls.size();
        // Only starts the script, since the command has to be waiting before the events are fed
        // in. Its result is read after the last of them.
        start(row.script);
        for (Event event : row.events) {
            if (event == kStarted) started(strategy);
            if (event == kStoppedSoft) stopped(strategy, true);
            if (event == kStoppedHard) stopped(strategy, false);
            if (event == kTick) threads.advance(1);
        }
        EXPECT_EQ(result(), row.result);
        const std::vector<std::string> calls = strategy->calls.values();
        EXPECT_EQ(std::vector<std::string>(calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end()),
                  std::vector<std::string>{row.call});
        if (row.result == "running") finish();  // a cancellation also gives the slots back
        EXPECT_EQ(strategy->start, nullptr);
        EXPECT_EQ(strategy->stop, nullptr);
    }
}

}  // namespace usci_tests
