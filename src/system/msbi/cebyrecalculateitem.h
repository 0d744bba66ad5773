#pragma once
// One request of a stitch-data recalculation: its id, the data and two pairs of factors.
#include <cstdint>

#include "mmu/crcptr.h"
#include "msbi/cebystitchdata.h"

namespace MSBI {

class CEbyRecalculateItem {
public:
    CEbyRecalculateItem() = default;
    CEbyRecalculateItem(int32_t id, const MMU::CRcPtr<CEbyStitchData>& stitchData, float second1 = 1.0f,
                        float second2 = 1.0f, float first1 = 0.0f, float first2 = 1.0f);

    int32_t getId() const { return id_; }
    const MMU::CRcPtr<CEbyStitchData>& getStitchData() const { return stitchData_; }
    float getFirst1() const { return first1_; }
    float getFirst2() const { return first2_; }
    float getSecond1() const { return second1_; }
    float getSecond2() const { return second2_; }

private:
    int32_t id_ = 0;
    MMU::CRcPtr<CEbyStitchData> stitchData_;
    float first1_ = 0.0f;
    float first2_ = 1.0f;
    float second1_ = 1.0f;
    float second2_ = 1.0f;
};

}  // namespace MSBI
