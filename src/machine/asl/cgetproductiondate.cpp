#include "asl/cgetproductiondate.h"

#include "asl/cdqpidentity.h"
#include "asl/cdqpversions.h"
#include "asl/idqpfootcb.h"

namespace ASL {

bool CGetProductionDate::accept() { return isIdentityAnswer(answer_, 9, 'D'); }

void CGetProductionDate::report() {
    versions_->setProductionDate(identityText(answer_, 9));
    callback_->onCommandDone();
}

}  // namespace ASL
