#include "swc/cinopinsertsecuringstitchesinsinglemode.h"

namespace SWC {

CInOpInsertSecuringStitchesInSingleMode::CInOpInsertSecuringStitchesInSingleMode(ISewingController* controller)
    : CInOperation(controller) {}

}  // namespace SWC
