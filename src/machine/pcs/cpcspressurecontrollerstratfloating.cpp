#include "pcs/cpcspressurecontrollerstratfloating.h"

#include "seri/attributes.h"

namespace PCS {

void CPCSPressureControllerStratFloating::CStrategyConfig::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "DefDeadZone_P", deadZone);
    SERI::addAttribute(context, "DefAntiWindUpLevel_I", antiWindUp);
    SERI::addAttribute(context, "Controller_PValue", p);
    SERI::addAttribute(context, "Controller_DValue", d);
    SERI::addAttribute(context, "Controller_IValue", i);
}

float CPCSPressureControllerStratFloating::CStrategyImpl::calculate(float deviationMm, int32_t elapsedUs) {
    pid_.p = config_.p;
    pid_.d = config_.d;
    pid_.i = config_.i;
    pid_.antiWindUp = config_.antiWindUp;
    pid_.deadZone = config_.deadZone;
    pid_.deadBand = 0.0f;
    return pid_.step(deviationMm, elapsedUs, base_.defActuatorLimit);
}

CPCSPressureControllerStratFloating::CPCSPressureControllerStratFloating()
    : config_(std::make_unique<CStrategyConfig>()), impl_(std::make_unique<CStrategyImpl>(*config_, getBaseConfig())) {
    install(impl_.get(), config_.get());
}

CPCSPressureControllerStratFloating::~CPCSPressureControllerStratFloating() = default;

}  // namespace PCS
