#pragma once
// Writes a requested speed limit unchanged.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpMaxSpeed : public CInOperation {
public:
    explicit CInOpMaxSpeed(ISewingController* controller);
};

}  // namespace SWC
