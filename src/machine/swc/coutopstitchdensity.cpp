#include "swc/coutopstitchdensity.h"

namespace SWC {

COutOpStitchDensity::COutOpStitchDensity(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
