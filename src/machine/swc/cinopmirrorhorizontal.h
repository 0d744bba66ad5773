#pragma once
// Writes horizontal mirroring and restarts the combination at the current pattern.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpMirrorHorizontal : public CInOperation {
public:
    explicit CInOpMirrorHorizontal(ISewingController* controller);
};

}  // namespace SWC
