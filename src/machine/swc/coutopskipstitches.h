#pragma once
// Hands the skip-stitch count (SEW_SKIP_STITCHES_COUNT) to the needle-bar
// // clutch: with n, one stitch is sewn and n are skipped.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpSkipStitches : public COutOperation {
public:
    explicit COutOpSkipStitches(ISewingController* controller);

    void onCLChangeRange(int32_t id) override;
    void onCLChangeScope(int32_t id) override;
    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;
    void onCLExitScope(int32_t id) override;

    // Whether the current stitch is skipped with n skipped between two sewn.
    static bool isSkippedStitch(int32_t n);

private:
    // False, with nothing done, without a needle-bar clutch.
    bool applySkipStitches(int32_t id);
};

}  // namespace SWC
