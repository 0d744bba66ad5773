#include "pcs/cpcspressuresettingstratconstant.h"

#include "seri/attributes.h"

namespace PCS {

void CPCSPressureSettingStratConstant::CStrategyConfig::describeAttributes(SERI::ISerContext&) {}

void CPCSPressureSettingStratConstant::CStrategyImpl::begin() { calculated_ = nominal_; }

void CPCSPressureSettingStratConstant::CStrategyImpl::limit() {
    if (calculated_ > base_.pressureMax) calculated_ = base_.pressureMax;
}

CPCSPressureSettingStratConstant::CPCSPressureSettingStratConstant()
    : config_(std::make_unique<CStrategyConfig>()),
      impl_(std::make_unique<CStrategyImpl>(*config_, getBaseConfig(), getSharedConfig())) {
    install(impl_.get(), config_.get());
}

CPCSPressureSettingStratConstant::~CPCSPressureSettingStratConstant() = default;

}  // namespace PCS
