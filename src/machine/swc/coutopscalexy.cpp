#include "swc/coutopscalexy.h"

namespace SWC {

COutOpScaleXY::COutOpScaleXY(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
