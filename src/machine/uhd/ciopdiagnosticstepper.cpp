#include "uhd/ciopdiagnosticstepper.h"

#include <cstdlib>
#include <utility>

namespace UHD {

CIOPDiagnosticStepper::CIOPDiagnosticStepper(std::string stepperName) : name_(std::move(stepperName)) {}

bool CIOPDiagnosticStepper::recordMotion(int32_t steps, int32_t timeUs) {
    if (strategy_.isNull()) return false;
    times_.clear();
    int32_t left = std::abs(steps);
    strategy_->generate(left, timeUs, this);
    send(name_, times_);
    times_.clear();
    return true;
}

void CIOPDiagnosticStepper::addStepTimeUs(uint16_t us) {
    for (int32_t i = 0; i < repeat_; ++i) times_.push_back(us);
}

}  // namespace UHD
