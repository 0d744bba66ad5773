#pragma once
// The next step uses entry "ItemIdx" of the current table instead of advancing.
#include <cstdint>

#include "iopi/istepperrampstrategy.h"

namespace IOPI {

class CStepperRampStrategyUseCurrentTableItemIndex : public IStepperRampStrategy {
public:
    static constexpr const char* kClassName = "CStepperRampStrategyUseCurrentTableItemIndex";
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) override;

    void setValue(uint32_t value) { value_ = value; }

private:
    uint32_t value_ = 0;
};

}  // namespace IOPI
