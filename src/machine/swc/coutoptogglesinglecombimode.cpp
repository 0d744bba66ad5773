#include "swc/coutoptogglesinglecombimode.h"

namespace SWC {

COutOpToggleSingleCombiMode::COutOpToggleSingleCombiMode(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
