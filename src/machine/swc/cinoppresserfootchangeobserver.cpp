#include "swc/cinoppresserfootchangeobserver.h"

namespace SWC {

CInOpPresserFootChangeObserver::CInOpPresserFootChangeObserver(ISewingController* controller)
    : CInOperation(controller) {}

}  // namespace SWC
