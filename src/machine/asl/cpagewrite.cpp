/*
 * Takes a single acknowledge byte as success and reports it as commandDone.
 */
#include "asl/cpagewrite.h"

#include "asl/asldefs.h"
#include "asl/idqpfootcb.h"

namespace ASL {

bool CPageWrite::accept() { return at(0) == kAck; }

void CPageWrite::report() { callback_->commandDone(); }

}  // namespace ASL
