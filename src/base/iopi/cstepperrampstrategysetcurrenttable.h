#pragma once
// Loads the current table "Table" under "TableIdx".
#include <cstdint>

#include "iopi/istepperrampstrategy.h"

namespace IOPI {

class CStepperRampStrategySetCurrentTable : public IStepperRampStrategy {
public:
    static constexpr const char* kClassName = "CStepperRampStrategySetCurrentTable";
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) override;

    void setTable(uint16_t index, const CurrentTable& table) {
        index_ = index;
        table_ = table;
    }

private:
    uint16_t index_ = 0;
    CurrentTable table_;
};

}  // namespace IOPI
