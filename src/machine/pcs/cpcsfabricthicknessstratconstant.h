#pragma once
// The fabric thickness of the mode "Constant": no calculated thickness; the steady thickness is the last down-window
// distance.
#include <cstdint>
#include <memory>

#include "pcs/cbasefabricthickness.h"

namespace PCS {

class CPCSFabricThicknessStratConstant : public CBaseFabricThickness {
public:
    class CStrategyConfig : public CBasePCSConfig {
    public:
        const char* getClassName() override { return "PCS_CPCSFabricThicknessStratConstant_CStrategyConfig"; }
        void describeAttributes(SERI::ISerContext&) override {}
    };
    class CStrategyImpl : public CBaseStrategy {
    public:
        void onDownWindow(int32_t speed, float distance, bool steadySample) override;
        void onUpWindow(int32_t speed, float distance, const CFabElastCurrentMsrm& elasticity) override;
    };

    CPCSFabricThicknessStratConstant();
    ~CPCSFabricThicknessStratConstant() override;

    const char* getClassName() override { return "PCS_CPCSFabricThicknessStratConstant"; }
    const char* getStrategyName() const override { return "Constant"; }

private:
    std::unique_ptr<CStrategyConfig> config_;
    std::unique_ptr<CStrategyImpl> impl_;
};

}  // namespace PCS
