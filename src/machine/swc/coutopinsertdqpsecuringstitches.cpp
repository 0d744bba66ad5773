#include "swc/coutopinsertdqpsecuringstitches.h"

namespace SWC {

COutOpInsertDQPSecuringStitches::COutOpInsertDQPSecuringStitches(ISewingController* controller)
    : COutOperation(controller) {}

}  // namespace SWC
