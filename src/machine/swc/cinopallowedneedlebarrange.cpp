#include "swc/cinopallowedneedlebarrange.h"

namespace SWC {

CInOpAllowedNeedleBarRange::CInOpAllowedNeedleBarRange(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
