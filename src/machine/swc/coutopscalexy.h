#pragma once
// Publishes a pattern scale fitted to the machine and the combination scale.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpScaleXY : public COutOperation {
public:
    explicit COutOpScaleXY(ISewingController* controller);
};

}  // namespace SWC
