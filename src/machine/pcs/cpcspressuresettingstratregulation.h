#pragma once
// The pressure setting of the mode "Regulation": the nominal pressure, kept between the spring preload and
// "PressureMax".
#include <cstdint>
#include <memory>

#include "pcs/cbasepressuresetting.h"

namespace PCS {

class CPCSPressureSettingStratRegulation : public CBasePressureSetting {
public:
    class CStrategyConfig : public CBasePCSConfig {
    public:
        const char* getClassName() override { return "PCS_CPCSPressureSettingStratRegulation_CStrategyConfig"; }
        void describeAttributes(SERI::ISerContext& context) override;
        float speedCorrFactor = 0.006f;
        float speedCorrMinSpeed = 500.0f;
    };
    class CStrategyImpl : public CModeStrategy {
    public:
        CStrategyImpl(CStrategyConfig& config, CBaseConfig& base, const CSharedGeneralConfig& shared)
            : CModeStrategy(base, shared), config_(config) {}
        void limit() override;
        void begin() override;

    private:
        [[maybe_unused]] CStrategyConfig& config_;
    };

    CPCSPressureSettingStratRegulation();
    ~CPCSPressureSettingStratRegulation() override;

    const char* getClassName() override { return "PCS_CPCSPressureSettingStratRegulation"; }
    const char* getStrategyName() const override { return "Regulation"; }
    CStrategyConfig& getStrategyConfig() const { return *config_; }

private:
    std::unique_ptr<CStrategyConfig> config_;
    std::unique_ptr<CStrategyImpl> impl_;
};

}  // namespace PCS
