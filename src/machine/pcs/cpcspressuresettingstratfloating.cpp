#include "pcs/cpcspressuresettingstratfloating.h"

#include "seri/attributes.h"

namespace PCS {

void CPCSPressureSettingStratFloating::CStrategyConfig::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "AdditionalPressureOffset", additionalPressureOffset);
}

void CPCSPressureSettingStratFloating::CStrategyImpl::begin() {
    calculated_ = static_cast<int32_t>(
        (shared_.getSpringF0() +
         shared_.getResolutionPosEncoder() * (shared_.getSpringRate() * config_.additionalPressureOffset)) *
        1000.0f);
}

void CPCSPressureSettingStratFloating::CStrategyImpl::limit() {}

CPCSPressureSettingStratFloating::CPCSPressureSettingStratFloating()
    : config_(std::make_unique<CStrategyConfig>()),
      impl_(std::make_unique<CStrategyImpl>(*config_, getBaseConfig(), getSharedConfig())) {
    install(impl_.get(), config_.get());
}

CPCSPressureSettingStratFloating::~CPCSPressureSettingStratFloating() = default;

}  // namespace PCS
