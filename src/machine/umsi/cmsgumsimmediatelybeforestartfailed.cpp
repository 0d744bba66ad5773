#include "umsi/cmsgumsimmediatelybeforestartfailed.h"

namespace UMSI {

void CMsgUMSImmediatelyBeforeStartFailed::describeAttributes(SERI::ISerContext&) {}

}  // namespace UMSI
