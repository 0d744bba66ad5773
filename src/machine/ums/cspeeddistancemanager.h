#pragma once
// "UMS_CSpeedDistanceManager": the stopping table, the highest speed (rpm) at
// which the shaft still comes to rest within a distance in encoder positions.
#include <cstdint>
#include <vector>

#include "seri/icomplextype.h"

namespace UMS {

class CSpeedDistanceManager : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "UMS_CSpeedDistanceManager";
    static constexpr uint32_t kNoLimit = 2147483647;

    // The entry at the distance; no limit beyond the table.
    uint32_t getMaxSpeed(uint32_t distance) const {
        return distance < maxSpeed_.size() ? maxSpeed_[distance] : kNoLimit;
    }
    std::vector<uint32_t>& getTable() { return maxSpeed_; }

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

private:
    std::vector<uint32_t> maxSpeed_;
    uint16_t id_ = 1;
};

}  // namespace UMS
