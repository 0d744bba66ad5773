#include "swc/coutopupperfeedy.h"

namespace SWC {

COutOpUpperFeedY::COutOpUpperFeedY(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
