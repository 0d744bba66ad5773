/*
 * Accepts the LED request's answer on ACK and tells the requester.
 */
#include "asl/csetled.h"

#include "asl/asldefs.h"
#include "asl/idqpfootcb.h"

namespace ASL {

bool CSetLed::accept() { return at(0) == kAck; }

void CSetLed::report() { callback_->commandDone(); }

}  // namespace ASL
