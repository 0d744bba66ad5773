#pragma once
// Follows the orientation angle of the pattern or the combination on a machine
// // with a fabric feed in X: sideways motion, presser-foot recommendation,
// // stitch view and the orientation of the sewing worker.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpOrientationAngle : public COutOperation {
public:
    explicit COutOpOrientationAngle(ISewingController* controller);

    void onCLChangeScope(int32_t id) override;
    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;
    void onCLExitScope(int32_t id) override;

private:
    // False, with nothing done, without a fabric feed in X.
    bool followOrientation(int32_t id);
    void forwardOrientation(int32_t id);
    // A pattern of type 44 counts as having left the orientation's scope.
    bool isScopeLeftByType();
};

}  // namespace SWC
