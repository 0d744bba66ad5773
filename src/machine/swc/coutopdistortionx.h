#pragma once
// Publishes the lateral distortion.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpDistortionX : public COutOperation {
public:
    explicit COutOpDistortionX(ISewingController* controller);
};

}  // namespace SWC
