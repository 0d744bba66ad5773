#pragma once
// The pressure controller of the mode "Floating": PID.
#include <cstdint>
#include <memory>

#include "pcs/cbasepressurecontroller.h"

namespace PCS {

class CPCSPressureControllerStratFloating : public CBasePressureController {
public:
    class CStrategyConfig : public CBasePCSConfig {
    public:
        const char* getClassName() override { return "PCS_CPCSPressureControllerStratFloating_CStrategyConfig"; }
        void describeAttributes(SERI::ISerContext& context) override;

        float deadZone = 0.099f;
        float antiWindUp = 0.99f;
        float p = 0.77f;
        float d = 0.022f;
        float i = 0.011f;
    };
    class CStrategyImpl : public CBaseStrategy {
    public:
        CStrategyImpl(CStrategyConfig& config, CBaseConfig& base) : config_(config), base_(base) {}
        float calculate(float deviationMm, int32_t elapsedUs) override;
        void reset() override { pid_.reset(); }
        const CPid& getPid() const { return pid_; }

    private:
        CStrategyConfig& config_;
        CBaseConfig& base_;
        CPid pid_;
    };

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
