#include "umsi/cmsgumsimmediatelybeforestart.h"

namespace UMSI {

void CMsgUMSImmediatelyBeforeStart::describeAttributes(SERI::ISerContext&) {}

}  // namespace UMSI
