#pragma once
// Loads the 8 entries of "Pattern" as a current table under "TableIdx".
#include <cstdint>
#include <vector>

#include "iopi/istepperrampstrategy.h"

namespace IOPI {

class CStepperRampStrategySetPatternTableLindar : public IStepperRampStrategy {
public:
    static constexpr const char* kClassName = "CStepperRampStrategySetPatternTableLindar";
    const char* getClassName() override { return kClassName; }
    // Read: the table is compiled; bad values leave it unusable (traced).
    void describeAttributes(SERI::ISerContext& context) override;
    // Loads the compiled table under "TableIdx"; nothing while unusable.
    void generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) override;
    bool isComplete() override;
    // As read: the pattern is compiled at once.
    void setPattern(uint16_t index, const std::vector<int32_t>& pattern) {
        index_ = index;
        pattern_ = pattern;
        usable_ = compile();
    }

private:
    // The compiled table; false for values out of their bounds.
    bool compile();

    uint16_t index_ = 0;
    std::vector<int32_t> pattern_;
    bool usable_ = true;
    CurrentTable table_;
};

}  // namespace IOPI
