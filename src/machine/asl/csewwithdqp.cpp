/*
 * Runs one regulated seam as a statechart, being both a command for the runner and the callback of
 * the commands it queues there itself. Shaft results, command results and stop requests are posted
 * as events, so the decisions are taken in the chart's transitions. A run goes through start
 * stitches, measuring, the stop, any securing stitches and the big window, and SewingStartStitch()
 * then reports the outcome held in stopResult_. The chart must have been started by initialize(),
 * and the three commands and the runner must be set, before the first execute().
 */
#include "asl/csewwithdqp.h"

#include <string>

#include "asl/aslevents.h"
#include "asl/asltrace.h"
#include "asl/ccommandrunner.h"
#include "asl/cgetsensordata.h"
#include "asl/cstartmeasurement.h"
#include "asl/cstopmeasurement.h"
#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"

namespace ASL {

namespace {

constexpr const char* kNeedleStopTop = "USC_NeedleStopTop";
constexpr const char* kNeedleStopBottom = "USC_NeedleStopBottom";
constexpr const char* kOneShot = "ASL_OneShot";
constexpr const char* kBigWindow = "USCT_BigWindow";
constexpr uint32_t kStopSpeed = 100;

}  // namespace

// Declares the states first and then the transitions, which need the handles of the states they
// join. Where two transitions share a state and an event, the guarded one comes first and the
// unguarded one serves as the else branch. The chart is handed over last, when it is complete.
CSewWithDqp::CSewWithDqp(CDQPReader* reader, CDQPWriter* writer, OMThread* thread)
    : OMReactive(thread), CDqpCommand(reader, writer) {
    TQX_CHECK(thread != nullptr && thread != OMMainThread::instance(false));
    using C = CSewWithDqp;
    // Makes an action that stores the outcome of the stop command; a null text stores it without a
    // trace. The texts are literals, so the captured pointer stays valid.
    const auto result = [](uint8_t value, const char* text) {
        return [value, text](C& o) {
            o.stopResult_ = value;
            if (text != nullptr) trace(TCSI::TL_INFO, text);
        };
    };
    // A stop on request drops the securing stitches still due, so the later choice finds 0 and
    // sews none.
    const auto clearSecuringAndStop = [](C& o) {
        o.remainingSecuringStitches_ = 0;
        o.doStop();
    };
    const auto stopAll = [](C& o) {
        o.stopSensorData();
        o.StopMeasurement();
    };

    auto working = chart_.orState("working");
    auto startStitch = chart_.orState("sewingStartStitch", working);
    auto idle =
        chart_.leaf("dqpSewingIdle", startStitch).tag(dqpSewingIdle).entry(traced("sewingStartStitch: dqpSewingIdle"));
    auto startStitches = chart_.leaf("sewingStartStitches", startStitch)
                             .tag(sewingStartStitches)
                             .entry(traced("sewingStartStitch: sewingStartStitches"));
    auto startStopping = chart_.leaf("sewingStartStitch_stopping", startStitch)
                             .tag(sewingStartStitch_stopping)
                             .entry(traced("sewingStartStitch: stopping"));
    auto startDone = chart_.leaf("sewingStartStitch_DONEHelperState", startStitch).tag(connector);
    auto done = chart_.leaf("DONEHelperState", startStitch).tag(connector);

    // The entry queues the start command, so each way into this state starts a measurement. Moves
    // between its substates do not leave it and so do not queue another.
    auto sewing = chart_.orState("dqpSewing", working).entry([](C& o) {
        trace(TCSI::TL_INFO, "dqpSewing");
        o.executeStartMeasurement();
    });
    auto starting =
        chart_.leaf("startingMeasurement", sewing).tag(startingMeasurement).entry(traced("startingMeasurement"));
    auto active = chart_.leaf("sewingActive", sewing).tag(sewingActive).entry(traced("sewingActive"));
    // The timeout limits how long the fabric may stand still. It begins on entry, and since
    // evASLFabricNotMoved is handled here without a change of state, further reports of standstill
    // do not restart it.
    auto passive =
        chart_.leaf("sewingPassive", sewing).tag(sewingPassive).entry(traced("sewingPassive")).timeout([](C& o) {
            return static_cast<int32_t>(o.switchOffTime_);
        });
    // Entering queues the stop command while the shaft may still be running to its position. The
    // two answers can come in either order: the position moves the chart on, the command's result
    // is only stored.
    auto stoppingState = chart_.leaf("stopping", sewing).tag(stopping).entry([stopAll](C& o) {
        trace(TCSI::TL_INFO, "stopping");
        stopAll(o);
    });
    auto stop1 = chart_.leaf("DO_STOP_DQPSEWINGHelperState", sewing).tag(connector);
    auto stop2 = chart_.leaf("dqpSewing_DO_STOP_DQPSEWINGHelperState", sewing).tag(connector);
    auto stop3 = chart_.leaf("dqpSewing_dqpSewing_DO_STOP_DQPSEWINGHelperState", sewing).tag(connector);
    auto stop4 = chart_.leaf("dqpSewing_dqpSewing_dqpSewing_DO_STOP_DQPSEWINGHelperState", sewing).tag(connector);
    auto stop5 =
        chart_.leaf("dqpSewing_dqpSewing_dqpSewing_dqpSewing_DO_STOP_DQPSEWINGHelperState", sewing).tag(connector);

    auto stoppingSewing = chart_.orState("dqpStoppingSewing", working).entry(traced("State: dqpStoppingSewing"));
    // The default transition's choice between securing stitches and the end.
    auto choice = chart_.leaf("dqpStoppingSewingHelperState", stoppingSewing).tag(connector);
    auto securing = chart_.leaf("sewingSecuringStitches", stoppingSewing)
                        .tag(sewingSecuringStitches)
                        .entry(traced("sewingSecuringStitches"));
    auto positioning = chart_.leaf("positioningNeedle", stoppingSewing).tag(positioningNeedle).entry([](C& o) {
        trace(TCSI::TL_INFO, "positioningNeedle");
        o.doStop();
    });
    // If the stop command was answered before this state was entered, no further result would move
    // the chart on, so the entry posts evASLStopSewing to itself. With stopResult_ still eNone it
    // waits for the result.
    auto waitingStop = chart_.leaf("waitingForStopMeasurementExecution", stoppingSewing)
                           .tag(waitingForStopMeasurementExecution)
                           .entry([](C& o) {
                               trace(TCSI::TL_INFO, "waitingForStopMeasurementExecution");
                               o.resetInsertSecuringStitches();
                               if (o.stopResult_ != eNone) o.post(new evASLStopSewing());
                           });
    auto disabling =
        chart_.leaf("disablingSecurityCircuit", stoppingSewing).tag(disablingSecurityCircuit).entry([](C& o) {
            trace(TCSI::TL_INFO, "disablingSecurityCircuit");
            o.move(kBigWindow, false, 0, kStopSpeed);
        });
    auto stopped = chart_.leaf("STOPPEDHelperState", stoppingSewing).tag(connector);

    auto cancelled = chart_.leaf("DQPSewingCancelled", working).tag(DQPSewingCancelled).entry([stopAll](C& o) {
        trace(TCSI::TL_INFO, "DQPSewingCancelled");
        o.doStop();
        stopAll(o);
    });
    auto prepared = chart_.leaf("terminationPrepared").tag(terminationPrepared);

    chart_.on<evASLDoPrepareTerminate>(working).to(prepared);

    chart_.on<evASLDoStart>(idle)
        .guard([](C& o) { return o.shotModeEnabled_; })
        .action(&C::sewOneShotStitch)
        .to(startStitches);
    chart_.on<evASLDoStart>(idle)
        .action([](C& o) {
            trace(TCSI::TL_INFO, "CMsgUMSPositionWindowReachedReceiver::unregisterWindow(myPositionWindow);");
            o.move("", true, 0, kStopSpeed);
        })
        .to(startDone);
    // No measurement has been started yet, so the run ends here without a stop command; the
    // requester is told it is done.
    chart_.on<evASLMainDriveBlocked>(startStitches).action(&C::reportStoppedDone).to(idle);
    // The guard does work: while stitches are due it sends the next one and returns false, so the
    // chart stays here. With 4 due, the start sews one and leaves 3, three positions sew the rest,
    // and the fourth finds 0 and goes on to measuring.
    chart_.on<evASLOnRunToPositionDone>(startStitches)
        .guard([](C& o) { return o.checkRemainingSecuringStitches(); })
        .action(&C::resetInsertSecuringStitches)
        .to(done);
    chart_.on<evASLStopSewing>(startStitches).action(&C::doStop).to(startStopping);
    chart_.on<evASLMainDriveBlocked>(startStopping).action(&C::reportStoppedDone).to(idle);
    chart_.on<evASLOnRunToPositionDone>(startStopping).action(&C::SewingStartStitch).to(idle);
    chart_.completion(startDone).to(sewing);
    chart_.completion(done).to(sewing);

    chart_.on<evASLMainDriveBlocked>(starting).to(stop3);
    chart_.on<evASLStopSewing>(starting).action(clearSecuringAndStop).to(stoppingState);
    chart_.on<evASLCommandDone>(starting)
        .action([](C& o) {
            o.startContinuous();
            o.queueSensorData();
        })
        .to(active);

    chart_.on<evASLFabricNotMoved>(active).action(&C::queueSensorData).to(passive);
    // This path goes past stoppingState, whose entry would have queued the stop command, so the
    // action does it here.
    chart_.on<evASLMainDriveBlocked>(active).action(stopAll).to(stop4);
    chart_.on<evASLStopSewing>(active).action(clearSecuringAndStop).to(stoppingState);
    chart_.on<evASLCommandDone>(active).action(&C::queueSensorData);
    // Unlike a plain stop, this leaves remainingSecuringStitches_ alone, so the stitches are sewn
    // once the needle has reached its position.
    chart_.on<evASLSetSecuringStitches>(active).action(&C::doStop).to(stoppingState);

    chart_.on<evASLFabricNotMoved>(passive).action(&C::queueSensorData);
    chart_.on<evASLMainDriveBlocked>(passive).action(stopAll).to(stop2);
    chart_.on<evASLStopSewing>(passive).action(clearSecuringAndStop).to(stoppingState);
    chart_.onTimeout(passive)
        .action([](C& o) {
            trace(TCSI::TL_INFO, "switchOffTime");
            o.stopNeedleUp();
            o.remainingSecuringStitches_ = 0;
        })
        .to(stoppingState);
    chart_.on<evASLSetSecuringStitches>(passive).action(&C::doStop).to(stoppingState);
    chart_.on<evASLCommandDone>(passive).action(&C::queueSensorData).to(active);

    chart_.on<evASLMainDriveBlocked>(stoppingState).to(stop5);
    chart_.on<evASLOnRunToPositionDone>(stoppingState).to(stop1);
    chart_.on<evASLCommandDone>(stoppingState).action(result(eDone, "stopping: CStopMeasurement Done"));
    chart_.on<evASLCommandFailed>(stoppingState).action(result(eFailed, "stopping: CStopMeasurement Failed"));
    chart_.on<evASLCommandTimeout>(stoppingState).action(result(eTimeout, "stopping: CStopMeasurement Timeout"));
    for (auto helper : {stop1, stop2, stop3, stop4, stop5}) chart_.completion(helper).to(stoppingSewing);
    chart_.on<evASLCommandTimeout>(sewing).to(cancelled);
    chart_.on<evASLCommandFailed>(sewing).to(cancelled);

    // The blocked test comes first and cuts the evaluation short, so no securing stitch is sent to
    // a blocked drive. When the guard returns false it has already sent the first stitch, and
    // securing waits for its position.
    chart_.completion(choice)
        .guard([](C& o) { return o.mainDriveBlocked_ || o.checkRemainingSecuringStitches(); })
        .to(waitingStop);
    chart_.completion(choice).to(securing);
    chart_.on<evASLMainDriveBlocked>(securing).to(waitingStop);
    chart_.on<evASLOnRunToPositionDone>(securing)
        .guard([](C& o) { return o.checkRemainingSecuringStitches(); })
        .to(positioning);
    chart_.on<evASLStopSewing>(securing).to(positioning);
    chart_.on<evASLMainDriveBlocked>(positioning).to(waitingStop);
    chart_.on<evASLOnRunToPositionDone>(positioning).to(waitingStop);
    chart_.on<evASLCommandDone>(waitingStop).action(result(eDone, nullptr)).to(disabling);
    chart_.on<evASLCommandFailed>(waitingStop).action(result(eFailed, nullptr)).to(disabling);
    chart_.on<evASLCommandTimeout>(waitingStop).action(result(eTimeout, nullptr)).to(disabling);
    chart_.on<evASLStopSewing>(waitingStop).to(disabling);
    chart_.on<evASLOnRunToPositionDone>(disabling).action(&C::SewingStartStitch).to(stopped);
    // A main-drive failure ends the run as the position would: the runner is freed.
    chart_.on<evASLMainDriveBlocked>(disabling).action(&C::SewingStartStitch).to(stopped);
    chart_.completion(stopped).to(startStitch);
    // For results that come while stitches are sewn or the needle is positioned: they are kept for
    // the entry of waitingStop.
    chart_.on<evASLCommandDone>(stoppingSewing).action(result(eDone, "dqpStoppingSewing: CStopMeasurement Done"));
    chart_.on<evASLCommandFailed>(stoppingSewing).action(result(eFailed, "dqpStoppingSewing: CStopMeasurement Failed"));
    chart_.on<evASLCommandTimeout>(stoppingSewing)
        .action(result(eTimeout, "dqpStoppingSewing: CStopMeasurement Timeout"));

    // With the drive blocked no stop is requested, so no position will come.
    chart_.completion(cancelled).guard([](C& o) { return o.mainDriveBlocked_; }).to(stoppingSewing);
    chart_.on<evASLOnRunToPositionDone>(cancelled).to(stoppingSewing);
    chart_.on<evASLCommandDone>(cancelled).action(result(eDone, "DQPSewingCancelled: CStopMeasurement Done"));
    chart_.on<evASLCommandFailed>(cancelled).action(result(eFailed, "DQPSewingCancelled: CStopMeasurement Failed"));
    chart_.on<evASLCommandTimeout>(cancelled).action(result(eTimeout, "DQPSewingCancelled: CStopMeasurement Timeout"));
    setRootState(chart_.getRoot());
}

// The chart is a member and is destroyed before the OMReactive base, so the base must let go of
// its root first.
CSewWithDqp::~CSewWithDqp() { setRootState(nullptr); }

void CSewWithDqp::initialize(SYMI::CConfirmationTokenPtr token) {
    if (!startBehavior()) token->confirmFailed();
}

void CSewWithDqp::prepareTerminate(SYMI::CConfirmationTokenPtr token) { post(new evASLDoPrepareTerminate(token)); }

void CSewWithDqp::stopSewing() { post(new evASLStopSewing()); }

// The flag is set before the event is posted, so doStop() sees it, and it holds for each later
// stop until execute() clears it.
void CSewWithDqp::stopSewingWithPresserFootUp() {
    presserFootUp_ = true;
    stopSewing();
}

// The count changes at once, but the event has an effect only in sewingActive and sewingPassive,
// where it stops the shaft. A count set before the start is not cleared by execute() and is sewn
// as start stitches in shot mode.
void CSewWithDqp::setInsertSecuringStitches(bool insert) {
    if (!insert) {
        remainingSecuringStitches_ = 0;
        return;
    }
    remainingSecuringStitches_ = numberOfSecuringStitches_;
    post(new evASLSetSecuringStitches());
}

// What the last run left behind is cleared before the start event is posted, so the chart cannot
// begin with an old stopResult_ or blocked flag. The event is taken only in dqpSewingIdle.
void CSewWithDqp::execute(IDQPFootCB* callback, IDqpCommandExecutor* executor) {
    trace(TCSI::TL_INFO, "CSewWithDqp: execute");
    take(callback, executor);
    presserFootUp_ = false;
    mainDriveBlocked_ = false;
    stopResult_ = eNone;
    sensorData_->init();
    post(new evASLDoStart());
}

void CSewWithDqp::onStreamRead() { post(new evASLCommandDone()); }

void CSewWithDqp::onTimeout() {
    trace(TCSI::TL_INFO, "onReaderTimeout");
    post(new evASLCommandTimeout());
}

void CSewWithDqp::commandDone() { post(new evASLCommandDone()); }

void CSewWithDqp::commandFailed() { post(new evASLCommandFailed()); }

void CSewWithDqp::commandTimeout() { post(new evASLCommandTimeout()); }

void CSewWithDqp::fabricNotMoved() { post(new evASLFabricNotMoved()); }

void CSewWithDqp::modeIs(char mode) { post(new evASLModeIs(mode)); }

void CSewWithDqp::applicationStarted() { TQX_FATAL(); }

void CSewWithDqp::pageSizeIs(uint8_t) { TQX_FATAL(); }

void CSewWithDqp::move(const char* window, bool softStop, uint32_t rotations, uint32_t speed) {
    CMsgUMSMoveToWindowSender::send(window, softStop, 1, rotations, speed);
}

// With the drive blocked no move is sent, so no position will follow. The stop position is read
// anew from parameter 260 at each stop; if it is absent or null, the last known value stays, which
// is down at first. presserFootUp_ overrides it: the needle then stops at the top even if the
// setting says down.
void CSewWithDqp::doStop() {
    if (mainDriveBlocked_) return;
    const MMU::CRcPtrConst<PARI::CParameter> parameter =
        PARI::CMsgPARParameterChanged::getCurrentParameter(DQP_NEEDLE_STOP_POSITION_IS_UP);
    if (!parameter.isNull()) {
        const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
        if (value != nullptr && !value->isNull()) needleStopDown_ = !value->asBool();
    }
    if (presserFootUp_) {
        move(kNeedleStopTop, true, 1, kStopSpeed);
        trace(TCSI::TL_INFO, ">>> doStop: presserFootPositionIsUp");
    } else if (needleStopDown_) {
        move(kNeedleStopBottom, true, 1, kStopSpeed);
        trace(TCSI::TL_INFO, ">>> doStop: needleStopPositionIsDown");
    } else {
        move(kNeedleStopTop, true, 1, kStopSpeed);
        trace(TCSI::TL_INFO, ">>> doStop: needleStopPositionIsUp");
    }
}

void CSewWithDqp::stopNeedleUp() {
    if (!mainDriveBlocked_) move(kNeedleStopTop, true, 0, kStopSpeed);
}

// Returns true when no stitch is left. Otherwise it sends the next one and counts it off before
// returning false, so a second call for the same position would send one stitch too many.
bool CSewWithDqp::checkRemainingSecuringStitches() {
    trace(TCSI::TL_INFO, "checkRemainingSecuringStitches");
    if (remainingSecuringStitches_ == 0) return true;
    move(kOneShot, true, 1, securingStitchSpeed_);
    --remainingSecuringStitches_;
    return false;
}

// With no securing stitches due it still sews one; the test keeps the unsigned count from wrapping
// below 0.
void CSewWithDqp::sewOneShotStitch() {
    move(kOneShot, true, 1, securingStitchSpeed_);
    if (remainingSecuringStitches_ > 0) --remainingSecuringStitches_;
}

void CSewWithDqp::resetInsertSecuringStitches() {
    CMsgPARChangeParameterSender::send(MMU::CRcPtrConst<PARI::CParameter>(
        new PARI::CParameter(static_cast<uint16_t>(DQP_INSERT_SECURING_STITCHES), new PARI::CVariant(false))));
    remainingSecuringStitches_ = 0;
}

void CSewWithDqp::executeStartMeasurement() { runner_->addToCmdList(startMeasurement_, this); }

void CSewWithDqp::queueSensorData() { runner_->addToCmdList(sensorData_, this); }

void CSewWithDqp::stopSensorData() { sensorData_->stop(); }

void CSewWithDqp::startContinuous() { sensorData_->run(); }

// The list is cut back first, so that the stop command added afterwards is not removed with it.
// stopResult_ is reset before queueing, since another value would tell waitingStop that this stop
// has been answered.
void CSewWithDqp::StopMeasurement() {
    trace(TCSI::TL_INFO, "StopMeasurement");
    runner_->deleteLastCommands();
    stopResult_ = eNone;
    runner_->addToCmdList(stopMeasurement_->getCommand(), this);
}

// Reports one outcome, chosen by stopResult_, and then frees the runner. eNone counts as done: a
// run stopped during its start stitches has not queued a stop command.
void CSewWithDqp::SewingStartStitch() {
    switch (stopResult_) {
        case eNone:
            trace(TCSI::TL_INFO, "stoppedSewingWithDqp in SewingStartStitch");
            callback_->commandDone();
            break;
        case eDone:
            trace(TCSI::TL_INFO, "stoppedSewingWithDqp CommandDone");
            callback_->commandDone();
            break;
        case eFailed:
            trace(TCSI::TL_ERROR, "DQP-Command execution command CSewWithDqp failed.");
            callback_->commandFailed();
            break;
        case eTimeout:
            trace(TCSI::TL_ERROR, "DQP-Command execution command CSewWithDqp failed: Command Timeout.");
            callback_->commandTimeout();
            break;
        default:
            TQX_FATAL();
    }
    finish();
}

void CSewWithDqp::reportStoppedDone() {
    trace(TCSI::TL_INFO, "stoppedSewingWithDqp CommandDone");
    callback_->commandDone();
    finish();
}

// The flag is set before posting, so events already waiting ahead of this one find the drive
// blocked and doStop() sends no move.
void CSewWithDqp::onMainDriveBlocked() {
    mainDriveBlocked_ = true;
    post(new evASLMainDriveBlocked());
}

// Sorts shaft results by state: 0 means the position was reached, 1 needs no reaction, and -1
// counts as a blocked drive for reasons 1, 2, 4 and 6. So -1 with reason 3 is dropped silently,
// while state 2 or reason 7 is out of range and is logged.
void CSewWithDqp::onMsgUMSResult(const UMSI::CMsgUMSResult& message) {
    const int32_t state = message.getState();
    const int32_t reason = message.getReason();
    if (state < -1 || state > 1 || reason < 0 || reason > 6) {
        trace(TCSI::TL_ERROR,
              "onMsgUMSResult: State " + std::to_string(state) + " Reason " + std::to_string(reason) + " ignored");
        return;
    }
    if (state == 0) {
        post(new evASLOnRunToPositionDone());
        return;
    }
    if (state == 1) return;
    const char* text = nullptr;
    switch (reason) {
        case 1:
            text = "onMsgUMSResult: eUMSError_Blocking";
            break;
        case 2:
            text = "onMsgUMSResult: eUMSError_Current";
            break;
        case 4:
            text = "onMsgUMSResult: eUMSError_Startdisabled";
            break;
        case 6:
            text = "onMsgUMSResult: eUMSError_Exception";
            break;
        default:
            return;
    }
    trace(TCSI::TL_INFO, text);
    onMainDriveBlocked();
}

void CSewWithDqp::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "DQP_SWITCH_OFF_TIME", switchOffTime_);
    SERI::addAttribute(context, "DQP_NUMBER_OF_SECURING_STITCHES", numberOfSecuringStitches_);
    SERI::addAttribute(context, "DQP_SEW_SECURING_STITCH_SPEED", securingStitchSpeed_);
}

}  // namespace ASL
