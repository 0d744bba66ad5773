#include "uicsim/cuisimhoopsensor.h"

#include "uicsim/cuisimcallaction.h"

namespace UICSim {

CUISimHoopSensor::~CUISimHoopSensor() { stop(); }

void CUISimHoopSensor::hoopChanged() {
    if (!isRunning()) startSingleShot(kDetectAfterMs);
}

void CUISimHoopSensor::onMsgTimer(const MSGI::CMsgTimer&) { CMsgEBYDetectHoopSender::send(); }

UIF::IUIFActionPosCB* CUISimHoopSensor::createChangedAction() {
    return new CUISimCallAction<CUISimHoopSensor>(this, &CUISimHoopSensor::hoopChanged);
}

}  // namespace UICSim
