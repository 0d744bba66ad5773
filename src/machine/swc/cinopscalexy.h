#pragma once
// Clamps a requested pattern scale into its control link's range and writes it.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpScaleXY : public CInOperation {
public:
    explicit CInOpScaleXY(ISewingController* controller);
};

}  // namespace SWC
