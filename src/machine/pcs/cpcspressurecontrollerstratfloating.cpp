#include "pcs/cpcspressurecontrollerstratfloating.h"

namespace PCS {

CPCSPressureControllerStratFloating::CPCSPressureControllerStratFloating()
    : config_(std::make_unique<CStrategyConfig>()),
      impl_(std::make_unique<CStrategyImpl>(*config_, getBaseConfig(), 0.0f)) {
    install(impl_.get(), config_.get());
}

CPCSPressureControllerStratFloating::~CPCSPressureControllerStratFloating() = default;

}  // namespace PCS
