#include "pcs/cpcsfabricthicknessstratfloating.h"

namespace PCS {

void CPCSFabricThicknessStratFloating::CStrategyImpl::onDownWindow(int32_t speed, float distance, bool steadySample) {
    if (speed <= 10 || steadySample) calculated_ = distance;
    steady_ = distance;
}

void CPCSFabricThicknessStratFloating::CStrategyImpl::onUpWindow(int32_t, float distance, const CFabElastCurrentMsrm&) {
    calculated_ = (calculated_ + distance) / 2.0f;
}

CPCSFabricThicknessStratFloating::CPCSFabricThicknessStratFloating()
    : config_(std::make_unique<CStrategyConfig>()), impl_(std::make_unique<CStrategyImpl>()) {
    install(impl_.get(), config_.get());
}

CPCSFabricThicknessStratFloating::~CPCSFabricThicknessStratFloating() = default;

}  // namespace PCS
