#pragma once
// Publishes the presser-foot pressure in use.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpPresserFootPressure : public COutOperation {
public:
    explicit COutOpPresserFootPressure(ISewingController* controller);
};

}  // namespace SWC
