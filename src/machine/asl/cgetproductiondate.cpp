#include "asl/cgetproductiondate.h"

#include "asl/cdqpidentity.h"
#include "asl/cdqpversions.h"
#include "asl/idqpfootcb.h"

namespace ASL {

void CGetProductionDate::report() {
    versions_->setProductionDate(identityText(answer_, 9));
    callback_->commandDone();
}

}  // namespace ASL
