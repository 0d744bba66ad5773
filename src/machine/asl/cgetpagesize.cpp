#include "asl/cgetpagesize.h"

#include "asl/asldefs.h"
#include "asl/idqpfootcb.h"

namespace ASL {

bool CGetPageSize::accept() { return at(0) == 'S'; }

void CGetPageSize::report() { callback_->pageSizeIs(at(1)); }

}  // namespace ASL
