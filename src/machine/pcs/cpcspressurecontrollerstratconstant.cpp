#include "pcs/cpcspressurecontrollerstratconstant.h"

#include "seri/attributes.h"

namespace PCS {

void CPCSPressureControllerStratConstant::CStrategyConfig::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "DefDeadZone_P", deadZone);
    SERI::addAttribute(context, "Controller_PValue", p);
}

float CPCSPressureControllerStratConstant::CStrategyImpl::calculate(float deviationMm, int32_t) {
    const float out = deviationMm * config_.p;
    return -config_.deadZone < out && out < config_.deadZone ? 0.0f : out;
}

CPCSPressureControllerStratConstant::CPCSPressureControllerStratConstant()
    : config_(std::make_unique<CStrategyConfig>()), impl_(std::make_unique<CStrategyImpl>(*config_)) {
    install(impl_.get(), config_.get());
}

CPCSPressureControllerStratConstant::~CPCSPressureControllerStratConstant() = default;

}  // namespace PCS
