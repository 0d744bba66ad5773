#include "swc/coutopbackstepping.h"

namespace SWC {

COutOpBackStepping::COutOpBackStepping(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
