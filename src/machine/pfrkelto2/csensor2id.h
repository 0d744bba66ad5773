#pragma once
// One row of the id detection's table: a sensor code and the optic id it stands for.
#include <cstdint>

#include "seri/icomplextype.h"

namespace PFRKelto2 {

class CSensor2Id : public SERI::IComplexType {
public:
    CSensor2Id() = default;
    CSensor2Id(int32_t sensor, int32_t opticId) : opticId_(opticId), sensor_(sensor) {}

    const char* getClassName() override { return "CSensor2Id"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}

    int32_t getSensor() const { return sensor_; }
    int32_t getOpticId() const { return opticId_; }

private:
    int32_t opticId_ = 0;
    int32_t sensor_ = 0;
};

}  // namespace PFRKelto2
