#include "pcs/cpcsfabricthicknessstratregulation.h"

namespace PCS {

void CPCSFabricThicknessStratRegulation::CStrategyImpl::onDownWindow(int32_t, float distance, bool) {
    steady_ = distance;
    calculated_ = distance;
}

void CPCSFabricThicknessStratRegulation::CStrategyImpl::onUpWindow(int32_t, float distance,
                                                                   const CFabElastCurrentMsrm& elasticity) {
    const float deviation = (distance - elasticity.getExpectedLift()) - steady_;
    const float spread = elasticity.getSpread();
    float excess = 0.0f;
    if (deviation > spread) {
        excess = deviation - spread;
    } else if (deviation < -spread) {
        excess = deviation + spread;
    }
    calculated_ = steady_ + excess;
}

CPCSFabricThicknessStratRegulation::CPCSFabricThicknessStratRegulation()
    : config_(std::make_unique<CStrategyConfig>()), impl_(std::make_unique<CStrategyImpl>()) {
    install(impl_.get(), config_.get());
}

CPCSFabricThicknessStratRegulation::~CPCSFabricThicknessStratRegulation() = default;

}  // namespace PCS
