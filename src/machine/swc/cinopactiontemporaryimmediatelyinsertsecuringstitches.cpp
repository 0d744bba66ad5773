#include "swc/cinopactiontemporaryimmediatelyinsertsecuringstitches.h"

namespace SWC {

CInOpActionTemporaryImmediatelyInsertSecuringStitches::CInOpActionTemporaryImmediatelyInsertSecuringStitches(
    ISewingController* controller)
    : CInOperation(controller) {}

}  // namespace SWC
