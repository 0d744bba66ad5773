#include "pcs/cpcspressuresettingstratregulation.h"

#include "seri/attributes.h"

namespace PCS {

void CPCSPressureSettingStratRegulation::CStrategyConfig::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "SpeedCorrFactor", speedCorrFactor);
    SERI::addAttribute(context, "SpeedCorrMinSpeedr", speedCorrMinSpeed);
}

void CPCSPressureSettingStratRegulation::CStrategyImpl::begin() { calculated_ = nominal_; }

void CPCSPressureSettingStratRegulation::CStrategyImpl::limit() {
    const int32_t minimum = static_cast<int32_t>(shared_.getSpringF0() * 1000.0f);
    if (calculated_ < minimum) calculated_ = minimum;
    if (calculated_ > base_.pressureMax) calculated_ = base_.pressureMax;
}

CPCSPressureSettingStratRegulation::CPCSPressureSettingStratRegulation()
    : config_(std::make_unique<CStrategyConfig>()),
      impl_(std::make_unique<CStrategyImpl>(*config_, getBaseConfig(), getSharedConfig())) {
    install(impl_.get(), config_.get());
}

CPCSPressureSettingStratRegulation::~CPCSPressureSettingStratRegulation() = default;

}  // namespace PCS
