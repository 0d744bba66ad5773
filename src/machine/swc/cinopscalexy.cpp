#include "swc/cinopscalexy.h"

namespace SWC {

CInOpScaleXY::CInOpScaleXY(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
