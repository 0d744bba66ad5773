#include "swc/cinopbacksteppingpressed.h"

namespace SWC {

CInOpBackSteppingPressed::CInOpBackSteppingPressed(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
