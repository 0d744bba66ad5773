#include "swc/coutoppatterntaperinglength.h"

namespace SWC {

COutOpPatternTaperingLength::COutOpPatternTaperingLength(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
