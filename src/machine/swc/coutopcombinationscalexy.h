#pragma once
// Follows the combination scale with the current stitch and the snapshot; the
// // combination value itself is published by the pattern scale's operations.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpCombinationScaleXY : public COutOperation {
public:
    explicit COutOpCombinationScaleXY(ISewingController* controller);

    void onCLChangeRange(int32_t id) override;
    void onCLChangeScope(int32_t id) override;
    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;
    void onCLExitScope(int32_t id) override;

private:
    void refresh();
    // SEW_MAKE_SAME_LENGTH, then SEW_MAKE_SAME_WIDTH: false, or without value.
    void publishMakeSame(bool valued);
};

}  // namespace SWC
