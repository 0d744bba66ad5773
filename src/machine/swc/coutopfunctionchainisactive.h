#pragma once
// Tells the securing chain that its sewing part has finished.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpFunctionChainIsActive : public COutOperation {
public:
    explicit COutOpFunctionChainIsActive(ISewingController* controller);
};

}  // namespace SWC
