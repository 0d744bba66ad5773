#pragma once
// Securing stitches requested while a single pattern is sewn.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpInsertSecuringStitchesInSingleMode : public CInOperation {
public:
    explicit CInOpInsertSecuringStitchesInSingleMode(ISewingController* controller);
};

}  // namespace SWC
