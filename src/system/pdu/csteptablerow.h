#pragma once
// One row of a step table: a step count and the position it produces.
#include <cstdint>

#include "seri/icomplextype.h"

namespace PDU {

class CStepTableRow : public SERI::IComplexType {
public:
    const char* getClassName() override { return "CStepTableRow"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    double getPositionMm() const { return positionMm_; }
    int32_t getStep() const { return step_; }
    void set(int32_t step, double positionMm) {
        step_ = step;
        positionMm_ = positionMm;
    }

    // Registers the class with the global factory.
    static void registerCreator();

private:
    uint16_t id_ = 1;
    double positionMm_ = 0.0;
    [[maybe_unused]] uint8_t unused_ = 0;
    int32_t step_ = 0;
};

}  // namespace PDU
