#include "umsi/cmsgumsimmediatelybeforestartok.h"

namespace UMSI {

void CMsgUMSImmediatelyBeforeStartOk::describeAttributes(SERI::ISerContext&) {}

}  // namespace UMSI
