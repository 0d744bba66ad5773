#include "swc/cinopheadframebuttonmode.h"

namespace SWC {

CInOpHeadFrameButtonMode::CInOpHeadFrameButtonMode(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
