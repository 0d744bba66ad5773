/*
 * Treats the change as a signal, whichever way the feed was switched.
 */
#include "swc/cinopupperfeedisactivatedobserver.h"

namespace SWC {

CInOpUpperFeedIsActivatedObserver::CInOpUpperFeedIsActivatedObserver(ISewingController* controller)
    : CInOperation(controller) {}

void CInOpUpperFeedIsActivatedObserver::onParamChanged(const ConstParameterPtr&) {
    // Without a processor no recommendation is computed.
    if (usp() != nullptr) updatePresserFootRecommendation();
}

}  // namespace SWC
