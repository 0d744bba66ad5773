#pragma once
// Publishes stitch density after the stitch manager's post-processing.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpStitchDensity : public COutOperation {
public:
    explicit COutOpStitchDensity(ISewingController* controller);
};

}  // namespace SWC
