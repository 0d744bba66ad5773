/*
 * Accepts an answer by its leading 'Q' and passes no result to the callback.
 */
#include "asl/cgetsurfacequality.h"

#include "asl/asldefs.h"
#include "asl/idqpfootcb.h"

namespace ASL {

bool CGetSurfaceQuality::accept() { return at(0) == 'Q'; }

void CGetSurfaceQuality::report() {}

}  // namespace ASL
