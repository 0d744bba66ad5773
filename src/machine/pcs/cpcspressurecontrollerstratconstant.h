#pragma once
// The pressure controller of the mode "Constant": proportional with a dead zone.
#include <cstdint>
#include <memory>

#include "pcs/cbasepressurecontroller.h"

namespace PCS {

class CPCSPressureControllerStratConstant : public CBasePressureController {
public:
    class CStrategyConfig : public CBasePCSConfig {
    public:
        const char* getClassName() override { return "PCS_CPCSPressureControllerStratConstant_CStrategyConfig"; }
        void describeAttributes(SERI::ISerContext& context) override;

        float deadZone = 0.099f;
        float p = 0.1f;
    };
    class CStrategyImpl : public CBaseStrategy {
    public:
        explicit CStrategyImpl(CStrategyConfig& config) : config_(config) {}
        float calculate(float deviationMm, int32_t elapsedUs) override;
        void reset() override {}

    private:
        CStrategyConfig& config_;
    };

    CPCSPressureControllerStratConstant();
    ~CPCSPressureControllerStratConstant() override;

    const char* getClassName() override { return "PCS_CPCSPressureControllerStratConstant"; }
    const char* getStrategyName() const override { return "Constant"; }
    CStrategyConfig& getStrategyConfig() const { return *config_; }

private:
    std::unique_ptr<CStrategyConfig> config_;
    std::unique_ptr<CStrategyImpl> impl_;
};

}  // namespace PCS
