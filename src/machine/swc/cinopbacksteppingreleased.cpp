#include "swc/cinopbacksteppingreleased.h"

namespace SWC {

CInOpBackSteppingReleased::CInOpBackSteppingReleased(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
