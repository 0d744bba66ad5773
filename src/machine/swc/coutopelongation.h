#pragma once
// Publishes the elongation after asking the stitch manager for post-processing.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpElongation : public COutOperation {
public:
    explicit COutOpElongation(ISewingController* controller);

    void onCLChangeValue(int32_t id) override;
};

}  // namespace SWC
