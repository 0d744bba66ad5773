#include "ums/cpulsebybrake.h"

#include "fatal/assertionfailed.h"
#include "iopi/idigitaloutput.h"
#include "iopi/iiopointmgr.h"

namespace UMS {

bool CPulseByBrake::initialize() {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points != nullptr) brake_ = IOPI::IDigitalOutput::fromIOPoint(points->getIOPoint("doMainMotorBrake"));
    return brake_ != nullptr;
}

void CPulseByBrake::startPulsing() {
    TQX_CHECK(brake_ != nullptr);
    startTicking();
}

void CPulseByBrake::stopPulsing() {
    TQX_CHECK(brake_ != nullptr);
    stopTicking();
    brake_->setValue(0);
}

void CPulseByBrake::setPulse(bool on) {
    TQX_CHECK(brake_ != nullptr);
    brake_->setValue(on ? 1 : 0);
}

}  // namespace UMS
