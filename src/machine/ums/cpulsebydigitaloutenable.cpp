#include "ums/cpulsebydigitaloutenable.h"

#include "iopi/idigitaloutput.h"
#include "seri/attributes.h"

namespace UMS {

void CPulseByDigitalOutEnable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "DigitalOut", outputName_);
    SERI::addAttribute(context, "Enable", enableName_);
    IPulser::describeAttributes(context);
}

bool CPulseByDigitalOutEnable::initialize() {
    output_ = lookUp(outputName_);
    enable_ = lookUp(enableName_);
    bool ready = false;
    if (enable_ != nullptr) ready = enable_->initialize() && enable_->start();
    return output_ != nullptr && enable_ != nullptr && ready;
}

void CPulseByDigitalOutEnable::startPulsing() {
    if (enable_ != nullptr) enable_->setValue(enable_->getRangeMax());
    CPulseByDigitalOut::startPulsing();
}

void CPulseByDigitalOutEnable::stopPulsing() {
    CPulseByDigitalOut::stopPulsing();
    if (enable_ != nullptr) enable_->setValue(enable_->getRangeMin());
}

}  // namespace UMS
