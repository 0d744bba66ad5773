#pragma once
// Writes the orientation angle of the pattern or combination.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpOrientationAngle : public CInOperation {
public:
    explicit CInOpOrientationAngle(ISewingController* controller);
};

}  // namespace SWC
