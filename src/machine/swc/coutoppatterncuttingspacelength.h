#pragma once
// Publishes the cutting-space length, or the darning length where the
// // pattern has one (then kept equal to the cutting-space length).
#include "swc/coutoperation.h"

namespace SWC {

class COutOpPatternCuttingSpaceLength : public COutOperation {
public:
    explicit COutOpPatternCuttingSpaceLength(ISewingController* controller);

    void onCLChangeRange(int32_t id) override;
    void onCLChangeScope(int32_t id) override;
    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;

private:
    // With a darning length: copies the cutting-space length into it, makes
    // id the darning length's and answers true.
    bool syncDarningLength(int32_t& id);
};

}  // namespace SWC
