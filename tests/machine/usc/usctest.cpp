// The upper shaft control's manager and the sewing strategy on a test owner thread,
// against a test main drive, a test condition checker and a test foot control.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ccvi/cmsgccvcheckandassertconditionset.h"
#include "ccvi/cmsgccvignoreconditionset.h"
#include "cmdi/ccmdexecuter.h"
#include "cmdi/cmdiregistration.h"
#include "fsai/ireader.h"
#include "kici/cmsgkicactivateled.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "msgi/cmsgtimer.h"
#include "seri/ifilecontainer.h"
#include "support/textstore.h"
#include "umsi/cmsgumsdisablestart.h"
#include "usc/cuppershaftcontrolbrushex.h"
#include "usc/cuppershaftcontroldqp.h"
#include "asli/cmsgaslsew.h"
#include "asli/cmsgaslsewresult.h"
#include "usc/cuppershaftcontrolemc.h"
#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/cmsgccvcheckconditionset.h"
#include "ccvi/cmsgccvconditionsetresult.h"
#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "mmu/cgenericrcptr.h"
#include "msgi/imsgchannel.h"
#include "mssi/cmsgmssresult.h"
#include "mssi/cmsgmssset.h"
#include "mssi/cmsgmsstogglestopposition.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/emulatedmachine.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "ums/cdrive.h"
#include "ums/cmanager2encoder.h"
#include "ums/cmintimemanager.h"
#include "ums/cpositioncontroller.h"
#include "ums/cwindowencodermanager.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumsmovetowindow.h"
#include "umsi/cmsgumspositionwindowreached.h"
#include "umsi/cmsgumsresult.h"
#include "usc/cuppershaftcontrolmgr.h"
#include "usc/cuppershaftcontrolswc.h"
#include "usci/cmsguscstate.h"
#include "usci/iuppershaftcontrolcb.h"
#include "ussi/cmsgussstate.h"

namespace usc_tests {

using namespace USC;

namespace {

// The parts of a move request that the tests compare. The soft-stop flag is not among them, so two
// moves that differ just in that flag are equal here; Trail writes the flag into its entries.
struct Move {
    std::string window;
    int32_t direction;
    uint32_t rotations;
    uint32_t speed;
    bool operator==(const Move&) const = default;
};

// The main drive: records the move requests; the test answers them.
class TestDrive : public UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowReceiver,
                  public UMSI::CMsgUMSResult::CMsgUMSResultSender {
public:
    void onMsgUMSMoveToWindow(const UMSI::CMsgUMSMoveToWindow& message) override {
        moves.add({message.getWindowName(), message.getDirection(), message.getRotations(), message.getSpeed()});
        // The serial number is kept so that the test can answer this very request later. A further
        // move overwrites it, so an answer without an id refers to the latest move.
        lastId = static_cast<int32_t>(message.getSerialNumber());
    }
    msgitest::Log<Move> moves;
    int32_t lastId = 0;
};

// The condition checker: answers every check with the configured result.
class TestConditions : public CCVI::CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetReceiver,
                       public CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultSender {
public:
    // The name is logged first, then the result is sent from inside the handler. An unanswered set
    // is logged but gets no result, even if it is also listed as violated. With ok true and
    // violated holding X, a check of X gives false and one of Y gives true; with ok false both
    // fail.
    void onMsgCCVCheckConditionSet(const CCVI::CMsgCCVCheckConditionSet& message) override {
        const std::string& name = message.getConditionName();
        checked.add(name);
        if (unanswered.count(name) == 0)
            CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultSender::send(name,
                                                                                   ok && violated.count(name) == 0);
    }
    msgitest::Log<std::string> checked;
    // Turns each answered check into a failure when false, whatever the violated set holds.
    bool ok = true;
    // Sets answered as violated, and sets left without an answer.
    std::set<std::string> violated;
    std::set<std::string> unanswered;
};

// The foot control: sends requests, records the answers.
class TestSensor : public MSSI::CMsgMSSSet::CMsgMSSSetSender, public MSSI::CMsgMSSResult::CMsgMSSResultReceiver {
public:
    // Keeps the state codes the strategy sends back to the foot control. The tests compare the
    // whole list, so an additional answer fails them just as a missing one does.
    void onMsgMSSResult(const MSSI::CMsgMSSResult& message) override { results.add(message.getState()); }
    msgitest::Log<int32_t> results;
};

// The fixtures set one object of this class as both the first and the second callback. The log
// therefore mixes the two and does not show through which of them an event came.
class Owner : public USCI::IUpperShaftControlCB {
public:
    void notifyMachineStarted() override { events.add("started"); }
    // The two kinds of stop get different texts, so that a test can tell a soft stop followed by a
    // full stop from two full stops.
    void notifyMachineStopped(bool softStop) override { events.add(softStop ? "soft stopped" : "stopped"); }
    msgitest::Log<std::string> events;
};

class UscTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        swc_ = threads_.thread("SWC", 21);
        ums_ = threads_.thread("UMS", 13);
        mss_ = threads_.thread("MSS", 22);
        // The helpers live on threads other than the strategy's. Requests, answers and results
        // thus cross threads, which is why nearly each step of the tests ends with a drain before
        // something is checked.
        threads_.runOn(ums_, [&] {
            drive_ = std::make_unique<TestDrive>();
            conditions_ = std::make_unique<TestConditions>();
        });
        threads_.runOn(mss_, [&] { sensor_ = std::make_unique<TestSensor>(); });
        // Published before a strategy exists. The speeds the tests expect start from this limit:
        // 50 percent gives 502, see the formula in the tests.
        publishSpeedLimit(1000);
    }
    void TearDown() override {
        // The strategy goes first, on its owner thread, while the drive, the condition checker and
        // the sensor can still receive what it sends on its way out. destroy returns false when
        // there is no strategy, so a test may have destroyed it already.
        threads_.runOn(swc_, [&] {
            manager_.destroy(swc_);
            // The parameter set is released through a static call, after the strategy that uses
            // it. Left in place, a speed limit of one test could be seen by the next.
            CUpperShaftControl::releaseParameterSet();
        });
        threads_.drain();
        threads_.runOn(ums_, [&] {
            drive_.reset();
            conditions_.reset();
        });
        threads_.runOn(mss_, [&] { sensor_.reset(); });
        threads_.drain();
    }

    // Does not drain. A caller that checks the effect must drain itself or go on with a helper
    // that does, such as request.
    void publishSpeedLimit(int32_t rpm) {
        threads_.runOn(ums_, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(
                new PARI::CParameter(CUpperShaftControl::kTqxSpeedLimitId, new PARI::CVariant(rpm))));
        });
    }
    // Works while the manager has no strategy for this thread; otherwise create gives null and the
    // calls on the pointer below would crash. A test should therefore call it once.
    CUpperShaftControlSWC* create() {
        threads_.runOn(swc_, [&] {
            // The cast is unchecked and relies on mode 0 being the sewing strategy. The callbacks
            // are set in the same function on the owner thread, before the strategy can handle a
            // further message there.
            strategy_ = static_cast<CUpperShaftControlSWC*>(manager_.create(0, swc_));
            strategy_->setCallback(&owner_);
            strategy_->setSecondCallback(&owner_);
        });
        threads_.drain();
        return strategy_;
    }
    // Sends one foot control state from the sensor's thread. After the drain the strategy has
    // handled it, and so have the test drive and the condition checker whatever it sent on.
    void request(int32_t state, uint32_t value) {
        threads_.runOn(mss_, [&] { sensor_->send(state, value); });
        threads_.drain();
    }
    void answer(int32_t state, int32_t reason, int32_t id = 0) {
        // An id of 0 stands for the latest move, so 0 itself cannot be sent as an id. Tests pass
        // their own id to play an outdated request or one of somebody else.
        threads_.runOn(ums_, [&] { drive_->send(id ? id : drive_->lastId, state, 0, reason); });
        threads_.drain();
    }
    // Calls the strategy on its owner thread, where it also handles its messages, and then lets
    // the consequences run through.
    void onStrategy(const std::function<void(CUpperShaftControlSWC&)>& fn) {
        threads_.runOn(swc_, [&] { fn(*strategy_); });
        threads_.drain();
    }
    std::string state() {
        std::string name;
        // The name is copied into a string on the owner thread. There is no drain here, so the
        // state is current just if the step before has drained.
        threads_.runOn(swc_, [&] { name = strategy_->getStateName(); });
        return name;
    }
    // Stopped, then running at the given percentage.
    void start(uint32_t percent) {
        // The order matters: the strategy first needs the sensor's idle stop to leave its initial
        // state, then accepts a start, and the last line plays the main drive's report that the
        // shaft turns.
        request(0, 0);
        request(1, percent);
        answer(1, 0);
    }

    msgitest::Threads threads_;
    OMThread* swc_ = nullptr;
    OMThread* ums_ = nullptr;
    OMThread* mss_ = nullptr;
    std::unique_ptr<TestDrive> drive_;
    std::unique_ptr<TestConditions> conditions_;
    std::unique_ptr<TestSensor> sensor_;
    CUpperShaftControlMGR manager_;
    // Points to the strategy the manager owns. It dangles once the manager has destroyed it.
    CUpperShaftControlSWC* strategy_ = nullptr;
    Owner owner_;
    const std::string sd_;
};

}  // namespace

TEST_F(UscTest, ManagerHoldsOneStrategyForItsOwner) {
    OMThread* other = threads_.thread("SCR", 24);
    threads_.runOn(swc_, [&] {
        // A mode the manager does not know gives null and leaves the place free, as the next call
        // shows.
        EXPECT_EQ(manager_.create(4, swc_), nullptr);
        USCI::IUpperShaftControl* regulated = manager_.create(2, swc_);
        EXPECT_NE(dynamic_cast<CUpperShaftControlDQP*>(regulated), nullptr);
        // The place is taken by the first strategy, even for another mode. It has to be destroyed
        // before a new one can be made for the same thread.
        EXPECT_EQ(manager_.create(0, swc_), nullptr);
        EXPECT_TRUE(manager_.destroy(swc_));
        USCI::IUpperShaftControl* first = manager_.create(0, swc_);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(manager_.create(0, swc_), nullptr);
        EXPECT_EQ(manager_.get(swc_), first);
    });
    // The owner thread is the key: a thread that made no strategy can neither get nor destroy the
    // one of another thread.
    threads_.runOn(other, [&] {
        EXPECT_EQ(manager_.get(other), nullptr);
        EXPECT_FALSE(manager_.destroy(other));
    });
    threads_.runOn(swc_, [&] {
        EXPECT_NE(manager_.get(swc_), nullptr);
        EXPECT_TRUE(manager_.destroy(swc_));
        // A second destroy reports that there was nothing left. TearDown depends on this, as it
        // calls destroy once more.
        EXPECT_FALSE(manager_.destroy(swc_));
        EXPECT_EQ(manager_.get(swc_), nullptr);
    });
    threads_.drain();
    // A destroyed strategy releases the sensor (5) after taking it over (7): the
    // stitch regulator's, then the sewing strategy.
    EXPECT_EQ(sensor_->results.values(), (std::vector<int32_t>{7, 5, 7, 5}));
}

TEST_F(UscTest, StartSpeedChangeAndStopAtTheChosenNeedlePosition) {
    create();
    EXPECT_EQ(state(), sd_ + "Init");
    request(0, 0);
    EXPECT_EQ(state(), sd_ + "stopZero");
    EXPECT_TRUE(KICI::CMsgKICActivateLED::getLastLEDState(4));  // ready

    // 5 + (1000 - 5) * 50 / 100
    request(1, 50);
    EXPECT_EQ(conditions_->checked.values(), (std::vector<std::string>{"USC_Default"}));
    EXPECT_EQ(state(), sd_ + "speed");
    // The formula gives 5 + 497.5 = 502.5, and the fraction is dropped.
    EXPECT_EQ(drive_->moves.values(), (std::vector<Move>{{"", 1, 1, 502}}));
    EXPECT_TRUE(owner_.events.values().empty());
    // The drive reports the start twice, but the owner hears of it once.
    answer(1, 0);
    answer(1, 0);
    EXPECT_EQ(owner_.events.values(), (std::vector<std::string>{"started"}));
    EXPECT_TRUE(USCI::CMsgUSCState::getLastStarted());

    // A full speed request gives a move at 1000. The lower limit that follows gives one at 800
    // without a new request of the sensor, and that move carries 0 rotations instead of 1.
    request(3, 100);
    publishSpeedLimit(800);
    threads_.drain();
    request(2, 100);  // a start while running changes nothing
    request(0, 0);
    EXPECT_EQ(state(), sd_ + "posMSS");
    // The stop result ends the move to the needle stop. The strategy ends in stopNoZero and tells
    // the sensor 8, while stops in other tests end in stopZero with the answer 0.
    answer(0, 0);
    EXPECT_EQ(state(), sd_ + "stopNoZero");
    EXPECT_EQ(
        drive_->moves.values(),
        (std::vector<Move>{
            {"", 1, 1, 502}, {"", 1, 1, 1000}, {"", 1, 0, 800}, {CUpperShaftControl::kNeedleStopBottom, 1, 1, 25}}));
    // One entry for taking the sensor over, one for the idle stop, one for the start and one for
    // the end. Speed changes and the second start request add none.
    EXPECT_EQ(sensor_->results.values(), (std::vector<int32_t>{7, 0, 1, 8}));
    EXPECT_EQ(owner_.events.values(), (std::vector<std::string>{"started", "stopped"}));
    EXPECT_FALSE(USCI::CMsgUSCState::getLastStarted());
}

TEST_F(UscTest, StopOperationsOfTheSewingControllerAndRefusedSoftStop) {
    create();
    start(100);
    testsupport::TraceCapture capture;
    // The argument asks for a soft stop. The sewing strategy refuses it with a trace line and
    // keeps running, so the same call with false has to follow to stop the shaft.
    onStrategy([](CUpperShaftControlSWC& s) { s.stopAtTop(true); });
    EXPECT_EQ(state(), sd_ + "speed");
    EXPECT_TRUE(capture.contains("soft stop not supported"));
    onStrategy([](CUpperShaftControlSWC& s) { s.stopAtTop(false); });
    EXPECT_EQ(state(), sd_ + "posSWC");
    // The stop of the sewing controller goes to the top at once. A stop request of the foot
    // control in the test before went to the bottom.
    EXPECT_EQ(drive_->moves.values().back(), (Move{CUpperShaftControl::kNeedleStopTop, 1, 1, 25}));
    answer(0, 0);
    EXPECT_EQ(state(), sd_ + "stopZero");
    EXPECT_EQ(sensor_->results.values().back(), 0);
}

TEST_F(UscTest, FailedRunConditionStopsAtTheBigWindowThenSlowlyAtTheTop) {
    create();
    start(100);
    threads_.runOn(ums_, [&] {
        // Sent without a check before it: this is how a condition that breaks during the run
        // reaches the strategy. The sender class is named in full to pick the send of that base
        // class.
        conditions_->CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultSender::send("USC_Default", false);
    });
    threads_.drain();
    EXPECT_EQ(state(), sd_ + "posCondFailed");
    // The first move takes the shaft just to the big window, with direction 0. The move to the
    // needle stop follows later.
    EXPECT_EQ(drive_->moves.values().back(), (Move{CUpperShaftControl::kBigWindow, 0, 0, 25}));
    // Reason 5 marks the stop as a soft one. The owner then hears of a soft stop, and the strategy
    // waits in waitCond instead of ending the run.
    answer(0, 5);
    EXPECT_EQ(state(), sd_ + "waitCond");
    EXPECT_EQ(owner_.events.values(), (std::vector<std::string>{"started", "soft stopped"}));
    EXPECT_TRUE(USCI::CMsgUSCState::getLastSoftStop());
    // No message arrives here. The passing of time alone makes the strategy leave waitCond and
    // start the second move, at 55 instead of 25.
    threads_.advance(50);
    EXPECT_EQ(state(), sd_ + "posCond");
    EXPECT_EQ(drive_->moves.values().back(), (Move{CUpperShaftControl::kNeedleStopTop, 0, 0, 55}));
    answer(0, 0);
    EXPECT_EQ(state(), sd_ + "stopZero");
    // The full stop is told to the owner in addition to the soft one, once the shaft has reached
    // the top.
    EXPECT_EQ(owner_.events.values(), (std::vector<std::string>{"started", "soft stopped", "stopped"}));
}

TEST_F(UscTest, ControlLostIgnoresTheSensorUntilAStopResult) {
    create();
    start(100);
    // Kept before control is lost, since the ids below are built from it: one lower for an older
    // request, 100 higher for a newer one.
    const int32_t id = drive_->lastId;
    answer(-1, 3);
    EXPECT_EQ(state(), sd_ + "controlLost");
    // Both a stop and a start from the sensor are ignored in this state. Only a stop result of the
    // main drive may end it.
    request(0, 0);
    request(1, 30);
    EXPECT_EQ(state(), sd_ + "controlLost");
    answer(0, 0, id - 1);  // an older request: ignored
    EXPECT_EQ(state(), sd_ + "controlLost");
    answer(0, 0, id + 100);  // a newer request of someone else ended: the shaft stands
    EXPECT_EQ(state(), sd_ + "stopZero");
}

TEST_F(UscTest, FadingStartsAStoppedMachineUnderTheFadingLimit) {
    create();
    request(0, 0);
    // The speed is requested while the machine stands, so it causes no move. It counts later: it
    // is the full speed that the last step returns to.
    request(3, 100);
    onStrategy([](CUpperShaftControlSWC& s) { s.startFading(); });
    EXPECT_EQ(state(), sd_ + "speed");
    // Fading starts the stopped machine like a normal start, with 1 rotation, but at 60 instead of
    // the requested speed.
    EXPECT_EQ(drive_->moves.values().back(), (Move{"", 1, 1, 60}));
    // A new limit keeps the fading override; updateMaxSpeed ends it.
    onStrategy([](CUpperShaftControlSWC& s) { s.setSpeedLimit(900); });
    EXPECT_EQ(drive_->moves.values().back(), (Move{"", 1, 0, 60}));
    onStrategy([](CUpperShaftControlSWC& s) { s.updateMaxSpeed(); });
    // With the override gone the request of 100 percent applies again, now up to the new limit of
    // 900.
    EXPECT_EQ(drive_->moves.values().back(), (Move{"", 1, 0, 900}));
}

TEST_F(UscTest, KickbackInsideTheWindowMovesToTheNeedleUpStop) {
    create();
    request(0, 0);
    // The strategy does not move yet. It first waits in waitPos to learn whether the shaft is
    // inside the kick-back window, as that decides which way the needle goes.
    request(6, 1);
    EXPECT_EQ(state(), sd_ + "waitPos");
    threads_.runOn(ums_, [&] {
        UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender window;
        // Plays the main drive's message that the shaft is inside the window.
        window.send("USC_Kickback", true, 1, 0);
    });
    threads_.drain();
    EXPECT_EQ(state(), sd_ + "waitEnd");
    // Inside the window the needle goes to the top. The move has 0 rotations, so the shaft goes to
    // the next stop without a full turn in between.
    EXPECT_EQ(drive_->moves.values().back(), (Move{CUpperShaftControl::kNeedleStopTop, 1, 0, 25}));
    // The kick-back is still held: the stop result does not end it, the timeout does.
    answer(0, 0);
    EXPECT_EQ(state(), sd_ + "waitEnd");
    threads_.advance(50);
    EXPECT_EQ(state(), sd_ + "stopZero");
}

TEST_F(UscTest, UnknownSensorStateIsDropped) {
    create();
    request(0, 0);
    testsupport::TraceCapture capture;
    // No strategy state belongs to this number. It must leave a trace line and change nothing.
    request(42, 0);
    EXPECT_TRUE(capture.contains("unknown State 42"));
    EXPECT_EQ(state(), sd_ + "stopZero");
}

namespace {

// The owner of the parameters: records the change requests.
class ParameterOwner : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    // Subscribes by parameter id, so change requests for the needle stop of the sewing strategy
    // arrive here.
    ParameterOwner() { subscribe(CUpperShaftControl::kNeedleStopIsUpId); }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
        const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
        // A request without a value is logged as false, the same as one that asks for down.
        requests.add({parameter->getId(), value != nullptr && value->asLong() != 0});
    }
    msgitest::Log<std::pair<int32_t, bool>> requests;
};

}  // namespace

TEST_F(UscTest, TheToggleKeyAsksForTheOtherNeedleStop) {
    create();
    request(0, 0);
    std::unique_ptr<ParameterOwner> parameters;
    // Made on the main drive's thread, and destroyed there at the end of the test before the
    // thread objects go.
    threads_.runOn(ums_, [&] { parameters = std::make_unique<ParameterOwner>(); });
    auto toggle = [&] {
        threads_.runOn(mss_, [] { MSSI::CMsgMSSToggleStopPosition::CMsgMSSToggleStopPositionSender().send(); });
        threads_.drain();
    };
    // Plays the answer of the parameter's owner. The toggle key itself just asks for a change;
    // what counts as the present position is the last value published.
    auto publish = [&](bool up) {
        threads_.runOn(ums_, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(
                new PARI::CParameter(CUpperShaftControl::kNeedleStopIsUpId, new PARI::CVariant(up))));
        });
        threads_.drain();
    };
    // Never published: taken as down, so up is asked for.
    toggle();
    publish(true);
    toggle();
    publish(false);
    toggle();
    using Request = std::pair<int32_t, bool>;
    const int32_t id = CUpperShaftControl::kNeedleStopIsUpId;
    // The three requests in turn: nothing published gives true, after true was published false is
    // asked for, and after false it is true again.
    EXPECT_EQ(parameters->requests.values(), (std::vector<Request>{{id, true}, {id, false}, {id, true}}));
    // The strategy's state is not touched.
    EXPECT_EQ(state(), sd_ + "stopZero");
    threads_.runOn(ums_, [&] { parameters.reset(); });
}

namespace {

// Counts failed phases so that SetUp can check them in one place. A phase that succeeds leaves no
// mark.
struct Phases : SYMI::IManagerCB {
    void confirmDone() override {}
    void confirmFailed() override { ++failed; }
    int failed = 0;
};

// The sewing strategy on the real main drive: the position controller, the
// drive and the encoder windows on the authored emulated machine, turned by
// a manual tick; the condition checker and the foot control are the test's.
class UscOnTheDriveTest : public ::testing::Test {
protected:
    // Builds the machine from the bottom up: I/O points, emulated machine, helpers, main drive,
    // and the strategy last, so that it meets a drive that already runs. TearDown goes the other
    // way.
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        // Set before the emulated machine is made, and deleted in TearDown after the machine is
        // gone.
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        pfe_ = threads_.thread("PFE", 15);
        ums_ = threads_.thread("UMS", 13);
        swc_ = threads_.thread("SWC", 21);
        mss_ = threads_.thread("MSS", 22);
        machine_ = std::make_unique<testsupport::EmulatedMachine>(
            threads_, pfe_,
            std::vector<std::string>{"MainShaftRotor", "HandwheelTurn_In", "aoMainMotor", "doMainMotorDirection"});
        threads_.runOn(mss_, [&] {
            sensor_ = std::make_unique<TestSensor>();
            // This one just listens. It logs the move requests that the real drive receives as
            // well, and does not answer them, as the results come from the real drive here.
            moves_ = std::make_unique<TestDrive>();
            security_ = std::make_unique<USSI::CMsgUSSState::CMsgUSSStateSender>();
        });
        threads_.runOn(ums_, [&] {
            conditions_ = std::make_unique<TestConditions>();
            windows_ = std::make_unique<UMS::CWindowEncoderManager>(ums_);
            controller_ = std::make_unique<UMS::CPositionController>(ums_);
            drive_ = std::make_unique<UMS::CDrive>(ums_);
            minTime_ = std::make_unique<UMS::CMinTimeManager>(ums_);
            // The parts refer to each other in both directions, so they are first made and then
            // linked. TearDown has to cut these links again before it destroys a part.
            controller_->setManager(windows_.get());
            controller_->setDrive(drive_.get());
            controller_->setMinTimeManager(minTime_.get());
            drive_->setPositionController(controller_.get());
            minTime_->setPositionController(controller_.get());
            windows_->setMinTimeCB(minTime_->getMinTimeCB());
            drive_->resolveRelations();
            // An ASSERT inside a lambda leaves just the lambda, so SetUp goes on after a failure
            // here. GoogleTest still records it as fatal and then skips the test body.
            ASSERT_TRUE(testsupport::loadText(testsupport::authoredText("UMS_CDrive1.xml"), *drive_));
            ASSERT_TRUE(testsupport::loadText(testsupport::authoredText("UMS_WindowEncoderManager1.xml"), *windows_));
            ASSERT_TRUE(testsupport::loadText(testsupport::authoredText("UMS_CPositionController1.xml"), *controller_));
            ASSERT_TRUE(testsupport::loadText(testsupport::authoredText("UMS_CMinTimeManager1.xml"), *minTime_));
            // Each phase gets its own token. Failures are counted in phases_ and checked at the
            // end of SetUp, after the drain.
            drive_->initialize(token());
            windows_->initialize(token());
            controller_->initialize(token());
            // The behaviours start after the three parts have been loaded and linked, because from
            // here on they work with one another.
            ASSERT_TRUE(drive_->startBehavior());
            ASSERT_TRUE(controller_->startBehavior());
            ASSERT_TRUE(minTime_->startBehavior());
            // The limit for these tests is 1200, published before the strategy is made. Half speed
            // is therefore 602 and not 502.
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(
                new PARI::CParameter(CUpperShaftControl::kTqxSpeedLimitId, new PARI::CVariant(int32_t{1200}))));
        });
        // The drive's tests run with this state set to true, and it is sent before the strategy
        // can ask for a move.
        threads_.runOn(mss_, [&] { security_->send(true); });
        threads_.runOn(swc_, [&] { strategy_ = static_cast<CUpperShaftControlSWC*>(manager_.create(0, swc_)); });
        threads_.drain();
        // Checked after the drain, when the phases have had time to confirm.
        ASSERT_EQ(phases_.failed, 0);
    }
    void TearDown() override {
        // The strategy is destroyed first, while the drive it talks to is still complete.
        threads_.runOn(swc_, [&] {
            manager_.destroy(swc_);
            CUpperShaftControl::releaseParameterSet();
        });
        threads_.drain();
        threads_.runOn(ums_, [&] {
            // These two parts hold a pointer to the controller, which is destroyed next. Clearing
            // the pointers keeps them from using it afterwards.
            minTime_->setPositionController(nullptr);
            drive_->setPositionController(nullptr);
            controller_.reset();
            drive_.reset();
            windows_->setMinTimeCB(nullptr);
            // The manager and its windows hold the callback separately, so clearing it in the
            // manager is not enough. Both must be done before the minimum time manager goes, since
            // the callback belongs to it.
            for (const auto& [name, window] : windows_->getWindows()) window->setMinTimeCB(nullptr);
            minTime_.reset();
            windows_.reset();
            conditions_.reset();
        });
        threads_.runOn(mss_, [&] {
            sensor_.reset();
            moves_.reset();
            security_.reset();
        });
        // The machine goes after the parts that work on its points, and before the point manager
        // is deleted.
        machine_.reset();
        threads_.drain();
        IOPI::IIOPointMGR::deleteInstance();
    }
    // The token is held by a counting pointer and reports to phases_, which as a member of the
    // fixture outlives the calls.
    SYMI::CConfirmationTokenPtr token() { return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&phases_)); }
    PFE::CExpression* top(const char* name) { return machine_->top(name); }
    void step(int n) { machine_->step(n); }
    void request(int32_t state, uint32_t value) {
        threads_.runOn(mss_, [&] { sensor_->send(state, value); });
        threads_.drain();
    }
    std::string state() {
        std::string name;
        threads_.runOn(swc_, [&] { name = strategy_->getStateName(); });
        return name;
    }
    uint32_t position() {
        uint32_t p = 0;
        windows_->getPosition(p);
        return p;
    }
    bool inWindow(const char* name) { return windows_->getWindows().at(name)->isInWindow(); }
    // Ticks until the shaft has stood still for a while (at most limit ticks).
    void untilStill(int limit) {
        // Counts ticks without movement and starts again at 0 when the shaft moves, so 20 still
        // ticks in a row are needed. If the limit comes first it returns without a word, so the
        // caller has to check where the shaft is.
        uint32_t last = position();
        int still = 0;
        for (int i = 0; i < limit && still < 20; ++i) {
            step(1);
            still = position() == last ? still + 1 : 0;
            last = position();
        }
    }

    msgitest::Threads threads_;
    OMThread* pfe_ = nullptr;
    OMThread* ums_ = nullptr;
    OMThread* swc_ = nullptr;
    OMThread* mss_ = nullptr;
    Phases phases_;
    std::unique_ptr<testsupport::EmulatedMachine> machine_;
    std::unique_ptr<TestSensor> sensor_;
    std::unique_ptr<TestDrive> moves_;
    std::unique_ptr<USSI::CMsgUSSState::CMsgUSSStateSender> security_;
    std::unique_ptr<TestConditions> conditions_;
    std::unique_ptr<UMS::CWindowEncoderManager> windows_;
    std::unique_ptr<UMS::CPositionController> controller_;
    std::unique_ptr<UMS::CDrive> drive_;
    std::unique_ptr<UMS::CMinTimeManager> minTime_;
    CUpperShaftControlMGR manager_;
    CUpperShaftControlSWC* strategy_ = nullptr;
};

}  // namespace

// Outside the kick-back window the needle is down: after the kick-back
// conditions the shaft turns forward to the bottom stop; from there, inside the
// window, a kick-back turns it up to the top stop without a check.
TEST_F(UscOnTheDriveTest, AKickbackTurnsTheShaftToTheStopOnItsSideOfTheWindow) {
    request(0, 0);
    ASSERT_EQ(state(), "stopZero");
    ASSERT_EQ(position(), 0u);  // top dead centre, outside the kick-back window
    request(6, 1);
    // Outside the window the kick-back needs its conditions, which the test's checker fulfils at
    // once.
    EXPECT_EQ(conditions_->checked.values(), std::vector<std::string>{"USC_Kickback"});
    EXPECT_EQ(moves_->moves.values(), (std::vector<Move>{{CUpperShaftControl::kNeedleStopBottom, 1, 0, 25}}));
    EXPECT_EQ(state(), "waitEnd");
    // Enough ticks for the hold time of the kick-back. The strategy is back in its stop state
    // while the shaft may still turn, so the position is checked after untilStill.
    step(50);
    // The kick-back ends after its hold; the shaft goes on to its stop.
    EXPECT_EQ(state(), "stopZero");
    EXPECT_EQ(sensor_->results.values().back(), 0);
    untilStill(400);
    EXPECT_TRUE(inWindow(CUpperShaftControl::kNeedleStopBottom)) << position();

    // The idle stop has to come before the next kick-back, as on the first time. The shaft now
    // stands at the bottom, inside the window.
    request(0, 0);
    request(6, 1);
    // Still the one check of the first kick-back: this one started without asking.
    EXPECT_EQ(conditions_->checked.size(), 1u);
    EXPECT_EQ(moves_->moves.values().back(), (Move{CUpperShaftControl::kNeedleStopTop, 1, 0, 25}));
    step(50);
    EXPECT_EQ(state(), "stopZero");
    untilStill(600);
    EXPECT_TRUE(inWindow(CUpperShaftControl::kNeedleStopTop)) << position();
}

namespace {

// The test's script archives: "<archive>|<member>" is served from memory.
std::map<std::string, std::string>& scriptMembers() {
    // One map for the process, made on first use. The fixture clears it before and after each
    // test, because a script left in it would also run in the next one.
    static std::map<std::string, std::string> members;
    return members;
}

// Holds its own copy of the text, so a reader stays usable when the member map is cleared or a
// script replaced.
class MemoryReader : public FSAI::IReader {
public:
    explicit MemoryReader(std::string data) : data_(std::move(data)) {}
    int32_t tell() override { return position_; }
    bool isGood() override { return good_; }
    uint32_t read(void* buffer, uint32_t count) override {
        // seek clamps the position and read does not go past the end, so the position stays within
        // the data and this difference cannot fall below 0.
        const uint32_t left = static_cast<uint32_t>(data_.size()) - static_cast<uint32_t>(position_);
        const uint32_t n = std::min(count, left);
        std::memcpy(buffer, data_.data() + position_, n);
        position_ += static_cast<int32_t>(n);
        // A short read returns what was left and marks the reader as no longer good. With 10
        // bytes, position 8 and a count of 4, it copies 2, stands at 10 and returns 2. A read of
        // exactly the rest leaves the reader good.
        if (n < count) good_ = false;
        return n;
    }
    bool seek(int32_t offset, int32_t origin) override {
        // Origin 0 counts from the start, 1 from the present position, and other values from the
        // end. Targets outside the data are clamped: with 10 bytes, offset -3 from the end gives 7
        // and offset 5 gives 10. Seeking does not make a reader good again.
        const int32_t base = origin == 0 ? 0 : origin == 1 ? position_ : static_cast<int32_t>(data_.size());
        position_ = std::clamp(base + offset, 0, static_cast<int32_t>(data_.size()));
        return true;
    }

private:
    std::string data_;
    int32_t position_ = 0;
    bool good_ = true;
};

// Has no data of its own. Each call looks into the shared map, so a script added after the archive
// was opened is found too.
class MemoryArchive : public SERI::IFileContainer {
public:
    void close() override {}
    int32_t getFileSize(const char* member) override {
        auto it = scriptMembers().find(member);
        // An unknown member has size 0, like an empty one. openReader tells them apart, as it
        // gives an empty pointer for the unknown one.
        return it == scriptMembers().end() ? 0 : static_cast<int32_t>(it->second.size());
    }
    FSAI::FileEnumeratorPtr enumerate(const std::string&) override { return FSAI::FileEnumeratorPtr(); }
    MMU::CGenericRcPtr<FSAI::IReader> openReader(const char* member) override {
        auto it = scriptMembers().find(member);
        if (it == scriptMembers().end()) return MMU::CGenericRcPtr<FSAI::IReader>();
        return MMU::CGenericRcPtr<FSAI::IReader>(new MemoryReader(it->second));
    }
    bool open() override { return true; }
};

// The path is ignored: whatever archive name a script is loaded from, it shows the same members.
// The signature is the one the container factory expects.
MMU::CGenericRcPtr<SERI::IFileContainer> openMemoryArchive(const char*) {
    return MMU::CGenericRcPtr<SERI::IFileContainer>(new MemoryArchive());
}

// A script that waits the given time and then succeeds.
std::string waitingScript(int32_t ms) {
    // The script ends by itself when the time has passed. With steps of 10 ms, a wait of 100 is
    // over after 20 steps, while one of 10000 is still running after 5.
    return "<root><CCmdComposite><Commands><Element v=\"CCmdWait\"><TimeoutMs>" + std::to_string(ms) +
           "</TimeoutMs></Element></Commands></CCmdComposite></root>";
}

// Sees, on the main drive's thread and in their order, the condition requests
// and the moves; answers the asserted sets like the condition checks.
class Trail : public CCVI::CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetReceiver,
              public CCVI::CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSetReceiver,
              public CCVI::CMsgCCVIgnoreConditionSet::CMsgCCVIgnoreConditionSetReceiver,
              public CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultSender,
              public UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowReceiver {
public:
    // Logged but not answered. The fixture's condition checker receives the same message and
    // answers it, and a second result from here would confuse the strategy.
    void onMsgCCVCheckConditionSet(const CCVI::CMsgCCVCheckConditionSet& message) override {
        entries.add("check " + message.getConditionName());
    }
    void onMsgCCVCheckAndAssertConditionSet(const CCVI::CMsgCCVCheckAndAssertConditionSet& message) override {
        const std::string& name = message.getConditionName();
        entries.add("assert " + name);
        // This kind of request is answered here because the fixture's condition checker does not
        // receive it. Without a Trail, a start that asserts its conditions would wait for a
        // result.
        send(name, violated.count(name) == 0);
    }
    void onMsgCCVIgnoreConditionSet(const CCVI::CMsgCCVIgnoreConditionSet& message) override {
        entries.add("ignore " + message.getConditionName());
    }
    void onMsgUMSMoveToWindow(const UMSI::CMsgUMSMoveToWindow& message) override {
        // Writes a move on one line: window, the word soft if set, direction, rotations, speed. A
        // soft move to BX_NeedleDown with 1, 0 and 100 becomes "move BX_NeedleDown soft 1 0 100".
        entries.add("move " + message.getWindowName() + (message.getSoftStop() ? " soft " : " ") +
                    std::to_string(message.getDirection()) + " " + std::to_string(message.getRotations()) + " " +
                    std::to_string(message.getSpeed()));
    }
    std::vector<std::string> take() {
        // Returns what came since the last call and leaves the log itself untouched. With 5
        // entries of which 3 were taken, it returns the last 2 and then counts 5 as taken. Working
        // on one copy means that an entry added meanwhile is not lost but comes with the next
        // call.
        std::vector<std::string> all = entries.values();
        std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(taken_), all.end());
        taken_ = all.size();
        return fresh;
    }
    msgitest::Log<std::string> entries;
    std::set<std::string> violated;

private:
    size_t taken_ = 0;
};

// The embroidery and the painting-attachment strategies against the test main
// drive, condition checks and foot control.
class UscStrategyTest : public UscTest {
protected:
    void SetUp() override {
        // The base goes first, as the threads used below are made there.
        UscTest::SetUp();
        MSGI::CMsgTimer::initTimers();
        static const bool registered = [] {
            CMDI::registerCreators();
            // The factory lives as long as the process, so registering once is enough. From then
            // on archives of type zip are served from memory.
            SERI::IFileContainer::CFactory::getInstance().registerContainerType("zip", &openMemoryArchive, nullptr);
            return true;
        }();
        (void)registered;
        // A test starts without scripts. A strategy that finds none goes on at once, which most
        // tests here rely on.
        scriptMembers().clear();
        threads_.runOn(ums_, [&] {
            trail_ = std::make_unique<Trail>();
            modes_ = std::make_unique<MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender>();
            windows_ = std::make_unique<UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender>();
        });
    }
    void TearDown() override {
        // The strategy is destroyed by the base while the trail still exists, so its last messages
        // find their receivers.
        UscTest::TearDown();
        threads_.runOn(ums_, [&] {
            trail_.reset();
            modes_.reset();
            windows_.reset();
        });
        threads_.drain();
        scriptMembers().clear();
    }
    // The class must fit the mode, as the cast is unchecked: the embroidery strategy goes with 1,
    // the painting attachment with 3. strategy_ of the base stays null, so tests that use this
    // have to call at and onIt instead of state and onStrategy.
    template <class S>
    S* make(int32_t mode) {
        S* made = nullptr;
        threads_.runOn(swc_, [&] {
            made = static_cast<S*>(manager_.create(mode, swc_));
            made->setCallback(&owner_);
            made->setSecondCallback(&owner_);
        });
        threads_.drain();
        // Keeps the type of the strategy inside the function, so that at works without knowing it.
        // It may be called while this strategy lives.
        nameOf_ = [made] { return std::string(made->getStateName()); };
        any_ = made;
        return made;
    }
    std::string at() {
        std::string name;
        threads_.runOn(swc_, [&] { name = nameOf_(); });
        return name;
    }
    void onIt(const std::function<void(CUpperShaftControl&)>& fn) {
        threads_.runOn(swc_, [&] { fn(*any_); });
        threads_.drain();
    }
    void subMode(int32_t value) {
        // The run mode stays at 1 and just the sub mode changes, so the strategies see an entry
        // into or an exit from a sub mode.
        threads_.runOn(ums_, [&] { modes_->send(1, value); });
        threads_.drain();
    }
    void window(const char* name, bool in) {
        // Plays the main drive's window message, with direction 1 and no window time.
        threads_.runOn(ums_, [&] { windows_->send(name, in, 1, 0); });
        threads_.drain();
    }
    void result(const std::string& set, bool ok) {
        // Sends a result without a request before it, for conditions that change during the run
        // and for answers that come late.
        threads_.runOn(ums_, [&] { trail_->send(set, ok); });
        threads_.drain();
    }
    std::vector<bool> leds() {
        std::vector<bool> states;
        // The order of the ids is also the order of the expected values, so the third value in
        // kLED5Only belongs to LED 5.
        for (int32_t id : {3, 4, 5}) states.push_back(KICI::CMsgKICActivateLED::getLastLEDState(id));
        return states;
    }

    std::unique_ptr<Trail> trail_;
    std::unique_ptr<MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender> modes_;
    std::unique_ptr<UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender> windows_;
    std::function<std::string()> nameOf_;
    CUpperShaftControl* any_ = nullptr;
};

const std::vector<bool> kAllOff{false, false, false};
const std::vector<bool> kLED5Only{false, false, true};

}  // namespace

TEST_F(UscStrategyTest, TheStrategiesTakeTheSensorWithStateSevenAndWaitForItsIdleStop) {
    struct Row {
        int32_t mode;
        int32_t answer;
        const char* state;
        size_t stops;  // told to the owner
    };
    // A working sensor answers with 0, a failed one with -1. The painting attachment tells its
    // owner about stops already on the way to these states, the embroidery strategy does not.
    for (const Row& row : std::vector<Row>{
             {1, 0, "stop", 0}, {1, -1, "MSSFailed", 0}, {3, 0, "state_Stop", 2}, {3, -1, "state_MMSFailed", 1}}) {
        SCOPED_TRACE(std::to_string(row.mode) + " " + std::to_string(row.answer));
        // Each row needs a new fixture, so it is renewed by hand. The framework's own SetUp has
        // run before the first row, and its TearDown ends the last one.
        TearDown();
        SetUp();
        // SetUp does not make a new owner, so its log goes on over the rows. Just the difference
        // belongs to this row.
        const size_t before = owner_.events.size();
        testsupport::TraceCapture capture;
        if (row.mode == 1)
            make<CUpperShaftControlEMC>(1);
        else
            make<CUpperShaftControlBrushex>(3);
        // The sensor is new for each row, so the takeover is the first entry. It is sent on
        // creation, before the sensor has said anything.
        EXPECT_EQ(sensor_->results.values(), std::vector<int32_t>{7});
        EXPECT_EQ(at(), row.mode == 1 ? "init" : "state_Init");
        request(row.answer, 0);
        EXPECT_EQ(at(), row.state);
        if (row.answer == -1) {
            request(1, 50);  // a failed sensor is not answered again
            EXPECT_EQ(at(), row.state);
            EXPECT_EQ(sensor_->results.values(), std::vector<int32_t>{7});
            EXPECT_TRUE(trail_->take().empty());
        } else {
            EXPECT_EQ(sensor_->results.values(), (std::vector<int32_t>{7, 0}));
        }
        EXPECT_EQ(owner_.events.size() - before, row.stops);
        // This trace line belongs to the embroidery strategy alone, and just when the sensor has
        // failed.
        EXPECT_EQ(capture.contains("could not start MSS"), row.mode == 1 && row.answer == -1);
    }
}

TEST_F(UscStrategyTest, EmbroideryStartChecksTheModuleAndRunsWithinTheLimits) {
    make<CUpperShaftControlEMC>(1);
    request(0, 0);
    EXPECT_EQ(leds(), kLED5Only);
    // 5 + (1000 - 5) * 50 / 100
    request(1, 50);
    // The start goes through a fixed chain in which each step waits for the result before: module
    // attached, module ready, start condition, then the asserted run condition, and the move last.
    // A failure on the way means no move.
    EXPECT_EQ(trail_->take(), (std::vector<std::string>{"check EBY_ModuleAttached", "check EBY_ModuleReady",
                                                        "check USC_Default", "assert USC_Default", "move  1 1 502"}));
    EXPECT_EQ(sensor_->results.values(), (std::vector<int32_t>{7, 0, 1}));
    EXPECT_EQ(leds(), kAllOff);
    EXPECT_EQ(at(), "run");
    answer(1, 0);
    EXPECT_EQ(owner_.events.values(), std::vector<std::string>{"started"});

    // A request of 0 percent does not stop the shaft but gives the lowest speed, 5.
    request(3, 0);
    request(3, 100);
    publishSpeedLimit(800);
    request(3, 50);  // 5 + (800 - 5) * 50 / 100
    // This limit caps the result instead of scaling it: 402 is cut to 300. The published limit
    // before it changed the range of the formula, so 50 percent of 800 gave 5 + 397.5, cut to 402.
    onIt([](CUpperShaftControl& s) { s.setSpeedLimit(300); });
    request(2, 100);  // a start while running changes nothing
    EXPECT_EQ(trail_->take(), (std::vector<std::string>{"move  1 1 5", "move  1 1 1000", "move  1 1 800",
                                                        "move  1 1 402", "move  1 1 300"}));
    // The list is the same as after the start, as neither the speed changes nor the second start
    // are answered.
    EXPECT_EQ(sensor_->results.values(), (std::vector<int32_t>{7, 0, 1}));

    // A soft-stop result nobody waits for starts the strategy over, stopped.
    testsupport::TraceCapture capture;
    // A stop result with reason 5 while the machine runs, though no soft stop was asked for.
    answer(0, 5);
    EXPECT_TRUE(capture.contains("Transition 11 Softstop at active"));
    EXPECT_EQ(at(), "stop");
    EXPECT_EQ(sensor_->results.values().back(), 0);
}

TEST_F(UscStrategyTest, EmbroideryStopsOnTheSensorAndOnAViolatedRunCondition) {
    make<CUpperShaftControlEMC>(1);
    request(0, 0);
    request(1, 100);
    answer(1, 0);
    // Drops the entries of the start, so that the comparison below begins with the stop.
    trail_->take();
    request(0, 0);
    EXPECT_EQ(at(), "posMSS");
    // A speed request during the move to the needle stop takes the stop back. 5 + 995 * 40 / 100
    // gives 403, and no condition is checked again for it.
    request(3, 40);  // running again
    EXPECT_EQ(at(), "run");
    // The run condition breaks while the shaft turns. The stop then goes to the embroidery needle
    // stop at the present 403, not at the 25 of the stop before.
    result("USC_Default", false);
    EXPECT_EQ(at(), "posEMC");
    // The move to the top is not the current one; its stop result ends the run.
    answer(0, 0);
    EXPECT_EQ(at(), "stop");
    EXPECT_EQ(trail_->take(), (std::vector<std::string>{"move USC_NeedleStopTop 1 1 25", "move  1 1 403",
                                                        "move EMC_NeedleStopTop 1 1 403", "ignore USC_Default"}));
    EXPECT_EQ(sensor_->results.values().back(), 0);
    EXPECT_EQ(owner_.events.values(), (std::vector<std::string>{"started", "stopped"}));
}

TEST_F(UscStrategyTest, EmbroideryStartEndsWithoutAMoveWhenAModuleCheckFails) {
    make<CUpperShaftControlEMC>(1);
    request(0, 0);
    for (const char* set : {"EBY_ModuleAttached", "EBY_ModuleReady"}) {
        SCOPED_TRACE(set);
        // Replaces the whole set, so in the second round the first module check passes again and
        // the second one fails.
        conditions_->violated = {set};
        trail_->take();
        request(1, 50);
        std::vector<std::string> expected{"check EBY_ModuleAttached"};
        // The second check is asked for just if the first one passed. The run condition is
        // released in both cases, although it had not been asserted yet.
        if (std::string(set) == "EBY_ModuleReady") expected.push_back("check EBY_ModuleReady");
        expected.push_back("ignore USC_Default");
        EXPECT_EQ(trail_->take(), expected);
        EXPECT_EQ(at(), "stop");
        EXPECT_EQ(sensor_->results.values().back(), 0);
        EXPECT_EQ(leds(), kLED5Only);
    }
    // The next start checks the start condition under its own name again.
    conditions_->violated.clear();
    // With the violations gone the same request starts the machine, so a failed start leaves
    // nothing behind that blocks the next one.
    request(1, 50);
    EXPECT_EQ(conditions_->checked.values().back(), "USC_Default");
    EXPECT_EQ(at(), "run");
}

TEST_F(UscStrategyTest, EmbroideryIgnoresAModuleResultThatCameTooLate) {
    make<CUpperShaftControlEMC>(1);
    request(0, 0);
    // The missing answer keeps the strategy in the second check, which gives the test time to send
    // a result for the first.
    conditions_->unanswered = {"EBY_ModuleReady"};
    request(1, 50);
    EXPECT_EQ(at(), "moduleReady");
    // It names a set the strategy no longer waits for. Taken as the answer to the present check,
    // it would end the start.
    result("EBY_ModuleAttached", false);
    EXPECT_EQ(at(), "moduleReady");
    result("EBY_ModuleReady", true);
    EXPECT_EQ(at(), "run");
}

TEST_F(UscStrategyTest, EmbroiderySoftStopSurvivesASubModeAndAStopMeanwhileFinishesIt) {
    make<CUpperShaftControlEMC>(1);
    request(0, 0);
    // While stopped: the stop window changes, nothing moves; resume only enables the start.
    onIt([](CUpperShaftControl& s) {
        // disableStart blocks starting, and resume lifts that block. The later start request
        // depends on it, as the test shows just below.
        s.disableStart();
        s.stopAtTop(false);
        s.resume();
    });
    EXPECT_EQ(at(), "stop");
    EXPECT_FALSE(UMSI::CMsgUMSDisableStart::isStartDisabled());
    request(1, 50);
    answer(1, 0);
    trail_->take();

    // The argument makes the difference: a soft stop keeps the run open so that it can go on, and
    // needs a result with reason 5 to be complete.
    onIt([](CUpperShaftControl& s) { s.stopAtTop(true); });
    EXPECT_EQ(at(), "posSoft");
    answer(0, 5);
    EXPECT_EQ(at(), "softstop");
    EXPECT_EQ(owner_.events.values(), (std::vector<std::string>{"started", "soft stopped"}));
    // Without a resume script a resume leaves the machine soft-stopped.
    onIt([](CUpperShaftControl& s) { s.resume(); });
    EXPECT_EQ(at(), "softstop");

    testsupport::TraceCapture capture;
    // A sub mode entered during the soft stop holds it. The stop request that follows does not end
    // the run at once but is remembered in the state stoppedInSubmode.
    subMode(4);
    EXPECT_EQ(at(), "submode");
    request(0, 0);
    EXPECT_EQ(at(), "stoppedInSubmode");
    // Leaving the sub mode carries out the remembered stop: a full move to the needle stop, whose
    // result ends the run and gives the owner its second stop.
    subMode(0);
    EXPECT_EQ(at(), "resumeToStop");
    EXPECT_TRUE(capture.contains("Enter submode"));
    EXPECT_TRUE(capture.contains("Leave submode"));
    EXPECT_TRUE(capture.contains("resumeToStop"));
    answer(0, 0);
    EXPECT_EQ(at(), "stop");
    // The first move is soft and the second is not. The run condition is released after each of
    // the stops and also on the way into the sub mode or out of it.
    EXPECT_EQ(trail_->take(),
              (std::vector<std::string>{"move EMC_NeedleStopTop soft 1 0 25", "ignore USC_Default",
                                        "ignore USC_Default", "move EMC_NeedleStopTop 1 0 25", "ignore USC_Default"}));
    EXPECT_EQ(owner_.events.values(), (std::vector<std::string>{"started", "soft stopped", "stopped"}));
}

TEST_F(UscStrategyTest, EmbroideryRunsItsStartAndResumeScripts) {
    // The strategy finds its scripts by these member names. Their presence adds the states
    // runScript and resumeScript, which the tests without scripts pass over.
    scriptMembers()["_action_startusc.xml"] = waitingScript(100);
    scriptMembers()["_action_resumeusc.xml"] = waitingScript(100);
    make<CUpperShaftControlEMC>(1);
    request(0, 0);
    request(1, 50);
    EXPECT_EQ(at(), "runScript");
    threads_.advance(20);
    EXPECT_EQ(at(), "run");
    answer(1, 0);
    onIt([](CUpperShaftControl& s) { s.stopAtTop(true); });
    answer(0, 5);
    trail_->take();
    // The resume asserts the run condition first and then runs its script; the shaft moves when
    // the script has succeeded.
    onIt([](CUpperShaftControl& s) { s.resume(); });
    EXPECT_EQ(at(), "resumeScript");
    EXPECT_EQ(trail_->take(), std::vector<std::string>{"assert USC_Default"});
    EXPECT_EQ(leds(), kAllOff);
    threads_.advance(20);
    EXPECT_EQ(at(), "run");
    // The speed is the one requested before the soft stop, 50 percent of 1000, so it was kept over
    // the pause.
    EXPECT_EQ(trail_->take(), std::vector<std::string>{"move  1 1 502"});
}

TEST_F(UscStrategyTest, EmbroiderySoftStopDuringTheStartScriptAbortsIt) {
    // Far longer than the time the test lets pass, so the script can end here just by being
    // aborted.
    scriptMembers()["_action_startusc.xml"] = waitingScript(10000);
    make<CUpperShaftControlEMC>(1);
    request(0, 0);
    request(1, 50);
    EXPECT_EQ(at(), "runScript");
    trail_->take();
    onIt([](CUpperShaftControl& s) { s.stopAtTop(true); });
    threads_.advance(5);
    EXPECT_EQ(at(), "stop");
    // The shaft had not started, so no move is needed to stop it; the run condition is released.
    EXPECT_EQ(trail_->take(), std::vector<std::string>{"ignore USC_Default"});
    EXPECT_EQ(sensor_->results.values().back(), 0);
}

namespace {

// Serves every script the build zips into the working folder's
// "startupscripts.zip", under the member name it has there.
void serveShippedScripts() {
    // The macro must be a string literal, as the folder is joined to it at compile time. The
    // scripts are read from the source tree, not from a built archive.
    for (const auto& entry : std::filesystem::directory_iterator(TQX_SOURCE_DIR "/data/startupscripts")) {
        if (entry.path().extension() != ".xml") continue;
        // Read in binary so that the line ends reach the parser as they are in the file.
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        scriptMembers()[entry.path().filename().string()] = text.str();
    }
}

// Notes how a script ended. run gets its address, so it has to live until the executer has been
// terminated.
class ScriptResults : public CMDI::CCmdExecuter::ICmdExecuterCB {
public:
    void onFailed() override { results.add("failed"); }
    void onSuccessful() override { results.add("ok"); }
    msgitest::Log<std::string> results;
};

// The sewing strategy, telling how each of its scripts ended.
class ScriptWatchingSWC : public CUpperShaftControlSWC {
public:
    using CUpperShaftControlSWC::CUpperShaftControlSWC;
    void toScriptFailed() override {
        // Logged before the call to the base, which carries on with the strategy's own work. The
        // override adds to the behaviour and must not replace it.
        scripts.add("failed");
        CUpperShaftControlSWC::toScriptFailed();
    }
    void toScriptOk() override {
        scripts.add("ok");
        CUpperShaftControlSWC::toScriptOk();
    }
    msgitest::Log<std::string> scripts;
};

}  // namespace

TEST_F(UscStrategyTest, ShippedScriptsLoadAndEndWithSuccess) {
    serveShippedScripts();
    for (const char* member :
         {"_action_startusc.xml", "_action_stopusc.xml", "_action_startkickback.xml", "_action_resumeusc.xml"}) {
        SCOPED_TRACE(member);
        // Declared inside the loop, so each script has its own results. The executer is terminated
        // and drained at the end of each round, before this object goes.
        ScriptResults done;
        CMDI::CCmdExecuter* executer = nullptr;
        bool loaded = false;
        threads_.runOn(swc_, [&] {
            executer = new CMDI::CCmdExecuter(swc_);
            // The name has the archive before the bar and the member after it. The text comes from
            // memory through the container type registered in SetUp.
            loaded = executer->load(std::string("startupscripts.zip|") + member);
            if (loaded) executer->run(&done, false);
        });
        threads_.drain();
        EXPECT_TRUE(loaded);
        EXPECT_EQ(done.results.values(), std::vector<std::string>{"ok"});
        threads_.runOn(swc_, [&] { executer->terminate(); });
        threads_.drain();
    }
}

// With the shipped scripts a start, a stop and a kick-back each run their
// script to success and go on as without one.
TEST_F(UscStrategyTest, SewingRunsTheShippedScriptsOnStartStopAndKickback) {
    serveShippedScripts();
    ScriptWatchingSWC* sewing = nullptr;
    threads_.runOn(swc_, [&] {
        // Made directly and not by the manager, which would give the plain sewing strategy. The
        // manager does not know it, so the test has to delete it itself.
        sewing = new ScriptWatchingSWC(swc_);
        sewing->setCallback(&owner_);
        sewing->setSecondCallback(&owner_);
    });
    threads_.drain();
    const auto scripts = [&] { return sewing->scripts.size(); };
    request(0, 0);
    const size_t afterFirstStop = scripts();
    // The stop script runs already on the first idle stop, before the machine has sewn. The later
    // counts start from this one.
    EXPECT_EQ(afterFirstStop, 1u) << "stop script";

    request(1, 50);
    EXPECT_EQ(scripts(), afterFirstStop + 1) << "start script";
    EXPECT_EQ(conditions_->checked.values(), std::vector<std::string>{"USC_Default"});
    EXPECT_EQ(drive_->moves.values(), (std::vector<Move>{{"", 1, 1, 502}}));
    answer(1, 0);
    request(0, 0);
    answer(0, 0);
    EXPECT_EQ(owner_.events.values(), (std::vector<std::string>{"started", "stopped"}));
    EXPECT_EQ(scripts(), afterFirstStop + 2) << "stop script";

    // The idle stop before the kick-back adds no script run, as the total at the end confirms.
    request(0, 0);
    request(6, 1);
    // The shaft is reported outside the window, so the conditions are checked and the needle goes
    // to the bottom.
    window("USC_Kickback", false);
    EXPECT_EQ(conditions_->checked.values().back(), "USC_Kickback");
    EXPECT_EQ(drive_->moves.values().back(), (Move{CUpperShaftControl::kNeedleStopBottom, 1, 0, 25}));
    // Lets the hold time of the kick-back run out.
    threads_.advance(50);
    std::string state;
    threads_.runOn(swc_, [&] { state = sewing->getStateName(); });
    EXPECT_EQ(state, "stopZero");

    // The kick-back's script, then the stop script on the way back to stop.
    EXPECT_EQ(sewing->scripts.values(), std::vector<std::string>(afterFirstStop + 4, "ok"));
    // Deleted on its owner thread, while its callback object and the receivers of its messages
    // still exist.
    threads_.runOn(swc_, [&] { delete sewing; });
    threads_.drain();
}

TEST_F(UscStrategyTest, PaintingAttachmentHoldsTheShaftInItsWindows) {
    make<CUpperShaftControlBrushex>(3);
    request(0, 0);
    trail_->take();
    request(1, 50);
    // The run condition is asserted, released and asserted again before the shaft moves to the
    // needle-down window. The requested 50 percent does not appear: this strategy moves at 100.
    EXPECT_EQ(trail_->take(), (std::vector<std::string>{"check EBY_ModuleAttached", "check EBY_ModuleReady",
                                                        "assert USC_Default", "ignore USC_Default",
                                                        "assert USC_Default", "move BX_NeedleDown soft 1 0 100"}));
    EXPECT_EQ(at(), "state_PosNeedleDown");
    // The two stops from taking up the sensor. The start is not told yet, as the shaft has not
    // reached its window.
    EXPECT_EQ(owner_.events.size(), 2u);
    // This strategy goes by the window messages and not by the drive's results, so the start
    // counts when the shaft is inside the window.
    window("BX_NeedleDown", true);
    EXPECT_EQ(at(), "state_NeedleDown");
    // Leaving and entering the window again: no move, started once more.
    window("BX_NeedleDown", false);
    EXPECT_EQ(at(), "state_PosNeedleDown");
    window("BX_NeedleDown", true);
    EXPECT_EQ(owner_.events.values(), (std::vector<std::string>{"stopped", "stopped", "started", "started"}));
    // A speed change and the main drive's results change nothing.
    request(3, 100);
    answer(1, 0);
    answer(0, 0);
    EXPECT_EQ(at(), "state_NeedleDown");
    EXPECT_TRUE(trail_->take().empty());

    // Captured from here on, so the counts below hold just the needle-up states.
    testsupport::TraceCapture capture;
    onIt([](CUpperShaftControl& s) { s.stopAtTop(true); });
    window("BX_NeedleUp", true);
    EXPECT_EQ(at(), "state_NeedleUp");
    EXPECT_EQ(owner_.events.values().back(), "soft stopped");
    window("BX_NeedleUp", false);  // pushed out: the soft move again
    window("BX_NeedleUp", true);
    // Once for the soft stop and once more after the shaft was pushed out of the window and came
    // back.
    EXPECT_EQ(capture.count("enter state_PosNeedleUp"), 2);
    EXPECT_EQ(capture.count("enter state_NeedleUp"), 2);
    // The resume asserts the run condition again before the shaft goes down. The soft stop itself
    // did not release it.
    onIt([](CUpperShaftControl& s) { s.resume(); });
    EXPECT_EQ(at(), "state_PosNeedleDown");
    EXPECT_EQ(trail_->take(),
              (std::vector<std::string>{"move BX_NeedleUp soft 1 0 100", "move BX_NeedleUp soft 1 0 100",
                                        "assert USC_Default", "move BX_NeedleDown soft 1 0 100"}));

    // A full stop from the needle-up window ends with the direction-free move.
    window("BX_NeedleDown", true);
    onIt([](CUpperShaftControl& s) { s.stopAtTop(true); });
    window("BX_NeedleUp", true);
    // The shaft is already at the top, yet the full stop asks for a move and waits in
    // state_PosStop until the window has been reported left and entered again.
    onIt([](CUpperShaftControl& s) { s.stopAtTop(false); });
    EXPECT_EQ(at(), "state_PosStop");
    window("BX_NeedleUp", false);
    window("BX_NeedleUp", true);
    EXPECT_EQ(at(), "state_Stop");
    EXPECT_EQ(trail_->take(), (std::vector<std::string>{"move BX_NeedleUp soft 1 0 100", "move BX_NeedleUp 1 0 100",
                                                        "ignore USC_Default", "move BX_NeedleUp 0 0 100"}));
    EXPECT_EQ(sensor_->results.values(), (std::vector<int32_t>{7, 0, 1, 0, 0}));
    EXPECT_EQ(owner_.events.values().back(), "stopped");
}

TEST_F(UscStrategyTest, PaintingAttachmentStartEndsWhenTheConditionsFail) {
    make<CUpperShaftControlBrushex>(3);
    request(0, 0);
    // The start condition set does not become fulfilled within its second.
    trail_->violated = {"USC_Default"};
    // The violated set of the trail decides about asserted conditions, that of conditions_ about
    // plain checks. Here the module checks pass and the assertion fails.
    trail_->take();
    request(1, 50);
    EXPECT_EQ(at(), "checkStartConditions");
    // At 10 ms a step this is 990 ms, just short of the second. The two steps that follow make it
    // 1010 ms and end the start.
    threads_.advance(99);
    EXPECT_EQ(at(), "checkStartConditions");
    threads_.advance(2);
    EXPECT_EQ(at(), "state_Stop");
    EXPECT_EQ(trail_->take(),
              (std::vector<std::string>{"check EBY_ModuleAttached", "check EBY_ModuleReady", "assert USC_Default",
                                        "ignore USC_Default", "ignore USC_Default"}));
    EXPECT_EQ(sensor_->results.values(), (std::vector<int32_t>{7, 0, 1, 0, 0}));
    // A module that is not attached: the needle goes up, the start ends.
    trail_->violated.clear();
    // Now the plain check fails, so the start ends before the run condition is asserted.
    conditions_->violated = {"EBY_ModuleAttached"};
    request(1, 50);
    EXPECT_EQ(at(), "state_Stop");
    // Leaving the move releases the run condition set, then the transition does again.
    EXPECT_EQ(trail_->take(), (std::vector<std::string>{"check EBY_ModuleAttached", "ignore USC_Default",
                                                        "ignore USC_Default", "move BX_NeedleUp 1 0 100"}));
}

// Requests that the strategies have no use for are dropped with a warning.
TEST_F(UscStrategyTest, RequestsWithoutMeaningAreIgnored) {
    for (int32_t mode : {1, 3}) {
        SCOPED_TRACE(mode);
        // Renewed by hand for each mode, as the manager holds one strategy for the thread.
        TearDown();
        SetUp();
        if (mode == 1)
            make<CUpperShaftControlEMC>(1);
        else
            make<CUpperShaftControlBrushex>(3);
        request(0, 0);
        const std::string before = at();
        testsupport::TraceCapture capture;
        request(8, 0);  // a stop without zero, as the host can send it by name
        EXPECT_TRUE(capture.contains("toMSSStopNozero"));
        // These are called directly on the owner thread. Each must leave a trace line with its
        // name and not change the state.
        onIt([](CUpperShaftControl& s) {
            s.toPresserFootIsDown();
            s.toPresserFootIsUp();
            s.toStartAccept();
        });
        for (const char* name : {"toPresserFootIsDown", "toPresserFootIsUp", "toStartAccept"})
            EXPECT_TRUE(capture.contains(name)) << name;
        // The timer call is tried on the embroidery strategy alone.
        if (mode == 1) {
            onIt([](CUpperShaftControl& s) { s.onTimer(); });
            EXPECT_TRUE(capture.contains("onTimer"));
        }
        EXPECT_EQ(at(), before);
    }
}

TEST_F(UscStrategyTest, AMinimumSpeedAboveTheCeilingRunsAtTheCeiling) {
    // Replaces the 1000 of SetUp before the strategy is made. The limit is now below 5, the lowest
    // speed of the formula, and the limit has to win.
    publishSpeedLimit(3);
    make<CUpperShaftControlEMC>(1);
    request(0, 0);
    request(1, 50);
    EXPECT_EQ(trail_->take().back(), "move  1 1 3");
}

namespace {

// The embroidery and the painting-attachment strategies on the real main drive.
class UscStrategiesOnTheDriveTest : public UscOnTheDriveTest {
protected:
    void SetUp() override {
        UscOnTheDriveTest::SetUp();
        // Answers the asserted conditions, which the base fixture's checker does not receive. The
        // strategies used here could not finish their start without it.
        threads_.runOn(ums_, [&] { trail_ = std::make_unique<Trail>(); });
    }
    void TearDown() override {
        threads_.runOn(ums_, [&] { trail_.reset(); });
        UscOnTheDriveTest::TearDown();
    }
    // Replaces the sewing strategy by the one of the mode.
    template <class S>
    S* use(int32_t mode) {
        S* made = nullptr;
        threads_.runOn(swc_, [&] {
            // The sewing strategy of the base has to go first, as the manager gives null while one
            // exists. The base's strategy_ dangles from here on, so tests must call at instead of
            // state.
            manager_.destroy(swc_);
            made = static_cast<S*>(manager_.create(mode, swc_));
            made->setCallback(&owner_);
            made->setSecondCallback(&owner_);
        });
        threads_.drain();
        // Valid while the new strategy lives, until TearDown of the base destroys it.
        nameOf_ = [made] { return std::string(made->getStateName()); };
        return made;
    }
    std::string at() {
        std::string name;
        threads_.runOn(swc_, [&] { name = nameOf_(); });
        return name;
    }

    std::unique_ptr<Trail> trail_;
    Owner owner_;
    std::function<std::string()> nameOf_;
};

}  // namespace

TEST_F(UscStrategiesOnTheDriveTest, EmbroideryRunsTheShaftAndStopsWithTheNeedleUp) {
    use<CUpperShaftControlEMC>(1);
    request(0, 0);
    ASSERT_EQ(at(), "stop");
    request(1, 50);  // 5 + (1200 - 5) * 50 / 100
    // 5 + 597.5 = 602.5, with the fraction dropped.
    EXPECT_EQ(moves_->moves.values(), (std::vector<Move>{{"", 1, 1, 602}}));
    const uint32_t from = position();
    step(100);
    EXPECT_NE(position(), from) << "the shaft turns";
    // The start now comes from the real drive's result, without an answer by the test.
    EXPECT_EQ(owner_.events.values(), std::vector<std::string>{"started"});
    request(0, 0);
    EXPECT_EQ(moves_->moves.values().back(), (Move{CUpperShaftControl::kNeedleStopTop, 1, 1, 25}));
    // The state is checked when the shaft stands, because the strategy waits for the drive's stop
    // result.
    untilStill(2000);
    EXPECT_EQ(at(), "stop");
    EXPECT_TRUE(inWindow(CUpperShaftControl::kNeedleStopTop)) << position();
    EXPECT_EQ(owner_.events.values(), (std::vector<std::string>{"started", "stopped"}));
    EXPECT_EQ(sensor_->results.values().back(), 0);
}

TEST_F(UscStrategiesOnTheDriveTest, PaintingAttachmentStartsInTheNeedleDownWindow) {
    use<CUpperShaftControlBrushex>(3);
    request(0, 0);
    request(1, 50);
    // The move starts in the direction 1 with 0 rotations. The ticks after it bring the shaft into
    // the window.
    EXPECT_EQ(moves_->moves.values(), (std::vector<Move>{{"BX_NeedleDown", 1, 0, 100}}));
    // Started once the window messages show the shaft in the needle-down window.
    for (int i = 0; i < 2000 && owner_.events.size() < 3; ++i) step(1);
    EXPECT_EQ(owner_.events.values(), (std::vector<std::string>{"stopped", "stopped", "started"}));
    untilStill(2000);
    threads_.runOn(swc_, [&] { manager_.get(swc_)->stopAtTop(true); });
    threads_.drain();
    // These ticks get the shaft going. Without them untilStill could take the time before the
    // movement for its end.
    step(100);
    untilStill(2000);
    EXPECT_TRUE(inWindow("BX_NeedleUp")) << position();
    EXPECT_EQ(at(), "state_NeedleUp");
    EXPECT_EQ(owner_.events.values().back(), "soft stopped");
}

namespace {

// The stitch regulator: records the sew requests; the test answers them.
class TestRegulator : public ASLI::CMsgASLSew::CMsgASLSewReceiver,
                      public ASLI::CMsgASLSewResult::CMsgASLSewResultSender {
public:
    // Keeps the command and the serial number, so that the test can answer the latest request as
    // it does for the main drive.
    void onMsgASLSew(const ASLI::CMsgASLSew& message) override {
        commands.add(message.getCommand());
        lastId = static_cast<int32_t>(message.getSerialNumber());
    }
    msgitest::Log<int32_t> commands;
    int32_t lastId = 0;
};

// The owner of the two needle stop parameters: records the change requests.
class NeedleStopOwner : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    // Subscribes to the needle stops of both strategies. A request for the wrong one would thus
    // show up in the log instead of going unseen.
    NeedleStopOwner() {
        subscribe(CUpperShaftControl::kNeedleStopIsUpId);
        subscribe(CUpperShaftControlDQP::kDqpNeedleStopIsUpId);
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
        const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
        requests.add({parameter->getId(), value != nullptr && value->asLong() != 0});
    }
    msgitest::Log<std::pair<int32_t, bool>> requests;
};

using Commands = std::vector<int32_t>;
using Results = std::vector<int32_t>;

class DqpStrategyTest : public UscTest {
protected:
    void SetUp() override {
        UscTest::SetUp();
        // Made before the strategy, so that its first request already finds a receiver.
        threads_.runOn(ums_, [&] { regulator_ = std::make_unique<TestRegulator>(); });
        threads_.runOn(swc_, [&] {
            // A checked cast here, as the tests depend on mode 2 giving the regulator's strategy.
            // The ASSERT leaves just the lambda; GoogleTest then skips the test body.
            dqp_ = dynamic_cast<CUpperShaftControlDQP*>(manager_.create(2, swc_));
            ASSERT_NE(dqp_, nullptr);
            dqp_->setCallback(&owner_);
            dqp_->setSecondCallback(&owner_);
        });
        threads_.drain();
    }
    void TearDown() override {
        // The regulator goes before the base destroys the strategy.
        threads_.runOn(ums_, [&] { regulator_.reset(); });
        UscTest::TearDown();
    }
    std::string at() {
        std::string name;
        threads_.runOn(swc_, [&] { name = dqp_->getStateName(); });
        return name;
    }
    void onDqp(const std::function<void(CUpperShaftControlDQP&)>& fn) {
        threads_.runOn(swc_, [&] { fn(*dqp_); });
        threads_.drain();
    }
    // The regulator's answer to its last request (or to the given id).
    void sewResult(int32_t result, int32_t id = 0) {
        // As for the main drive, an id of 0 stands for the latest request.
        threads_.runOn(ums_, [&] { regulator_->send(result, id ? id : regulator_->lastId); });
        threads_.drain();
    }
    // Stopped, then started with the MSS state (1 foot control, 2 key).
    void startRegulated(int32_t how = 1) {
        // The idle stop comes first, as the start is accepted from the stop state. It can be
        // called again after each completed stop.
        request(0, 0);
        request(how, 100);
        EXPECT_EQ(at(), "speed");
    }
    Results results() { return sensor_->results.values(); }

    std::unique_ptr<TestRegulator> regulator_;
    // Owned by the manager, which destroys it in TearDown of the base.
    CUpperShaftControlDQP* dqp_ = nullptr;
};

}  // namespace

TEST_F(DqpStrategyTest, ARunIsGatedThenHandedToTheRegulator) {
    EXPECT_EQ(at(), "Init");
    request(0, 0);
    EXPECT_EQ(at(), "stop");
    EXPECT_EQ(results(), (Results{7, 0}));
    EXPECT_TRUE(KICI::CMsgKICActivateLED::getLastLEDState(4));  // ready

    // Key first, then the foot control: the command follows the last start source.
    struct Case {
        int32_t how;
        int32_t command;
    };
    // The second round starts from the stop state the first one ends in, so it also shows that a
    // finished run leaves the strategy ready for the next.
    for (const Case& c : {Case{2, 2}, Case{1, 1}}) {
        request(c.how, 100);
        EXPECT_EQ(at(), "speed");
        EXPECT_EQ(regulator_->commands.values().back(), c.command);
        EXPECT_EQ(results().back(), 1);
        // Stopping is an order to the regulator, command 0. The strategy then waits in posSWC
        // until the regulator reports the end.
        onDqp([](CUpperShaftControlDQP& s) { s.stopAtBottom(false); });
        EXPECT_EQ(at(), "posSWC");
        EXPECT_EQ(regulator_->commands.values().back(), 0);
        sewResult(1);
        EXPECT_EQ(at(), "stop");
        EXPECT_EQ(results().back(), 0);
    }
    // The strategy never moves the shaft itself while the regulator sews.
    EXPECT_TRUE(drive_->moves.values().empty());
    // The speed belongs to the regulator here, so the strategy has none of its own to report.
    EXPECT_EQ(dqp_->getMaxSpeed(), 0u);
}

TEST_F(DqpStrategyTest, OnlyTheEndOfItsLastRequestEndsARun) {
    startRegulated();
    // Kept for two purposes: to build an id that is not the strategy's, and to answer the real
    // request at the end.
    const int32_t start = regulator_->lastId;
    sewResult(0);             // not an end
    sewResult(1, start + 7);  // not its request
    EXPECT_EQ(at(), "speed");
    // No stop was ordered before. The result 1 with the right id is enough to end the run.
    sewResult(1, start);  // the regulator ended the run on its own
    EXPECT_EQ(at(), "stop");
}

TEST_F(DqpStrategyTest, StopsOrderTheRegulatorToStop) {
    struct Case {
        std::function<void()> stop;
        const char* waiting;
        int32_t command;
    };
    // The foot control waits in posMSS and the sewing controller in posSWC. A failed condition
    // waits like the latter but gives the regulator command 3 instead of 0.
    const Case cases[] = {
        {[&] { request(0, 0); }, "posMSS", 0},
        {[&] { onDqp([](CUpperShaftControlDQP& s) { s.stopAtTop(true); }); }, "posSWC", 0},
        {[&] { onDqp([](CUpperShaftControlDQP& s) { s.toConditionsFailed(); }); }, "posSWC", 3},
    };
    for (const Case& c : cases) {
        startRegulated();
        c.stop();
        EXPECT_EQ(at(), c.waiting);
        EXPECT_EQ(regulator_->commands.values().back(), c.command);
        sewResult(1);
        EXPECT_EQ(at(), "stop");
        EXPECT_EQ(results().back(), 0);
    }
}

TEST_F(DqpStrategyTest, TheFootControlAgainInPosMSSRestartsWithoutACheck) {
    startRegulated();
    request(0, 0);
    EXPECT_EQ(at(), "posMSS");
    // Counted before the restart, so that a further check would show as a difference.
    const size_t checks = conditions_->checked.size();
    // The regulator has not answered the stop yet, so the run it belongs to is still open and goes
    // on with a new start command.
    request(1, 100);
    EXPECT_EQ(at(), "speed");
    EXPECT_EQ(regulator_->commands.values(), (Commands{1, 0, 1}));
    EXPECT_EQ(conditions_->checked.size(), checks);
}

TEST_F(DqpStrategyTest, AFailedStartConditionStartsNoRegulator) {
    request(0, 0);
    conditions_->ok = false;
    request(1, 100);
    EXPECT_EQ(at(), "stop");
    EXPECT_TRUE(regulator_->commands.values().empty());
    // The start was first acknowledged with 1, then the failed check brought the stop with 0.
    EXPECT_EQ(results(), (Results{7, 0, 1, 0}));
}

TEST_F(DqpStrategyTest, EveryMainDriveResultMovesTheObserver) {
    startRegulated();
    // The id belongs to no move of the strategy. During a regulated run the regulator moves the
    // shaft, so the owner is told by each result whatever its id, except that a soft stop is left
    // out.
    answer(0, 5, 4711);  // a soft-stop result: the observer stays
    EXPECT_TRUE(owner_.events.values().empty());
    answer(1, 0, 4711);  // a move of the regulator started
    EXPECT_EQ(owner_.events.values(), (std::vector<std::string>{"started"}));
    answer(-1, 3, 4711);  // control lost: reported as a stop
    EXPECT_EQ(owner_.events.values().back(), "stopped");
    // The results reached the owner but did not change the strategy: its run ends by the
    // regulator's result.
    EXPECT_EQ(at(), "speed");
}

TEST_F(DqpStrategyTest, KickbackEndsWithTheDrivesStopResult) {
    request(0, 0);
    request(6, 1);
    EXPECT_EQ(at(), "waitPos");
    threads_.runOn(ums_, [&] {
        // Plays the window message with the shaft inside, so the needle goes to the top without a
        // condition check in between.
        UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender().send("USC_Kickback", true, 1, 0);
    });
    threads_.drain();
    EXPECT_EQ(at(), "runKickback");
    EXPECT_EQ(drive_->moves.values().back(), (Move{CUpperShaftControl::kNeedleStopTop, 1, 0, 25}));
    // Releasing the key does not end the kick-back here, nor does a lost control. It ends with the
    // stop result, while the sewing strategy waits for its hold time.
    request(6, 0);  // released: dropped
    answer(-1, 3);  // no stop of the strategy
    EXPECT_EQ(at(), "runKickback");
    answer(0, 0);
    EXPECT_EQ(at(), "stop");
}

TEST_F(DqpStrategyTest, FadingRunsTheShaftItselfAndEndsAtTheBigWindow) {
    request(0, 0);
    // Fading does not involve the regulator. The strategy sends the move itself, as the log of the
    // main drive shows.
    onDqp([](CUpperShaftControlDQP& s) { s.startFading(); });
    EXPECT_EQ(at(), "run");
    EXPECT_EQ(drive_->moves.values().back(), (Move{"", 1, 1, 60}));
    onDqp([](CUpperShaftControlDQP& s) { s.stopAtPreselectedPosition(false); });
    EXPECT_EQ(at(), "pos");
    // The stop goes to the big window at the fading speed of 60 and in the running direction.
    EXPECT_EQ(drive_->moves.values().back(), (Move{CUpperShaftControl::kBigWindow, 1, 0, 60}));
    answer(0, 0);
    EXPECT_EQ(at(), "stop");
    // Fading during a regulated run is dropped.
    startRegulated();
    onDqp([](CUpperShaftControlDQP& s) { s.startFading(); });
    EXPECT_EQ(at(), "speed");
}

TEST_F(DqpStrategyTest, SensorRequestsOutsideItsStatesAndSpeedChangesAreDropped) {
    startRegulated();
    const size_t before = results().size();
    // Known states that do not fit a regulated run and an unknown one, 42. None of them gets an
    // answer, moves the shaft or reaches the regulator.
    for (int32_t state : {-1, 3, 4, 5, 8, 42}) request(state, 50);
    publishSpeedLimit(300);
    onDqp([](CUpperShaftControlDQP& s) {
        // The speed calls also have no effect, since the regulator sets the speed during the run.
        s.setSpeedLimit(200);
        s.updateMaxSpeed();
        s.applyFadingSpeed();
    });
    EXPECT_EQ(at(), "speed");
    EXPECT_EQ(results().size(), before);
    // Just the start command of the run itself.
    EXPECT_EQ(regulator_->commands.values(), Commands{1});
    EXPECT_TRUE(drive_->moves.values().empty());
}

TEST_F(DqpStrategyTest, TheToggleKeyFlipsTheRegulatorsNeedleStop) {
    request(0, 0);
    std::unique_ptr<NeedleStopOwner> parameters;
    threads_.runOn(ums_, [&] { parameters = std::make_unique<NeedleStopOwner>(); });
    auto toggle = [&] {
        threads_.runOn(mss_, [] { MSSI::CMsgMSSToggleStopPosition::CMsgMSSToggleStopPositionSender().send(); });
        threads_.drain();
    };
    // Plays the answer of the parameter's owner for this strategy's own needle stop.
    auto publish = [&](bool up) {
        threads_.runOn(ums_, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(MMU::CRcPtrConst<PARI::CParameter>(
                new PARI::CParameter(CUpperShaftControlDQP::kDqpNeedleStopIsUpId, new PARI::CVariant(up))));
        });
        threads_.drain();
    };
    toggle();  // never published: taken as down
    publish(true);
    toggle();
    using Request = std::pair<int32_t, bool>;
    const int32_t id = CUpperShaftControlDQP::kDqpNeedleStopIsUpId;
    // Two requests, both for the regulator's parameter. The owner also listens for the sewing
    // strategy's, so a request for that one would make this list longer.
    EXPECT_EQ(parameters->requests.values(), (std::vector<Request>{{id, true}, {id, false}}));
    EXPECT_EQ(at(), "stop");
    threads_.runOn(ums_, [&] { parameters.reset(); });
}

}  // namespace usc_tests
