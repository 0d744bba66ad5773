#pragma once
// Brings the stitch view up to date for a new restricted lateral range.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpRestrictedRangeX : public COutOperation {
public:
    explicit COutOpRestrictedRangeX(ISewingController* controller);

    void onCLChangeRange(int32_t id) override;
    void onCLChangeValue(int32_t id) override;
};

}  // namespace SWC
