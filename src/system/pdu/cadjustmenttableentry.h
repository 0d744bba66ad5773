#pragma once
// One row of an adjustment table.
#include <cstdint>

#include "seri/icomplextype.h"

namespace PDU {

class CAdjustmentTableEntry : public SERI::IComplexType {
public:
    const char* getClassName() override { return "CAdjustmentTableEntry"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    int32_t getInValue() const { return inValue_; }
    int32_t getIndex() const { return index_; }
    int32_t getOutValue() const { return outValue_; }
    void set(int32_t index, int32_t inValue, int32_t outValue) {
        index_ = index;
        inValue_ = inValue;
        outValue_ = outValue;
    }

    static void registerCreator();

private:
    int32_t inValue_ = 0;
    int32_t index_ = 0;
    int32_t outValue_ = 0;
    uint16_t id_ = 1;
};

}  // namespace PDU
