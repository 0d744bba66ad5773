#pragma once
// The presser-foot pressure range: a percentage of the user's pressure
// parameter becomes the nominal pressure in millinewtons.
#include <cstdint>

#include "seri/icomplextype.h"

namespace PFPNG1 {

class CPressureChanged : public SERI::IComplexType {
public:
    const char* getClassName() override { return "PFP_CPressureChanged"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

    // (max - min) x percent / 100 + min, truncated toward zero.
    void setPercent(int32_t percent);
    int32_t getNominalPressure() const { return nominalPressure_; }

private:
    uint16_t objectId_ = 1;
    int32_t pressureMax_ = 22000;  // mN
    int32_t pressureMin_ = 5000;   // mN
    int32_t nominalPressure_ = 5000;
};

}  // namespace PFPNG1
