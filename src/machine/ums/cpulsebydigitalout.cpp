#include "ums/cpulsebydigitalout.h"

#include "fatal/assertionfailed.h"
#include "iopi/idigitaloutput.h"
#include "iopi/iiopointmgr.h"
#include "seri/attributes.h"
#include "ums/cdrive.h"

namespace UMS {

void CPulseByDigitalOut::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "DigitalOut", outputName_);
    IPulser::describeAttributes(context);
}

IOPI::IDigitalOutput* CPulseByDigitalOut::lookUp(const std::string& name) const {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points == nullptr || !points->existsIOPoint(name)) return nullptr;
    return IOPI::IDigitalOutput::fromIOPoint(points->getIOPoint(name.c_str()));
}

bool CPulseByDigitalOut::initialize() {
    output_ = lookUp(outputName_);
    return output_ != nullptr;
}

void CPulseByDigitalOut::startPulsing() {
    TQX_CHECK(output_ != nullptr);
    if (drive_ != nullptr) drive_->toStartHammer();
    startTicking();
}

void CPulseByDigitalOut::stopPulsing() {
    TQX_CHECK(output_ != nullptr);
    stopTicking();
    output_->setValue(output_->getRangeMin());
    if (drive_ != nullptr) drive_->toStopHammer();
}

void CPulseByDigitalOut::setPulse(bool on) {
    TQX_CHECK(output_ != nullptr);
    output_->setValue(on ? output_->getRangeMax() : output_->getRangeMin());
}

}  // namespace UMS
