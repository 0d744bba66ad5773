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
    class CStrategyImpl : public CBaseStrategy {
    public:
        CStrategyImpl(CStrategyConfig& config, CBaseConfig& base, const CSharedGeneralConfig& shared)
            : config_(config), base_(base), shared_(shared) {}
        void limit() override;
        void update(float, int32_t) override {}
        void addCorrection(int32_t correction) override { calculated_ += correction; }
        void reset() override { calculated_ = base_.pressureMin; }
        void begin() override;

    private:
        [[maybe_unused]] CStrategyConfig& config_;
        CBaseConfig& base_;
        [[maybe_unused]] const CSharedGeneralConfig& shared_;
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
