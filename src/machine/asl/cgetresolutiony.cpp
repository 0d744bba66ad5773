/*
 * Puts the Y resolution into versions_; a refused answer arrives here as 0.
 */
#include "asl/cgetresolutiony.h"

#include "asl/cdqpversions.h"

namespace ASL {

void CGetResolutionY::store(float resolution) { versions_->setResolutionY(resolution); }

}  // namespace ASL
