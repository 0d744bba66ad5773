/*
 * Accepts a reply whose first byte is ACK and reports commandDone.
 */
#include "asl/ccommand.h"

#include "asl/asldefs.h"
#include "asl/idqpfootcb.h"

namespace ASL {

bool CCommand::accept() { return at(0) == kAck; }

void CCommand::report() { callback_->commandDone(); }

}  // namespace ASL
