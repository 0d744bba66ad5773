#include "swc/coutopinsertsecuringstitchesinsinglemode.h"

namespace SWC {

COutOpInsertSecuringStitchesInSingleMode::COutOpInsertSecuringStitchesInSingleMode(ISewingController* controller)
    : COutOperation(controller) {}

}  // namespace SWC
