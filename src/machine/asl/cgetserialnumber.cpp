/*
 * Stores the serial number as text before commandDone(), so the callback finds it ready.
 */
#include "asl/cgetserialnumber.h"

#include "asl/cdqpidentity.h"
#include "asl/cdqpversions.h"
#include "asl/idqpfootcb.h"

namespace ASL {

void CGetSerialNumber::report() {
    versions_->setSerialNumber(identityText(answer_, 11));
    callback_->commandDone();
}

}  // namespace ASL
