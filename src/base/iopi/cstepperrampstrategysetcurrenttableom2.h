#pragma once
// Loads a 16-entry current table coded from the coil currents "CoilA" and "CoilB" (each 16 values from -3 to 3) under
// "TableIdx".
#include <cstdint>
#include <vector>

#include "iopi/istepperrampstrategy.h"

namespace IOPI {

class CStepperRampStrategySetCurrentTableOM2 : public IStepperRampStrategy {
public:
    static constexpr const char* kClassName = "CStepperRampStrategySetCurrentTableOM2";
    const char* getClassName() override { return kClassName; }
    // Read: the table is compiled; bad values leave it unusable (traced).
    void describeAttributes(SERI::ISerContext& context) override;
    // Loads the compiled table under "TableIdx"; nothing while unusable.
    void generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) override;
    bool isComplete() override;
    // As read: the coils are compiled at once.
    void setCoils(uint16_t index, const std::vector<int32_t>& coilA, const std::vector<int32_t>& coilB) {
        index_ = index;
        coilA_ = coilA;
        coilB_ = coilB;
        usable_ = compile();
    }

private:
    // The compiled table; false for values out of their bounds.
    bool compile();

    uint16_t index_ = 0;
    std::vector<int32_t> coilA_;
    std::vector<int32_t> coilB_;
    bool usable_ = true;
    CurrentTable table_;
};

}  // namespace IOPI
