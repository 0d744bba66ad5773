#pragma once
// The fabric thickness of the mode "Regulation": the up-window distance against the lift the elasticity leads to
// expect.
#include <cstdint>
#include <memory>

#include "pcs/cbasefabricthickness.h"

namespace PCS {

class CPCSFabricThicknessStratRegulation : public CBaseFabricThickness {
public:
    class CStrategyConfig : public CBasePCSConfig {
    public:
        const char* getClassName() override { return "PCS_CPCSFabricThicknessStratRegulation_CStrategyConfig"; }
        void describeAttributes(SERI::ISerContext&) override {}
    };
    class CStrategyImpl : public CBaseStrategy {
    public:
        void onDownWindow(int32_t speed, float distance, bool steadySample) override;
        void onUpWindow(int32_t speed, float distance, const CFabElastCurrentMsrm& elasticity) override;
    };

    CPCSFabricThicknessStratRegulation();
    ~CPCSFabricThicknessStratRegulation() override;

    const char* getClassName() override { return "PCS_CPCSFabricThicknessStratRegulation"; }
    const char* getStrategyName() const override { return "Regulation"; }

private:
    std::unique_ptr<CStrategyConfig> config_;
    std::unique_ptr<CStrategyImpl> impl_;
};

}  // namespace PCS
