#include "asl/cgetserialnumber.h"

#include "asl/cdqpidentity.h"
#include "asl/cdqpversions.h"
#include "asl/idqpfootcb.h"

namespace ASL {

bool CGetSerialNumber::accept() { return isIdentityAnswer(answer_, 11, 'N'); }

void CGetSerialNumber::report() {
    versions_->setSerialNumber(identityText(answer_, 11));
    callback_->onCommandDone();
}

}  // namespace ASL
