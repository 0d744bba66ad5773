#pragma once
// The pressure controller of the mode "Floating": PID.
#include <cstdint>
#include <memory>

#include "pcs/cbasepressurecontroller.h"

namespace PCS {

class CPCSPressureControllerStratFloating : public CBasePressureController {
public:
    class CStrategyConfig : public CPidConfig {
    public:
        CStrategyConfig() : CPidConfig(0.099f, 0.77f, 0.022f, 0.011f) {}
        const char* getClassName() override { return "PCS_CPCSPressureControllerStratFloating_CStrategyConfig"; }
    };
    using CStrategyImpl = CPidStrategy;

    CPCSPressureControllerStratFloating();
    ~CPCSPressureControllerStratFloating() override;

    const char* getClassName() override { return "PCS_CPCSPressureControllerStratFloating"; }
    const char* getStrategyName() const override { return "Floating"; }
    CStrategyConfig& getStrategyConfig() const { return *config_; }

private:
    std::unique_ptr<CStrategyConfig> config_;
    std::unique_ptr<CStrategyImpl> impl_;
};

}  // namespace PCS
