#include "pcs/cpcsfabricthicknessstratconstant.h"

namespace PCS {

void CPCSFabricThicknessStratConstant::CStrategyImpl::onDownWindow(int32_t, float distance, bool) {
    calculated_ = 0.0f;
    steady_ = distance;
}

void CPCSFabricThicknessStratConstant::CStrategyImpl::onUpWindow(int32_t, float, const CFabElastCurrentMsrm&) {
    calculated_ = 0.0f;
}

CPCSFabricThicknessStratConstant::CPCSFabricThicknessStratConstant()
    : config_(std::make_unique<CStrategyConfig>()), impl_(std::make_unique<CStrategyImpl>()) {
    install(impl_.get(), config_.get());
}

CPCSFabricThicknessStratConstant::~CPCSFabricThicknessStratConstant() = default;

}  // namespace PCS
