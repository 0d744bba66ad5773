#pragma once
// Follows securing stitches requested in single mode.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpInsertSecuringStitchesInSingleMode : public COutOperation {
public:
    explicit COutOpInsertSecuringStitchesInSingleMode(ISewingController* controller);
};

}  // namespace SWC
