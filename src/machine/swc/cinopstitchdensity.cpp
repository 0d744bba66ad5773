#include "swc/cinopstitchdensity.h"

namespace SWC {

CInOpStitchDensity::CInOpStitchDensity(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
