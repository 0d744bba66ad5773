#include "asl/cgetchassisnumber.h"

#include "asl/cdqpidentity.h"
#include "asl/cdqpversions.h"
#include "asl/idqpfootcb.h"

namespace ASL {

bool CGetChassisNumber::accept() { return isIdentityAnswer(answer_, 9, 'C'); }

void CGetChassisNumber::report() {
    versions_->setChassisNumber(identityText(answer_, 9));
    callback_->onCommandDone();
}

}  // namespace ASL
