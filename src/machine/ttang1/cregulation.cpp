/*
 * Runs the calibration as a state chart driven by messages. A start command leads to burn-in at
 * the last point, and a "running" response from the other side begins regulation at point 0. From
 * then on stepper reports and measured values take turns: a report opens the reading, a full
 * filter triggers one control step and the next move, and a settled point is stored before the
 * next one is loaded. A periodic timer watches for a silent sensor and for points that do not
 * settle. Events are dispatched synchronously, so the chart has already changed state when a
 * handler goes on after dispatchNow.
 */
#include "ttang1/cregulation.h"

#include <algorithm>
#include <vector>

#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"
#include "ttang1/ccalibrationpoint.h"
#include "ttang1/ttang1events.h"
#include "ttang1/ttang1trace.h"

namespace TTANG1 {

namespace {

enum : int32_t {
    kTestStart = 0,
    kTestStop = 2,
    kResponseRunning = 1,
    kResponsePassed = 3,
    kResponseFailed = 4,
    kDifferences = 414,
    kPositions = 415,
    kTargets = 416,
    kAverages = 435,
};
constexpr std::size_t kHistoryLimit = 100;
constexpr uint32_t kTimerMs = 1000;
// With the timer at 1000 ms, about five seconds in a row without a measured value count as a lost
// sensor.
constexpr int32_t kTicksWithoutValue = 5;

// The variant is built from a vector, so the deque is copied; each call carries the complete list,
// not just the newest value.
MMU::CRcPtrConst<PARI::CParameter> vectorParameter(int32_t id, const std::deque<double>& values) {
    return MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(
        static_cast<uint16_t>(id), new PARI::CVariant(std::vector<double>(values.begin(), values.end()))));
}

// The list never stays above 100 values. The 101st push trims it to 99, so a full list then
// alternates between 99 and 100.
void append(std::deque<double>& list, double value) {
    list.push_back(value);
    if (list.size() > kHistoryLimit) {
        while (list.size() > kHistoryLimit - 1) list.pop_front();
    }
}

}  // namespace

CRegulation::CRegulation(OMThread* thread) : OMReactive(thread) {
    buildChart();
    announceResult(kNone);
    // Comes last because the behaviour can only start once the chart exists and is set as root
    // state.
    startBehavior();
}

// The terminate event goes first, while all members are intact. Stopping the timer and cancelling
// queued events keeps later calls from reaching a dying object. chart_ is a member and is
// destroyed before the OMReactive base, so the base must let go of the root state here.
CRegulation::~CRegulation() {
    dispatchNow<toTerminate_CRegulation_Event>();
    regulating_ = false;
    MSGI::CMsgTimer::CMsgTimerReceiver::stop();
    if (OMThread* thread = OMReactive::getThread()) thread->cancelEvents(this);
    setRootState(nullptr);
}

void CRegulation::buildChart() {
    using C = CRegulation;
    auto inactiveState =
        chart_.leaf("inactive").tag(inactive).entry([](C&) { trace(TCSI::TL_WARNING, "entry inactive"); }).exit([](C&) {
            trace(TCSI::TL_WARNING, "exit inactive");
        });
    // Transitions attached to this parent state hold in burn_in, WaitTTAAnswer and
    // ReadCurrentValues alike, so endings and failures are declared once.
    auto runningState = chart_.orState("running").tag(running);
    auto burnInState = chart_.leaf("burn_in", runningState).tag(burn_in);
    auto waitState = chart_.leaf("WaitTTAAnswer", runningState).tag(WaitTTAAnswer);
    auto readState = chart_.leaf("ReadCurrentValues", runningState).tag(ReadCurrentValues);
    auto endedState = chart_.leaf("ended").tag(ended);
    auto finalState = chart_.finalState("final");

    // Without points there is nothing to read: the test fails at once.
    chart_.on<toBurnIn_CRegulation_Event>(inactiveState)
        .guard([](C& r) { return r.points_ == nullptr || r.points_->getSize() == 0; })
        .action([](C& r) { r.finishFailed("FAILED! No calibration points!", kControlTimeout); })
        .to(endedState);
    // The guarded transition above takes the event when there are no points, so burnIn() can use
    // points_ without a test.
    chart_.on<toBurnIn_CRegulation_Event>(inactiveState).action(&C::burnIn).to(burnInState);
    chart_.on<toCommunicationTimeout_CRegulation_Event>(inactiveState).action([](C&) {
        trace(TCSI::TL_WARNING, "toCommunicationTimeout in state inactive");
    });
    chart_.on<toControlTimeout_CRegulation_Event>(inactiveState).action([](C&) {
        trace(TCSI::TL_WARNING, "toControlTimeout in state inactive");
    });
    // Can arrive without a test: the response handler raises it for a "failed" response whatever
    // state the chart is in. It is logged and the chart stays inactive.
    chart_.on<toUserInterrupted_CRegulation_Event>(inactiveState).action([](C&) {
        trace(TCSI::TL_WARNING, "toUserInterrupt in state inactive");
    });
    chart_.on<toSrcThreadTensionSubmodeLeft_CRegulation_Event>(inactiveState).action([](C&) {
        trace(TCSI::TL_INFO, "toSrcThreadTensionSubmodeLeft in state inactive");
    });
    chart_.on<toTerminate_CRegulation_Event>(inactiveState).to(finalState);

    chart_.on<toStart_CRegulation_Event>(burnInState)
        .action([](C& r) {
            // Regulation has to be set up before the point is loaded, and position_ has to be
            // known before the move. Only point 0 starts from its stored steps.
            r.startRegulation();
            r.pointIndex_ = 0;
            r.loadCalibrationPoint(0);
            r.position_ = r.point_->getCurrentSteps();
            r.moveTo(r.position_);
        })
        .to(waitState);
    chart_.on<toControl_CRegulation_Event>(waitState).to(readState);
    // The next point starts from the position found for the previous one, not from its own stored
    // steps.
    chart_.on<toLoadNextCalibrationPoint_CRegulation_Event>(waitState)
        .action([](C& r) {
            ++r.pointIndex_;
            r.loadCalibrationPoint(r.pointIndex_);
            r.moveTo(r.position_);
        })
        .to(waitState);
    chart_.on<toMeasureFinished_CRegulation_Event>(readState)
        .action([](C& r) {
            r.controlStep();
            // Values measured while the stepper moves must not enter the average. The flag is
            // cleared before moveTo() so that the stepper's report, which sets it again, is not
            // overwritten even if it came at once.
            r.collecting_ = false;
            r.moveTo(r.position_);
        })
        .to(waitState);
    // Raised after the last settled point and also by stopRegulation(); both end as passed.
    chart_.on<toEnd_CRegulation_Event>(runningState).action(&C::finishPassed).to(endedState);
    chart_.on<toControlTimeout_CRegulation_Event>(runningState)
        .action([](C& r) { r.finishFailed("FAILED! Control timeout!", kControlTimeout); })
        .to(endedState);
    chart_.on<toUserInterrupted_CRegulation_Event>(runningState)
        .action([](C& r) { r.finishFailed("FAILED! User interrupt!", kUserInterrupt); })
        .to(endedState);
    chart_.on<toCommunicationTimeout_CRegulation_Event>(runningState)
        .action([](C& r) { r.finishFailed("FAILED! Communication timeout to sensor!", kCommunicationTimeout); })
        .to(endedState);
    chart_.on<toTerminate_CRegulation_Event>(runningState).to(finalState);
    // The only way back to inactive, and a start command is handled only there, so the submode
    // must be left before another test can run.
    chart_.on<toSrcThreadTensionSubmodeLeft_CRegulation_Event>(endedState).to(inactiveState);
    setRootState(chart_.getRoot());
}

void CRegulation::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Timer", timer_);
    SERI::addAttribute(context, "Kp", kp_);
    SERI::addAttribute(context, "StableCounter", stableCounter_);
    SERI::addAttribute(context, "StableTimeoutCounter", stableTimeoutCounter_);
    SERI::addAttribute(context, "AverageFilterLength", filterLength_);
    SERI::addAttribute(context, "MaxInputValueDifference", maxInputDifference_);
}

// Call this before the first run. The filter and the position history are created once, with the
// lengths valid at that moment, and are not resized when the settings change.
void CRegulation::configure(double kp, int32_t stableCounter, int32_t stableTimeout, int32_t filterLength,
                            double band) {
    kp_ = kp;
    stableCounter_ = stableCounter;
    stableTimeoutCounter_ = stableTimeout;
    filterLength_ = filterLength;
    maxInputDifference_ = band;
}

void CRegulation::announceResult(int32_t code) {
    CMsgPARParameterChangedSender::send(
        MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(kResultValue, new PARI::CVariant(code))));
}

// The same parameter goes out as a change request and as a change notice. enable() passes -1 so
// that the average of an earlier run is replaced before anything is measured.
void CRegulation::announceAverage(double average) {
    MMU::CRcPtrConst<PARI::CParameter> parameter(
        new PARI::CParameter(kAverageMeasured, new PARI::CVariant(static_cast<float>(average))));
    CMsgPARChangeParameterSender::send(parameter);
    CMsgPARParameterChangedSender::send(parameter);
}

void CRegulation::createAverageFilter() {
    // onMeasuredValue() collects only if a filter exists, so this has to run before the first
    // reading; controlStep() calls it again, which then does nothing.
    if (!filter_) filter_ = std::make_unique<CAverageFilter>(filterLength_);
}

void CRegulation::enable() {
    enabled_ = true;
    announceResult(kNone);
    announceAverage(-1.0);
}

void CRegulation::stopRegulation() {
    // Cleared before the dispatch, so stepper, timer and sensor input arriving meanwhile is
    // ignored. Outside the running states the event has no transition.
    regulating_ = false;
    MSGI::CMsgTimer::CMsgTimerReceiver::stop();
    dispatchNow<toEnd_CRegulation_Event>();
}

void CRegulation::leaveSubMode() { dispatchNow<toSrcThreadTensionSubmodeLeft_CRegulation_Event>(); }

void CRegulation::onMeasuredValue(double x) {
    if (!enabled_ || !regulating_) return;
    if (collecting_ && filter_) {
        // The first value seeds the band unchanged. A band around 0 has no width and would hold
        // all later values at 0, so a last value below 1 is replaced too.
        if (lastValue_ < 1.0) lastValue_ = x;
        const double lower = (1.0 - maxInputDifference_) * lastValue_;
        const double upper = (1.0 + maxInputDifference_) * lastValue_;
        // An outlier is pulled to the edge of the band instead of being dropped. With a difference
        // of 0.1 and a last value of 100, a reading of 150 counts as 110, and the next band
        // reaches 121, so a real change is followed step by step.
        if (x > upper) {
            x = upper;
        } else if (x < lower) {
            x = lower;
        }
        filter_->add(x);
        lastValue_ = x;
        // takeAverage() empties the filter in the control step, so each full batch leads to one
        // correction.
        if (filter_->getCount() == filterLength_) {
            dispatchNow<toMeasureFinished_CRegulation_Event>();
        }
    }
    // Set even when the value was not collected, because the timer only wants to know that the
    // sensor is still sending.
    valueReceived_ = true;
}

void CRegulation::onMsgSRCTestCommand(const SRCI::CMsgSRCTestCommand& message) {
    // The finish methods send kTestStop themselves; accepting only kTestStart keeps such a stop
    // from having any effect here.
    if (!enabled_ || regulating_ || message.getCommand() != kTestStart) return;
    dispatchNow<toBurnIn_CRegulation_Event>();
}

void CRegulation::onMsgSRCTestResponse(const SRCI::CMsgSRCTestResponse& message) {
    // Own responses are skipped; otherwise the "running" sent by burnIn() could start regulation,
    // and a "failed" from finishFailed() could count as a user interrupt. The class has several
    // sender bases, so the cast goes through the response sender to get the matching address.
    if (!enabled_ ||
        message.getSender() ==
            static_cast<MSGI::IMsgSender*>(static_cast<SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseSender*>(this)))
        return;
    if (message.getResponse() == kResponseFailed) {
        dispatchNow<toUserInterrupted_CRegulation_Event>();
    } else if (message.getResponse() == kResponseRunning) {
        dispatchNow<toStart_CRegulation_Event>();
    }
}

void CRegulation::onMsgTTAStepperStateChanged(const TTAI::CMsgTTAStepperStateChanged&) {
    if (!regulating_) return;
    // Settling is decided in controlStep() but acted on only here, once the stepper has reported.
    // With three points, indexes 0 and 1 load the next point and index 2 ends the test.
    if (settledCount_ >= stableCounter_) {
        storePoint();
        pointSettled_ = true;
        if (points_ != nullptr && pointIndex_ < points_->getSize() - 1) {
            dispatchNow<toLoadNextCalibrationPoint_CRegulation_Event>();
        } else {
            dispatchNow<toEnd_CRegulation_Event>();
        }
    } else {
        dispatchNow<toControl_CRegulation_Event>();
    }
    // Set after the dispatch, so on the control path the chart is already in ReadCurrentValues
    // when the first value is accepted.
    collecting_ = true;
}

void CRegulation::onMsgTimer(const MSGI::CMsgTimer&) {
    if (!regulating_) return;
    if (valueReceived_) {
        ticksWithoutValue_ = 0;
        valueReceived_ = false;
    } else if (++ticksWithoutValue_ >= kTicksWithoutValue) {
        dispatchNow<toCommunicationTimeout_CRegulation_Event>();
        // Without this return the same tick could go on to raise a control timeout for a test that
        // has just failed.
        return;
    }
    // The counter restarts only when a point was stored since the last tick, so
    // stableTimeoutCounter_ limits the time per point: 60 allows about 60 seconds.
    if (pointSettled_) {
        ticksWithoutSettling_ = 0;
        pointSettled_ = false;
    } else if (++ticksWithoutSettling_ >= stableTimeoutCounter_) {
        dispatchNow<toControlTimeout_CRegulation_Event>();
    }
}

void CRegulation::burnIn() {
    // Burn-in uses the last point, index 2 of three, and only moves there; nothing is measured or
    // stored, because regulating_ is still false.
    pointIndex_ = points_->getSize() - 1;
    loadCalibrationPoint(pointIndex_);
    moveTo(point_->getCurrentSteps());
    CMsgSRCTestResponseSender::send(kResponseRunning);
}

void CRegulation::startRegulation() {
    if (!enabled_) return;
    regulating_ = true;
    // Made on first use and then kept, so it is emptied for each run. The counters and flags below
    // are cleared for the same reason: leftovers must not count against the new run.
    if (!history_) history_ = std::make_unique<CRingBuffer<int32_t>>(stableCounter_);
    history_->reset();
    MSGI::CMsgTimer::CMsgTimerReceiver::stop();
    startPeriodic(kTimerMs);
    ticksWithoutValue_ = 0;
    valueReceived_ = false;
    ticksWithoutSettling_ = 0;
    pointSettled_ = false;
}

void CRegulation::loadCalibrationPoint(int32_t index) {
    point_ = points_ != nullptr ? points_->getPoint(index) : nullptr;
    TQX_CHECK(point_ != nullptr);
    // Each point starts its sum anew, so its first output is kp_ times the difference alone.
    integrator_ = 0.0;
    previousPosition_ = 0;
    // Left at its old value, the next stepper report would store the new point before it was
    // measured. The positions in history_ belong to the previous point and must go too.
    settledCount_ = 0;
    if (history_) history_->reset();
}

void CRegulation::controlStep() {
    createAverageFilter();
    average_ = filter_->takeAverage();
    const double difference = point_->getTarget() - average_;
    // Feeding the output back as integrator sums up all corrections. With kp_ 0.5, target 100 and
    // average 80, the output is 10 and the position 20 steps; an average of 95 next adds 2.5,
    // giving 12.5 and 25 steps.
    output_ = kp_ * difference + integrator_;
    integrator_ = output_;
    int32_t steps = static_cast<int32_t>(output_ * stepFactor_);
    const int32_t max = point_->getMaxSteps();
    const int32_t min = point_->getMinSteps();
    bool limited = false;
    if (steps > max) {
        steps = max;
        // The sum is pulled back to what the limit stands for, 200 for a maximum of 400 steps.
        // Otherwise it would grow on at the limit and delay the way back.
        integrator_ = max / stepFactor_;
        limited = true;
    } else if (steps < min) {
        steps = min;
        integrator_ = min / stepFactor_;
        limited = true;
    }
    if (!history_) history_ = std::make_unique<CRingBuffer<int32_t>>(stableCounter_);
    // Records the position at which this average was measured, so it must happen before position_
    // takes the new value.
    history_->push(position_);
    previousPosition_ = position_;
    position_ = steps;
    if (!limited) {
        if (history_->getCount() >= stableCounter_) {
            const int32_t* data = history_->getData();
            const auto [lo, hi] = std::minmax_element(data, data + history_->getCount());
            // Settled means that the last stableCounter_ positions lie close together: 200, 202,
            // 201, 203, 202 has a spread of 3 and passes a tolerance of 3. Only the extremes
            // matter, so the ring's storage order does no harm.
            if (*hi - *lo <= point_->getStepsTolerance() && *lo >= min && *hi <= max) settledCount_ = stableCounter_;
        }
    } else {
        // A position held at the limit repeats itself and would look settled, so limited steps
        // start the count again.
        history_->reset();
    }
    append(differences_, difference);
    append(positions_, position_);
    append(targets_, point_->getTarget());
    append(averages_, average_);
    CMsgPARParameterChangedSender::send(vectorParameter(kDifferences, differences_));
    CMsgPARParameterChangedSender::send(vectorParameter(kPositions, positions_));
    CMsgPARParameterChangedSender::send(vectorParameter(kTargets, targets_));
    CMsgPARParameterChangedSender::send(vectorParameter(kAverages, averages_));
    announceAverage(average_);
}

void CRegulation::storePoint() {
    const int32_t stepsId = point_->getStepsParameterId();
    const int32_t gramId = point_->getGramParameterId();
    if (stepsId < 0 || gramId < 0) return;  // refused when read; never here
    MMU::CRcPtrConst<PARI::CParameter> current = PARI::CMsgPARParameterChanged::getCurrentParameter(stepsId);
    CMsgPARChangeParameterSender::sendLong(stepsId, previousPosition_);
    // The limits come from the parameter published so far, so the notice keeps its range; with
    // none published it goes out without limits.
    const PARI::CVariant* min = !current.isNull() ? current->getMinValue() : nullptr;
    const PARI::CVariant* max = !current.isNull() ? current->getMaxValue() : nullptr;
    CMsgPARParameterChangedSender::send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(
        static_cast<uint16_t>(stepsId), new PARI::CVariant(position_),
        min != nullptr ? new PARI::CVariant(*min) : nullptr, max != nullptr ? new PARI::CVariant(*max) : nullptr)));
    CMsgPARChangeParameterSender::sendFloat(gramId, static_cast<float>(average_));
    CMsgPARParameterChangedSender::send(MMU::CRcPtrConst<PARI::CParameter>(
        new PARI::CParameter(static_cast<uint16_t>(gramId), new PARI::CVariant(static_cast<float>(average_)),
                             new PARI::CVariant(0.0f), new PARI::CVariant(1000.0f))));
}

void CRegulation::finishPassed() {
    // Only a passed test requests saving. After a failure, points settled earlier have been sent
    // as changes, but no save is requested.
    CMsgPARSaveParameterSettingsSender::send();
    regulating_ = false;
    MSGI::CMsgTimer::CMsgTimerReceiver::stop();
    CMsgSRCTestCommandSender::send(kTestStop);
    CMsgSRCTestResponseSender::send(kResponsePassed);
    moveTo(0);
    announceResult(kPassed);
    AODI::CMsgAODStartPlayingWaveFile::Sender::send(1, 200);
}

void CRegulation::finishFailed(const char* text, int32_t code) {
    // Cleared before moveTo(0), so the stepper's report of that move is not taken for a regulation
    // step. Also runs when a test is refused for lack of points and regulation never began.
    regulating_ = false;
    MSGI::CMsgTimer::CMsgTimerReceiver::stop();
    CMsgSRCTestCommandSender::send(kTestStop);
    CMsgSRCTestResponseSender::send(kResponseFailed);
    moveTo(0);
    trace(TCSI::TL_ERROR, text);
    announceResult(code);
    AODI::CMsgAODStartPlayingWaveFile::Sender::send(1, 2000);
}

}  // namespace TTANG1
