#pragma once
// Publishes the stitch density after asking the stitch manager for
// // post-processing.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpStitchDensity : public COutOperation {
public:
    explicit COutOpStitchDensity(ISewingController* controller);

    void onCLChangeRange(int32_t id) override;
    void onCLChangeScope(int32_t id) override;
    void onCLChangeValue(int32_t id) override;

private:
    void requestPostProcessing();
};

}  // namespace SWC
