/*
 * Keeps the position from the newest actuator message that arrives while the controller reports
 * the machine as not running; messages during a run are dropped and leave the earlier position in
 * place.
 */
#include "swc/cswcneedlepositionxobserver.h"

#include "fatal/assertionfailed.h"
#include "swc/isewingcontroller.h"

namespace SWC {

CSwcNeedlePositionXObserver::CSwcNeedlePositionXObserver(ISewingController* controller, OMThread*)
    : itsISewingController_(controller) {
    TQX_CHECK(controller != nullptr);
}

CSwcNeedlePositionXObserver::~CSwcNeedlePositionXObserver() = default;

void CSwcNeedlePositionXObserver::onMsgNPXStateChanged(const NPXI::CMsgNPXStateChanged& message) {
    if (itsISewingController_->isMachineRunning()) return;
    lastPositionSteps_ = message.getPositionSteps();
}

}  // namespace SWC
