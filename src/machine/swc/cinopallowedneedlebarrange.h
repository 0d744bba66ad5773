#pragma once
// Turns the allowed needle-bar range into the restricted lateral range.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpAllowedNeedleBarRange : public CInOperation {
public:
    explicit CInOpAllowedNeedleBarRange(ISewingController* controller);
};

}  // namespace SWC
