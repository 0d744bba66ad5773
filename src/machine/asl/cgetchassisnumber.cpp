#include "asl/cgetchassisnumber.h"

#include "asl/cdqpidentity.h"
#include "asl/cdqpversions.h"
#include "asl/idqpfootcb.h"

namespace ASL {

void CGetChassisNumber::report() {
    versions_->setChassisNumber(identityText(answer_, 9));
    callback_->commandDone();
}

}  // namespace ASL
