/*
 * Turns a free-running hardware counter into signed travel deltas, with a statechart deciding when
 * counts are sent and when they are thrown away. Bus messages become events dispatched at once,
 * and their reactions read the counter against the shared lastCount_, so each read consumes the
 * change since the one before. Relations must be resolved and the configuration and sensitivity
 * object set before initialization, which takes the baseline and range that the wraparound
 * arithmetic needs. Sensitivity switching runs beside this and does not touch the chart.
 */
#include "lmsfum/clengthmeasurementsystem.h"

#include "fatal/assertionfailed.h"
#include "iopi/idigitalinput.h"
#include "iopi/iiopointmgr.h"
#include "lmsfum/clmsfumconfiguration.h"
#include "lmsfum/csensitivityadjust.h"
#include "lmsfum/lmsfumparameters.h"
#include "lmsfum/lmsfumtrace.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"

namespace LMSFum {

CLengthMeasurementSystem::CLengthMeasurementSystem(OMThread* thread) {
    OMReactive::setThread(thread, false);

    using C = CLengthMeasurementSystem;
    auto working = chart_.orState("Working");
    auto idle = chart_.leaf("Idle", working).tag(Idle);
    // Entry moves the baseline and exit sends what is left, so every count between the two is
    // reported, including travel during the stop delay. The exit sends even when the delta is 0.
    auto onControl = chart_.orState("OnControl", working).entry(&C::enterOnControl).exit([](C& o) {
        o.sendValueChanged(o.readCounterDelta());
    });
    auto measuring = chart_.leaf("Measuring", onControl).tag(Measuring);
    // The configuration is read at each entry, so a changed delay applies from the next stop.
    auto waitEnd = chart_.leaf("waitEnd", onControl).tag(WaitEnd).entry([](C& o) {
        o.startSingleShot(static_cast<uint32_t>(o.configuration_->getStopDelayMs()));
    });

    chart_.on<toLmsDriveStarted_CLengthMeasurementSystem_Event>(idle).to(onControl);
    // Only Measuring reacts to a stop, so a repeated stop message during the delay does not start
    // the delay again.
    chart_.on<toLmsDriveStopped_CLengthMeasurementSystem_Event>(measuring).to(waitEnd);
    // A restart within the delay stays inside OnControl: neither its exit nor its entry runs, so
    // the counts run on without a gap. The pending timer is stopped because the measurement no
    // longer ends there.
    chart_.on<toLmsDriveStarted_CLengthMeasurementSystem_Event>(waitEnd)
        .action([](C& o) { o.CMsgTimerReceiver::stop(); })
        .to(measuring);
    chart_.on<toTimer_CLengthMeasurementSystem_Event>(waitEnd).to(idle);
    // There is no target, so a read leaves the current substate alone. Idle has no reaction to
    // this event.
    chart_.on<toLMSOnReadPosition_CLengthMeasurementSystem_Event>(onControl).action(
        [](C& o) { o.sendValueChanged(o.readCounterDelta()); });
    setRootState(chart_.getRoot());
}

// chart_ is a member and is destroyed before the OMReactive base, so the base must let go of the
// root first.
CLengthMeasurementSystem::~CLengthMeasurementSystem() { setRootState(nullptr); }

// Looks for kCounterPoint first and falls back to kCounterPointOld. Must succeed before
// doInitialize, which checks counter_.
bool CLengthMeasurementSystem::resolveRelations() {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points == nullptr) return false;
    const char* name = points->existsIOPoint(kCounterPoint) ? kCounterPoint : kCounterPointOld;
    if (!points->existsIOPoint(name)) return false;
    counter_ = IOPI::IDigitalInput::fromIOPoint(points->getIOPoint(name));
    return counter_ != nullptr;
}

void CLengthMeasurementSystem::doInitialize(SYMI::CConfirmationTokenPtr token) {
    trace(TCSI::TL_INFO, "CLengthMeasurementSystem::doInitialize");
    if (!startBehavior()) {
        token->confirmFailed();
        return;
    }
    TQX_CHECK(counter_ != nullptr);
    (void)counter_->initialize();
    (void)counter_->start();
    uint32_t value = 0;
    (void)counter_->getValue(value);
    // Baseline for the first delta; without it, the counter's starting value would show up as
    // travel.
    lastCount_ = static_cast<int32_t>(value);
    // Both limits belong to the range, hence the + 1: limits 0 and 999 give 1000 values and a half
    // range of 500.
    counterRange_ = static_cast<int32_t>(counter_->getRangeMax() - counter_->getRangeMin() + 1);
    halfCounterRange_ = static_cast<int32_t>(static_cast<uint32_t>(counterRange_) >> 1);
    CMsgUMSImmediatelyBeforeStartReceiver::enable();
    // Starts in the inactive setting, which also publishes the parameter as false.
    configureSensitivity(false);
    CMsgPARParameterChangedReceiver::subscribe(SEW_LENGTH_CONTROL_MODE);
}

void CLengthMeasurementSystem::toLMSOnReadPosition() {
    dispatchNow<toLMSOnReadPosition_CLengthMeasurementSystem_Event>();
}

void CLengthMeasurementSystem::toLmsDriveStarted() { dispatchNow<toLmsDriveStarted_CLengthMeasurementSystem_Event>(); }

void CLengthMeasurementSystem::toLmsDriveStopped() { dispatchNow<toLmsDriveStopped_CLengthMeasurementSystem_Event>(); }

void CLengthMeasurementSystem::toTimer() { dispatchNow<toTimer_CLengthMeasurementSystem_Event>(); }

// Takes the shorter way round the counter's range, so true travel between two reads must stay
// below half of it. With range 1000, going from 995 to 5 gives d = 990, which is at least 500, so
// d becomes -10 and the result is 10. Going from 5 to 995 gives -990, then 10, and the result is
// -10. A distance of exactly half is reported as positive.
int32_t CLengthMeasurementSystem::readCounterDelta() {
    uint32_t raw = 0;
    // The read itself happens inside the check, so this line is more than a test.
    TQX_CHECK(counter_ != nullptr && counter_->getValue(raw));
    const int32_t value = static_cast<int32_t>(raw);
    int32_t d = lastCount_ - value;
    if (d == 0) return 0;
    lastCount_ = value;
    if (d < 0) d += counterRange_;
    if (d >= halfCounterRange_) d -= counterRange_;
    return -d;
}

// Reading moves lastCount_ forward, which drops the counts gathered while idle; they are only
// traced, never sent.
void CLengthMeasurementSystem::enterOnControl() {
    const int32_t delta = readCounterDelta();
    if (delta == 0) return;
    auto writer = trace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get()) *w << "ValueChange since last Stop " << delta;
}

void CLengthMeasurementSystem::configureSensitivity(bool active) {
    TQX_CHECK(configuration_ != nullptr && sensitivityAdjust_ != nullptr);
    int32_t sensitivitySignalA = configuration_->getSensitivityA();
    int32_t sensitivitySignalB = configuration_->getSensitivityB();
    if (!active) {
        const int32_t offset = configuration_->getOffset9mmCorrection();
        const int32_t max = sensitivityAdjust_->getMaxSensitivity();
        // Clamps to 0..max, both ends allowed, and writes back through the reference, so the later
        // trace shows the values applied. With offset 20 and max 100, 90 becomes 100 and 50
        // becomes 70; with offset -20, 10 becomes 0.
        auto correct = [offset, max](int32_t& value, const char* text) {
            const int32_t sum = value + offset;
            if (sum > max) {
                value = max;
                auto writer = trace.writer(TCSI::TL_ERROR);
                if (BTI::ITypedWriter* w = writer.get()) *w << text << (max + offset) << ")";
            } else if (sum < 0) {
                value = 0;
                auto writer = trace.writer(TCSI::TL_ERROR);
                if (BTI::ITypedWriter* w = writer.get()) *w << text << offset << ")";
            } else {
                value = sum;
            }
        };
        correct(sensitivitySignalA, " sensitivitySignalA Range exceeded(");
        sensitivityAdjust_->setSensitivityA(sensitivitySignalA);
        correct(sensitivitySignalB, " sensitivitySignalB Range exceeded(");
        sensitivityAdjust_->setSensitivityB(sensitivitySignalB);
    } else {
        sensitivityAdjust_->setSensitivityA(sensitivitySignalA);
        sensitivityAdjust_->setSensitivityB(sensitivitySignalB);
    }
    auto writer = trace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get()) {
        *w << "CLengthMeasurementSystem::configureSensitivity(A:" << sensitivitySignalA << ", B:" << sensitivitySignalB
           << ")";
    }
    // Sent on every call, even if the active state has not changed.
    CMsgPARParameterChangedSender::send(
        MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(TQX_LMS_REQUIRED, new PARI::CVariant(active))));
}

void CLengthMeasurementSystem::sendValueChanged(int32_t delta) { CMsgLMSValueChangedSender::send(delta); }

void CLengthMeasurementSystem::onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) {
    if (message.isInWindow()) toLMSOnReadPosition();
}

// State 0 is taken as the stop; other states are ignored, since the start comes from the message
// sent just before it.
void CLengthMeasurementSystem::onMsgUMSDriveState(const UMSI::CMsgUMSDriveState& message) {
    if (message.getState() == 0) toLmsDriveStopped();
}

// The event is dispatched synchronously, so the new baseline is taken before the confirmation goes
// out. Confirming first could let the drive move before the counter is read.
void CLengthMeasurementSystem::onMsgUMSImmediatelyBeforeStart(const UMSI::CMsgUMSImmediatelyBeforeStart&) {
    toLmsDriveStarted();
    CMsgUMSImmediatelyBeforeStartReceiver::confirm();
}

// windowRegistered_ mirrors the registration, so repeated messages with the same outcome neither
// register nor unregister twice. Only whether the mode is null matters here, not its value.
void CLengthMeasurementSystem::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    if (!parameter || parameter->getId() != SEW_LENGTH_CONTROL_MODE) return;
    if (parameter->isValueNull(PARI::CParameter::TEMP, true)) {
        if (!windowRegistered_) return;
        unregisterWindow(kWindowName);
        windowRegistered_ = false;
        trace(TCSI::TL_INFO, "registerWindow made because SEW_LENGTH_CONTROL_MODE is NULL.");
        return;
    }
    if (windowRegistered_) return;
    registerWindow(kWindowName, 0);
    windowRegistered_ = true;
    trace(TCSI::TL_INFO, "registerWindow made because SEW_LENGTH_CONTROL_MODE is set.");
}

void CLengthMeasurementSystem::onMsgTimer(const MSGI::CMsgTimer&) { toTimer(); }

void CLengthMeasurementSystem::onMsgLMSActivate(const LMSI::CMsgLMSActivate& message) {
    configureSensitivity(message.getLenghtMeasurementSystemIsActive());
}

}  // namespace LMSFum
