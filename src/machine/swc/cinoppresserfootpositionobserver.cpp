#include "swc/cinoppresserfootpositionobserver.h"

namespace SWC {

CInOpPresserFootPositionObserver::CInOpPresserFootPositionObserver(ISewingController* controller)
    : CInOperation(controller) {}

}  // namespace SWC
