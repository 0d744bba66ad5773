#include "swc/cinopinsertsecuringstitchesonthreadcutterstarted.h"

namespace SWC {

CInOpInsertSecuringStitchesOnThreadCutterStarted::CInOpInsertSecuringStitchesOnThreadCutterStarted(
    ISewingController* controller)
    : CInOperation(controller) {}

}  // namespace SWC
