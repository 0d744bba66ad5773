#include "swc/cinopupperfeedisactivatedobserver.h"

namespace SWC {

CInOpUpperFeedIsActivatedObserver::CInOpUpperFeedIsActivatedObserver(ISewingController* controller)
    : CInOperation(controller) {}

}  // namespace SWC
