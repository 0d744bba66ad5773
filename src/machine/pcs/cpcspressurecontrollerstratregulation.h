#pragma once
// The pressure controller of the mode "Regulation": PID whose integral holds only outside a dead band of 0.099 mm.
#include <cstdint>
#include <memory>

#include "pcs/cbasepressurecontroller.h"

namespace PCS {

class CPCSPressureControllerStratRegulation : public CBasePressureController {
public:
    class CStrategyConfig : public CPidConfig {
    public:
        CStrategyConfig() : CPidConfig(0.03f, 0.66f, 0.033f, 0.044f) {}
        const char* getClassName() override { return "PCS_CPCSPressureControllerStratRegulation_CStrategyConfig"; }
    };
    using CStrategyImpl = CPidStrategy;

    CPCSPressureControllerStratRegulation();
    ~CPCSPressureControllerStratRegulation() override;

    const char* getClassName() override { return "PCS_CPCSPressureControllerStratRegulation"; }
    const char* getStrategyName() const override { return "Regulation"; }
    CStrategyConfig& getStrategyConfig() const { return *config_; }

private:
    std::unique_ptr<CStrategyConfig> config_;
    std::unique_ptr<CStrategyImpl> impl_;
};

}  // namespace PCS
