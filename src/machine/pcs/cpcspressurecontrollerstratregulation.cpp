#include "pcs/cpcspressurecontrollerstratregulation.h"

namespace PCS {

CPCSPressureControllerStratRegulation::CPCSPressureControllerStratRegulation()
    : config_(std::make_unique<CStrategyConfig>()),
      impl_(std::make_unique<CStrategyImpl>(*config_, getBaseConfig(), 0.099f)) {
    install(impl_.get(), config_.get());
}

CPCSPressureControllerStratRegulation::~CPCSPressureControllerStratRegulation() = default;

}  // namespace PCS
