/*
 * Traces the received bytes of an unaccepted answer before the base class evaluates it.
 */
#include "asl/cstartmeasurement.h"

#include "asl/idqpfootcb.h"

namespace ASL {

void CStartMeasurement::evaluate() {
    if (!accept()) traceReceived();
    CDqpExchange::evaluate();
}

void CStartMeasurement::report() { callback_->commandDone(); }

}  // namespace ASL
