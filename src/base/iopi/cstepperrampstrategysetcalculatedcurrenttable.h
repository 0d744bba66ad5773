#pragma once
// Loads a 32-entry sine and cosine current table scaled by "CurrentFactor" (0 to 1), optionally in reverse order, under
// "TableIdx".
#include <cstdint>
#include <vector>

#include "iopi/istepperrampstrategy.h"

namespace IOPI {

class CStepperRampStrategySetCalculatedCurrentTable : public IStepperRampStrategy {
public:
    static constexpr const char* kClassName = "CStepperRampStrategySetCalculatedCurrentTable";
    const char* getClassName() override { return kClassName; }
    // Read: the table is compiled; bad values leave it unusable (traced).
    void describeAttributes(SERI::ISerContext& context) override;
    // Loads the compiled table under "TableIdx"; nothing while unusable.
    void generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) override;
    bool isComplete() override;
    // As read: the table is compiled at once.
    void setFactor(uint16_t index, double factor, bool reverseOrder) {
        index_ = index;
        factor_ = factor;
        reverse_ = reverseOrder;
        usable_ = compile();
    }

private:
    // The compiled table; false for values out of their bounds.
    bool compile();

    uint16_t index_ = 0;
    double factor_ = 1.0;
    bool reverse_ = false;
    bool usable_ = true;
    CurrentTable table_;
};

}  // namespace IOPI
