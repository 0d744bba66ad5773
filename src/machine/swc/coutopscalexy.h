#pragma once
// Publishes a pattern scale fitted to the machine's resolution, and the
// // combination scale recomputed from all patterns alongside.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpScaleXY : public COutOperation {
public:
    explicit COutOpScaleXY(ISewingController* controller);

    void onCLChangeRange(int32_t id) override;
    void onCLChangeScope(int32_t id) override;
    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;

private:
    ParameterPtr prepareScaleParameter(int32_t id);
    void followScale(int32_t id);
};

}  // namespace SWC
