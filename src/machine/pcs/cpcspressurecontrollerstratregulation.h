#pragma once
// The pressure controller of the mode "Regulation": PID whose integral holds only outside a dead band of 0.099 mm.
#include <cstdint>
#include <memory>

#include "pcs/cbasepressurecontroller.h"

namespace PCS {

class CPCSPressureControllerStratRegulation : public CBasePressureController {
public:
    class CStrategyConfig : public CBasePCSConfig {
    public:
        const char* getClassName() override { return "PCS_CPCSPressureControllerStratRegulation_CStrategyConfig"; }
        void describeAttributes(SERI::ISerContext& context) override;

        float deadZone = 0.03f;
        float antiWindUp = 0.99f;
        float p = 0.66f;
        float d = 0.033f;
        float i = 0.044f;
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
