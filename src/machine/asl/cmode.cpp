/*
 * Keeps the current mode as the state of a chart and switches the bus client in the transitions
 * between modes. The public methods apart from initialize() only post events, so requests are
 * handled one after another on the chart's thread. Both active modes are entered from modeChanging
 * and left through it, so going from one to the other takes a prepareModeChange() in between. The
 * bus client must be set before the first mode is entered.
 */
#include "asl/cmode.h"

#include "asl/aslevents.h"
#include "asl/asltrace.h"
#include "asl/caslmsgbusclient.h"
#include "asl/imodecb.h"
#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"

namespace ASL {

namespace {

// The requester of a mode query; a query without one is fatal.
IModeCB& requesterOf(const evASLGetMode& event) {
    TQX_CHECK(event.requester != nullptr);
    return *event.requester;
}

}  // namespace

CMode::CMode(OMThread* thread) : OMReactive(thread) {
    TQX_CHECK(thread != nullptr && thread != OMMainThread::instance(false));
    using C = CMode;
    auto changing = chart_.leaf("modeChanging").tag(modeChanging);
    auto testing = chart_.leaf("testDqpSensorMode").tag(testDqpSensorMode);
    auto regulating = chart_.leaf("stitchRegulatorMode").tag(stitchRegulatorMode);
    auto prepared = chart_.leaf("terminationPrepared").tag(terminationPrepared);

    // The token travels with the event to the bus client, which gets it together with the
    // subscription; the chart itself does not confirm it.
    chart_.on<evASLTestDqpSensor>(changing)
        .action([](C& o, evASLTestDqpSensor& e) { o.busClient_->subscribeBus(e.token); })
        .to(testing);
    chart_.on<evASLDoEnterStitchRegulatorMode>(changing)
        .action([](C& o, evASLDoEnterStitchRegulatorMode& e) { o.busClient_->subscribeParameters(e.token); })
        .to(regulating);
    chart_.on<evASLGetMode>(changing).action([](C&, evASLGetMode& e) { requesterOf(e).isModeChanging(); });
    // Termination is accepted in modeChanging only, so an active mode has to be left first.
    // terminationPrepared has no transition out, and a query that arrives there gets no answer.
    chart_.on<evASLDoPrepareTerminate>(changing).to(prepared);
    chart_.on<evASLGetMode>(testing).action([](C&, evASLGetMode& e) { requesterOf(e).isTestDqpSensorMode(); });
    chart_.on<evASLDoPrepareModeChange>(testing)
        .action([](C& o, evASLDoPrepareModeChange& e) { o.busClient_->stop(e.token); })
        .to(changing);
    // Each state answers for itself through a different callback method, so a new mode needs its
    // own evASLGetMode transition.
    chart_.on<evASLGetMode>(regulating).action([](C&, evASLGetMode& e) { requesterOf(e).isStitchRegulatorMode(); });
    chart_.on<evASLDoPrepareModeChange>(regulating)
        .action([](C& o, evASLDoPrepareModeChange& e) { o.busClient_->stop(e.token); })
        .to(changing);
    setRootState(chart_.getRoot());
}

// Detaches the chart from the base, which outlives the member chart_.
CMode::~CMode() { setRootState(nullptr); }

// The token is used here only when the start fails; a successful start leaves it untouched.
void CMode::initialize(SYMI::CConfirmationTokenPtr token) {
    if (startBehavior()) return;
    trace(TCSI::TL_INFO, "CMode: startBehavior failed");
    token->confirmFailed();
}

void CMode::testDqpSensor(SYMI::CConfirmationTokenPtr token) { post(new evASLTestDqpSensor(token)); }

void CMode::enterStitchRegulatorMode(SYMI::CConfirmationTokenPtr token) {
    post(new evASLDoEnterStitchRegulatorMode(token));
}

void CMode::prepareModeChange(SYMI::CConfirmationTokenPtr token) { post(new evASLDoPrepareModeChange(token)); }

// The order matters. From an active mode the first event stops the bus client and leads to
// modeChanging, where the second is accepted. In modeChanging the first event matches no
// transition and is dropped, and the second acts alone.
void CMode::prepareTerminate(SYMI::CConfirmationTokenPtr token) {
    post(new evASLDoPrepareModeChange(token));
    post(new evASLDoPrepareTerminate(token));
}

void CMode::getMode(IModeCB* requester) { post(new evASLGetMode(requester)); }

}  // namespace ASL
