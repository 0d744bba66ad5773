#pragma once
// Publishes the cutting-space width fitted to the machine's resolution.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpPatternCuttingSpaceWidth : public COutOperation {
public:
    explicit COutOpPatternCuttingSpaceWidth(ISewingController* controller);

    void onCLChangeRange(int32_t id) override;
    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;

private:
    ParameterPtr getLimitedCuttingSpaceWidth(int32_t id);
    void followWidth(int32_t id);
};

}  // namespace SWC
