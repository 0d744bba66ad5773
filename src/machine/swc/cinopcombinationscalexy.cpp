#include "swc/cinopcombinationscalexy.h"

namespace SWC {

CInOpCombinationScaleXY::CInOpCombinationScaleXY(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
