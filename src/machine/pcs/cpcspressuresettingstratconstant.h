#pragma once
// The pressure setting of the mode "Constant": the nominal pressure, limited to "PressureMax".
#include <cstdint>
#include <memory>

#include "pcs/cbasepressuresetting.h"

namespace PCS {

class CPCSPressureSettingStratConstant : public CBasePressureSetting {
public:
    class CStrategyConfig : public CBasePCSConfig {
    public:
        const char* getClassName() override { return "PCS_CPCSPressureSettingStratConstant_CStrategyConfig"; }
        void describeAttributes(SERI::ISerContext& context) override;
    };
    class CStrategyImpl : public CModeStrategy {
    public:
        CStrategyImpl(CStrategyConfig&, CBaseConfig& base, const CSharedGeneralConfig& shared)
            : CModeStrategy(base, shared) {}
        void limit() override;
        void begin() override;
    };

    CPCSPressureSettingStratConstant();
    ~CPCSPressureSettingStratConstant() override;

    const char* getClassName() override { return "PCS_CPCSPressureSettingStratConstant"; }
    const char* getStrategyName() const override { return "Constant"; }
    CStrategyConfig& getStrategyConfig() const { return *config_; }

private:
    std::unique_ptr<CStrategyConfig> config_;
    std::unique_ptr<CStrategyImpl> impl_;
};

}  // namespace PCS
