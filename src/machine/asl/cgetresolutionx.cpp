/*
 * Puts the X resolution into versions_, which must be set before evaluate() runs.
 */
#include "asl/cgetresolutionx.h"

#include "asl/cdqpversions.h"

namespace ASL {

void CGetResolutionX::store(float resolution) { versions_->setResolutionX(resolution); }

}  // namespace ASL
