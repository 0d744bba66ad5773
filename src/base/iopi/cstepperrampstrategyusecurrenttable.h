#pragma once
// Selects the current table under "TableIdx" for the following steps, in a block of its own that always reaches the
// receiver.
#include <cstdint>

#include "iopi/istepperrampstrategy.h"

namespace IOPI {

class CStepperRampStrategyUseCurrentTable : public IStepperRampStrategy {
public:
    static constexpr const char* kClassName = "CStepperRampStrategyUseCurrentTable";
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) override;

    void setValue(uint16_t value) { value_ = value; }

private:
    uint16_t value_ = 0;
};

}  // namespace IOPI
