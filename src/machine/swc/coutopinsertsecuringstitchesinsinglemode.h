#pragma once
// Follows securing stitches requested in single mode: wanted cancels the
// // function chains, not wanted lets the securing key use its chain again.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpInsertSecuringStitchesInSingleMode : public COutOperation {
public:
    explicit COutOpInsertSecuringStitchesInSingleMode(ISewingController* controller);

    void onCLChangeValue(int32_t id) override;
    void onCLExitScope(int32_t id) override;
};

}  // namespace SWC
