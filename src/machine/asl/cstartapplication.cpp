/*
 * Accepts the answer to the start request on ACK and reports commandDone.
 */
#include "asl/cstartapplication.h"

#include "asl/asldefs.h"
#include "asl/idqpfootcb.h"

namespace ASL {

bool CStartApplication::accept() { return at(0) == kAck; }

void CStartApplication::report() { callback_->commandDone(); }

}  // namespace ASL
