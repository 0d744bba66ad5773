#pragma once
// The pressure setting of the mode "Floating": a pressure just above the spring preload, whatever the nominal pressure;
// no upper limit.
#include <cstdint>
#include <memory>

#include "pcs/cbasepressuresetting.h"

namespace PCS {

class CPCSPressureSettingStratFloating : public CBasePressureSetting {
public:
    class CStrategyConfig : public CBasePCSConfig {
    public:
        const char* getClassName() override { return "PCS_CPCSPressureSettingStratFloating_CStrategyConfig"; }
        void describeAttributes(SERI::ISerContext& context) override;
        float additionalPressureOffset = 2.0f;
    };
    class CStrategyImpl : public CModeStrategy {
    public:
        CStrategyImpl(CStrategyConfig& config, CBaseConfig& base, const CSharedGeneralConfig& shared)
            : CModeStrategy(base, shared), config_(config) {}
        void limit() override;
        void begin() override;

    private:
        CStrategyConfig& config_;
    };

    CPCSPressureSettingStratFloating();
    ~CPCSPressureSettingStratFloating() override;

    const char* getClassName() override { return "PCS_CPCSPressureSettingStratFloating"; }
    const char* getStrategyName() const override { return "Floating"; }
    CStrategyConfig& getStrategyConfig() const { return *config_; }

private:
    std::unique_ptr<CStrategyConfig> config_;
    std::unique_ptr<CStrategyImpl> impl_;
};

}  // namespace PCS
