#include "swc/cinopsewingtoolneedlename.h"

namespace SWC {

CInOpSewingToolNeedleName::CInOpSewingToolNeedleName(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
