#pragma once
// Follows the orientation angle of pattern and combination.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpOrientationAngle : public COutOperation {
public:
    explicit COutOpOrientationAngle(ISewingController* controller);
};

}  // namespace SWC
