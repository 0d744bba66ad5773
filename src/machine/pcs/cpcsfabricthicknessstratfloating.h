#pragma once
// The fabric thickness of the mode "Floating": the calculated thickness follows the samples.
#include <cstdint>
#include <memory>

#include "pcs/cbasefabricthickness.h"

namespace PCS {

class CPCSFabricThicknessStratFloating : public CBaseFabricThickness {
public:
    class CStrategyConfig : public CBasePCSConfig {
    public:
        const char* getClassName() override { return "PCS_CPCSFabricThicknessStratFloating_CStrategyConfig"; }
        void describeAttributes(SERI::ISerContext&) override {}
    };
    class CStrategyImpl : public CBaseStrategy {
    public:
        void onDownWindow(int32_t speed, float distance, bool steadySample) override;
        void onUpWindow(int32_t speed, float distance, const CFabElastCurrentMsrm& elasticity) override;
    };

    CPCSFabricThicknessStratFloating();
    ~CPCSFabricThicknessStratFloating() override;

    const char* getClassName() override { return "PCS_CPCSFabricThicknessStratFloating"; }
    const char* getStrategyName() const override { return "Floating"; }

private:
    std::unique_ptr<CStrategyConfig> config_;
    std::unique_ptr<CStrategyImpl> impl_;
};

}  // namespace PCS
