#include "swc/cinopsewingtoolstitchplatename.h"

namespace SWC {

CInOpSewingToolStitchPlateName::CInOpSewingToolStitchPlateName(ISewingController* controller)
    : CInOperation(controller) {}

}  // namespace SWC
