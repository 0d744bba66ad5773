#include "asl/cgetled.h"

#include "asl/asldefs.h"
#include "asl/idqpfootcb.h"

namespace ASL {

bool CGetLed::accept() { return at(0) == 'L' && at(1) <= 1; }

void CGetLed::report() { callback_->ledIsOn(at(1) == 1); }

}  // namespace ASL
