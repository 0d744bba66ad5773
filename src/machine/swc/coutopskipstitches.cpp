#include "swc/coutopskipstitches.h"

namespace SWC {

COutOpSkipStitches::COutOpSkipStitches(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
