/*
 * Delays a hoop switch's change by a single-shot timer, whose expiry asks for the detection if the
 * module's value is then above its minimum.
 */
#include "uicsim/cuisimhoopsensor.h"

#include "uicsim/cuisimcallaction.h"
#include "uif/cuifvaluemodel.h"

namespace UICSim {

CUISimHoopSensor::CUISimHoopSensor(UIF::CUIFValueModel* module) : module_(module) { module_->retain(); }

CUISimHoopSensor::~CUISimHoopSensor() {
    stop();
    module_->release();
}

void CUISimHoopSensor::hoopChanged() {
    // A running timer is left alone: a second change after 200 ms still gives one detection, 300
    // ms after the first.
    if (!isRunning()) startSingleShot(kDetectAfterMs);
}

void CUISimHoopSensor::onMsgTimer(const MSGI::CMsgTimer&) {
    if (module_->value() > module_->minimum()) CMsgEBYDetectHoopSender::send();
}

UIF::IUIFActionPosCB* CUISimHoopSensor::createChangedAction() {
    return new CUISimCallAction<CUISimHoopSensor>(this, &CUISimHoopSensor::hoopChanged);
}

}  // namespace UICSim
