#pragma once
// Follows temporary reverse sewing: the current stitch and the snapshot are
// brought up to date.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpTemporaryReverseSewing : public COutOperation {
public:
    explicit COutOpTemporaryReverseSewing(ISewingController* controller);

    void onCLChangeScope(int32_t id) override;
    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;
    void onCLExitScope(int32_t id) override;

private:
    void applyReverse(int32_t id);
};

}  // namespace SWC
