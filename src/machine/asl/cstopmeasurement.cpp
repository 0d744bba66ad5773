/*
 * Stops the measurement through an inner command whose answer is evaluated on the outer object's
 * statechart: the command posts evASLCheckResult, and the working state then calls evaluate().
 * Once terminationPrepared is entered, answers are no longer evaluated. An answer of 'p' is
 * accepted like an ACK but leaves an error trace.
 */
#include "asl/cstopmeasurement.h"

#include "asl/asldefs.h"
#include "asl/aslevents.h"
#include "asl/asltrace.h"
#include "asl/idqpfootcb.h"
#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"

namespace ASL {

CStopMeasurement::CStopMeasurement(CDQPReader* reader, CDQPWriter* writer, OMThread* thread)
    : OMReactive(thread), command_(reader, writer, this) {
    TQX_CHECK(thread != nullptr && thread != OMMainThread::instance(false));
    using C = CStopMeasurement;
    auto workingState = chart_.leaf("working").tag(working);
    auto prepared = chart_.leaf("terminationPrepared").tag(terminationPrepared);
    chart_.on<evASLCheckResult>(workingState).action([](C& o) { o.command_.evaluate(); });
    chart_.on<evASLDoPrepareTerminate>(workingState).to(prepared);
    setRootState(chart_.getRoot());
}

CStopMeasurement::~CStopMeasurement() { setRootState(nullptr); }

void CStopMeasurement::start(SYMI::CConfirmationTokenPtr token) {
    if (!startBehavior()) token->confirmFailed();
}

void CStopMeasurement::doPrepareTerminate(SYMI::CConfirmationTokenPtr token) {
    post(new evASLDoPrepareTerminate(token));
}

// An answer to an abandoned command is dropped before it is posted.
void CStopMeasurement::CCommand::onStreamRead() {
    if (!isAbandoned()) owner_->post(new evASLCheckResult());
}

bool CStopMeasurement::CCommand::accept() { return at(0) == kAck || at(0) == 'a' || at(0) == 'p'; }

void CStopMeasurement::CCommand::report() { callback_->commandDone(); }

void CStopMeasurement::CCommand::evaluate() {
    if (!accept()) traceReceived();
    // Read before the base class evaluates the answer, so the test does not depend on what that
    // leaves in the buffer.
    const bool reset = at(0) == 'p';
    CDqpExchange::evaluate();
    if (reset) trace(TCSI::TL_ERROR, "DQP-FOOT reset.");
}

}  // namespace ASL
