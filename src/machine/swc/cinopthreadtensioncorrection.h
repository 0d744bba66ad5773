#pragma once
// Adds a correction to the pattern's thread tension.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpThreadTensionCorrection : public CInOperation {
public:
    explicit CInOpThreadTensionCorrection(ISewingController* controller);
};

}  // namespace SWC
