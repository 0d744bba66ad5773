#include "swc/cinoppatterntaperinglength.h"

namespace SWC {

CInOpPatternTaperingLength::CInOpPatternTaperingLength(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
