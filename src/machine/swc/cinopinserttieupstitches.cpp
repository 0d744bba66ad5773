#include "swc/cinopinserttieupstitches.h"

namespace SWC {

CInOpInsertTieUpStitches::CInOpInsertTieUpStitches(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
