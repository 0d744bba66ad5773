/*
 * The message carries no data, so there are no attributes to describe.
 */
#include "ebyi/cmsgebytriggerthreadtensionstrategy.h"

namespace EBYI {

void CMsgEBYTriggerThreadTensionStrategy::describeAttributes(SERI::ISerContext&) {}

}  // namespace EBYI
