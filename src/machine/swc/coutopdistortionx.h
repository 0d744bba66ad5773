#pragma once
// Publishes the lateral distortion on a machine with a fabric feed in X, after
// // bringing sideways motion, the presser-foot recommendation and the stitch
// // view up to date.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpDistortionX : public COutOperation {
public:
    explicit COutOpDistortionX(ISewingController* controller);

    void onCLChangeScope(int32_t id) override;
    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;
    void onCLExitScope(int32_t id) override;

private:
    // False, with nothing done, without a fabric feed in X.
    bool prepareDistortionX(int32_t id);
};

}  // namespace SWC
