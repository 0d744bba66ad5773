/*
 * Drives a statechart that decides when the thread-break detection watches the stitches and when
 * the sensor signal is polled. Run-mode requests, monitor switching, drive messages and timer
 * ticks are posted as events; the chart's transitions and its entry and exit actions then switch
 * the detection, the timer and the digital input. Bobbin, user-cancel and hook-position messages
 * are handled directly, without an event. A started chart must have been brought to its final
 * state through deInit before the object is destroyed.
 */
#include "ltong1/clowerthreadobserver.h"

#include "exmi/iexmmgr.h"
#include "fatal/assertionfailed.h"
#include "iopi/idigitalinput.h"
#include "iopi/iiopointmgr.h"
#include "ltong1/cthreadbreakdetection.h"
#include "ltong1/ltong1events.h"
#include "ltong1/ltong1parameters.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"

namespace LTONG1 {

namespace {

// Written only on the observer's thread.
int32_t gLastHookPosition = CLowerThreadObserver::kNoHookPosition;

MMU::CRcPtr<PARI::CParameter> signalParameter(int32_t id, bool value) {
    return MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value),
                                                              new PARI::CVariant(false), new PARI::CVariant(true)));
}

}  // namespace

CLowerThreadObserver::CLowerThreadObserver(OMThread* thread) : OMReactive(thread) {
    TQX_CHECK(thread != nullptr);
    detection_ = std::make_unique<CThreadBreakDetection>(thread);

    using C = CLowerThreadObserver;
    auto working = chart_.orState("Working");
    auto locked = chart_.leaf("Locked", working).tag(Locked);
    auto service =
        chart_.orState("Service", working).entry([](C& o) { o.enterService(); }).exit([](C& o) { o.exitService(); });
    auto idle = chart_.leaf("Idle", service).tag(Idle);
    // The timer runs just as long as this state is active; each tick comes back through onMsgTimer
    // as evLTOReceiveTimer.
    auto polling = chart_.leaf("Polling", service)
                       .tag(Polling)
                       .entry([](C& o) { o.startPeriodic(o.servicePollingRate_); })
                       .exit([](C& o) { o.stop(); });
    auto operational = chart_.orState("Operational", working).entry(&C::enterOperational);
    auto deactivated = chart_.leaf("Deactivated", operational).tag(Deactivated).entry([](C& o) {
        o.announce(kLowerThreadInserted);
        o.announce(kLowerThreadNotInserted);
    });
    auto activated = chart_.orState("Activated", operational);
    auto motorStopped = chart_.leaf("MotorStopped", activated).tag(MotorStopped);
    // Entry and exit form a pair, so observation also ends when an outer state is left, for
    // example on evLTODeactivate or evLTOEnterLocked while the drive still runs.
    auto motorRunning = chart_.leaf("MotorRunning", activated)
                            .tag(MotorRunning)
                            .entry([](C& o) { o.detection_->observe(true); })
                            .exit([](C& o) { o.detection_->observe(false); });
    auto deinitialized = chart_.finalState("Deinitialized").tag(Deinitialized);

    // Declared on the outer state, so it applies in every state below Working. The token goes on
    // to the detection.
    chart_.on<evLTODeInit>(working)
        .action([](C& o, evLTODeInit& e) { o.detection_->deInit(e.token); })
        .to(deinitialized);
    chart_.on<evLTOEnterOperational>(locked).to(operational);
    chart_.on<evLTOEnterService>(locked).to(service);
    chart_.on<evLTOEnterOperational>(service).to(operational);
    chart_.on<evLTOEnterLocked>(service).to(locked);
    chart_.on<evLTOStart>(idle).to(polling);
    chart_.on<evLTOReceiveTimer>(polling).action(&C::poll);
    chart_.on<evLTOEnterService>(operational).to(service);
    chart_.on<evLTOEnterLocked>(operational).to(locked);
    chart_.on<evLTOActivate>(deactivated).to(activated);
    chart_.on<evLTODeactivate>(activated).to(deactivated);
    // Ignoring begins anew with each change from stopped to running. A repeated start message
    // finds no transition in MotorRunning and so does not restart it.
    chart_.on<evLTOMainDriveStarted>(motorStopped)
        .action([](C& o) { o.detection_->ignoreStitches(); })
        .to(motorRunning);
    chart_.on<evLTOMainDriveStopped>(motorRunning).to(motorStopped);
    setRootState(chart_.getRoot());

    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    TQX_CHECK(points != nullptr);
    signal_ = IOPI::IDigitalInput::fromIOPoint(points->getIOPoint(kSignal));
    TQX_CHECK(signal_ != nullptr);
    TQX_CHECK(signal_->initialize());
    // These are the two ids that onMsgPARParameterChanged tells apart; a further one needs a
    // branch there as well.
    CMsgPARParameterChangedReceiver::subscribe(TQX_LOWER_THREAD_MONITOR_IS_ON, true);
    CMsgPARParameterChangedReceiver::subscribe(TQX_THREADLESS_STITCHING, true);
}

CLowerThreadObserver::~CLowerThreadObserver() {
    if (isBehaviorStarted()) TQX_CHECK(getState() == Deinitialized);
    MSGI::CMsgTimer::CMsgTimerReceiver::stop();
    // The chart is a member and is destroyed before the base classes, so the reactive base must
    // let go of its root here.
    setRootState(nullptr);
}

void CLowerThreadObserver::announce(int32_t item) { CMsgCCVConditionItemStateChangedSender::send(item, true, false); }

void CLowerThreadObserver::initialize(SYMI::CConfirmationTokenPtr token) {
    // If the chart can't start, the token fails here and the detection is left uninitialised;
    // otherwise the detection receives the token.
    if (!startBehavior()) {
        token->confirmFailed();
        return;
    }
    detection_->initialize(token);
}

void CLowerThreadObserver::deInit(SYMI::CConfirmationTokenPtr token) { post(new evLTODeInit(token)); }

void CLowerThreadObserver::enterLocked(SYMI::CConfirmationTokenPtr token) { post(new evLTOEnterLocked(token)); }

void CLowerThreadObserver::enterService(SYMI::CConfirmationTokenPtr token) { post(new evLTOEnterService(token)); }

void CLowerThreadObserver::enterOperationalSewing(SYMI::CConfirmationTokenPtr token) {
    // Set directly, before the event is posted, so the matching ignore setting is in place when
    // the chart reacts. Within Operational the event matches no transition, and a change from
    // sewing to embroidery then changes just this setting.
    detection_->useSewingIgnoreStitches();
    post(new evLTOEnterOperational(token));
}

void CLowerThreadObserver::enterOperationalEmbroidery(SYMI::CConfirmationTokenPtr token) {
    detection_->useEmbroideryIgnoreStitches();
    post(new evLTOEnterOperational(token));
}

void CLowerThreadObserver::enterOperationalDqp(SYMI::CConfirmationTokenPtr token) {
    detection_->useDqpIgnoreStitches();
    post(new evLTOEnterOperational(token));
}

void CLowerThreadObserver::postCalibrate(SYMI::CConfirmationTokenPtr token) {
    // Done before the lookup, so the allowance is set even when the token fails below.
    CCVI::CMsgCCVConditionItemStateChanged::setReportAllowance(kLowerThreadLevelOk, 1);
    MMU::CRcPtrConst<PARI::CParameter> holder;
    const PARI::CVariant* value = currentValue(TQX_LOWER_THREAD_BOBBIN_DETECTED, holder);
    if (value == nullptr) {
        token->confirmFailed();
        return;
    }
    CMsgCCVConditionItemStateChangedSender::send(kLowerBobbinRecognized, value->asBool(), false);
}

void CLowerThreadObserver::start() {
    detection_->start();
    post(new evLTOStart());
}

bool CLowerThreadObserver::resolveRelations() { return detection_->resolveRelations(); }

// The position is kept per process, not per observer, so a newly built observer compares with the
// last one seen by its predecessor. Positions 3, 3, 4 on a fresh process reset the detection
// twice: at the first 3 and at the 4.
void CLowerThreadObserver::takeHookPosition(int32_t position) {
    if (position == gLastHookPosition) return;
    detection_->reset();
    gLastHookPosition = position;
}

void CLowerThreadObserver::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ServicePollingRate", servicePollingRate_);
    SERI::addComplexAttribute(context, "ThreadBreakDetection", detection_.get());
}

void CLowerThreadObserver::enterService() {
    // No reading of the low signal bits equals -1, so the first poll after entering Service sends
    // the parameters even if the input has not changed.
    lastSignal_ = -1;
    TQX_CHECK(signal_->start());
}

void CLowerThreadObserver::exitService() { TQX_CHECK(signal_->stop()); }

// evLTOActivate leads out of Deactivated, so monitoring that was switched on earlier takes effect
// on entry. Otherwise the chart waits there for the parameter to change.
void CLowerThreadObserver::enterOperational() {
    if (isCurrentlyTrue(TQX_LOWER_THREAD_MONITOR_IS_ON)) post(new evLTOActivate());
}

// Sends the three signal bits as one set, and only when the raw value differs from the previous
// poll. A value of 5 gives A true, B false and C true; a second 5 sends nothing. The comparison
// covers the whole value, so a change in a higher bit also sends the set.
void CLowerThreadObserver::poll() {
    uint32_t value = 0;
    TQX_CHECK(signal_->getValue(value));
    if (static_cast<int32_t>(value) == lastSignal_) return;
    lastSignal_ = static_cast<int32_t>(value);
    PARI::CRwParamSet set;
    set.addParameter(signalParameter(SRC_LOWER_THREAD_SIGNAL_A, (value & 1u) != 0));
    set.addParameter(signalParameter(SRC_LOWER_THREAD_SIGNAL_B, (value & 2u) != 0));
    set.addParameter(signalParameter(SRC_LOWER_THREAD_SIGNAL_C, (value & 4u) != 0));
    CMsgPARParameterChangedSender::sendAll(set);
}

void CLowerThreadObserver::onMsgUMSDriveState(const UMSI::CMsgUMSDriveState& message) {
    // State 0 counts as stopped and any other value as running. Repeated messages do no harm,
    // since each event has a transition only from the opposite motor state.
    if (message.getState() == 0) {
        post(new evLTOMainDriveStopped());
    } else {
        post(new evLTOMainDriveStarted());
    }
}

void CLowerThreadObserver::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    const PARI::CVariant* value = effectiveValue(parameter);
    if (value == nullptr) return;
    if (parameter->getId() == TQX_LOWER_THREAD_MONITOR_IS_ON) {
        if (value->asBool()) {
            // Outside Operational this event has no transition; enterOperational reads the
            // parameter again, so the setting is not lost.
            post(new evLTOActivate());
        } else {
            post(new evLTODeactivate());
        }
    } else if (parameter->getId() == TQX_THREADLESS_STITCHING) {
        // Sent on every change that carries a value, whether stitching without thread was switched
        // on or off.
        announce(kLowerThreadInserted);
        announce(kLowerThreadNotInserted);
    }
}

void CLowerThreadObserver::onMsgCCVConditionItemStateChanged(const CCVI::CMsgCCVConditionItemStateChanged& message) {
    // A fulfilled level sets the allowance back to the value from postCalibrate; an unfulfilled
    // one leaves it alone.
    if (message.getConditionItem() == kLowerThreadLevelOk && message.getFulFilled()) {
        CCVI::CMsgCCVConditionItemStateChanged::setReportAllowance(kLowerThreadLevelOk, 1);
    }
}

void CLowerThreadObserver::onMsgCCVConditionItemUserCancelled(const CCVI::CMsgCCVConditionItemUserCancelled& message) {
    const int32_t item = message.getConditionItem();
    // Only the cancelled item is announced again, not its counterpart.
    if (item == kLowerThreadInserted || item == kLowerThreadNotInserted) announce(item);
}

void CLowerThreadObserver::onMsgIOPBobbinRecognition(const IOPI::CMsgIOPBobbinRecognition& message) {
    MMU::CRcPtrConst<PARI::CParameter> holder;
    // While the parameter has no value, the message is dropped whole: no condition is sent and
    // nothing is stored.
    if (currentValue(TQX_LOWER_THREAD_BOBBIN_DETECTED, holder) == nullptr) return;
    const bool recognised = message.isBobbinRecognised();
    CMsgCCVConditionItemStateChangedSender::send(kLowerBobbinRecognized, recognised, false);
    // A missing bobbin counts as a violation only when threadless stitching is off; the condition
    // state above is sent in both cases.
    if (!recognised && !isCurrentlyTrue(TQX_THREADLESS_STITCHING)) {
        CMsgCCVConditionItemViolatedSender::send(kLowerBobbinRecognized);
    }
    CMsgPARChangeParameterSender::send(MMU::CRcPtrConst<PARI::CParameter>(
        new PARI::CParameter(static_cast<uint16_t>(TQX_LOWER_THREAD_BOBBIN_DETECTED), new PARI::CVariant(recognised))));
}

// Posting leaves the decision to the chart: a tick that arrives after Polling was left finds no
// transition, so poll does not read an input that exitService has stopped.
void CLowerThreadObserver::onMsgTimer(const MSGI::CMsgTimer&) { post(new evLTOReceiveTimer()); }

}  // namespace LTONG1
