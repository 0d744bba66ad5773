#pragma once
// Keeps the regular and the dedicated presser-foot pressure in step.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpDedicatedPresserFootPressure : public COutOperation {
public:
    explicit COutOpDedicatedPresserFootPressure(ISewingController* controller);
};

}  // namespace SWC
