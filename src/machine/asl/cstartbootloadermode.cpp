/*
 * Accepts the answer to the mode switch on ACK and reports commandDone.
 */
#include "asl/cstartbootloadermode.h"

#include "asl/asldefs.h"
#include "asl/idqpfootcb.h"

namespace ASL {

bool CStartBootloaderMode::accept() { return at(0) == kAck; }

void CStartBootloaderMode::report() { callback_->commandDone(); }

}  // namespace ASL
