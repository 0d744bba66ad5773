#pragma once
// Brings the current stitch and the snapshot up to date before publishing
// // (balances in Y, distortion in Y, tapering angle and centre line).
#include "swc/coutoperation.h"

namespace SWC {

class COutOpUpdateSnapShot : public COutOperation {
public:
    COutOpUpdateSnapShot(ISewingController* controller, bool wholeSnapShot);

    void onCLChangeRange(int32_t id) override;
    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;
    void onCLExitScope(int32_t id) override;
    void onSOChangeRange(int32_t id) override;
    void onSOChangeValue(int32_t id) override;

private:
    void refresh(int32_t id);

    bool itsWholeSnapShot;
};

}  // namespace SWC
