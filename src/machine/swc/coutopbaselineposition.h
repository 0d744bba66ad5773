#pragma once
// Refreshes the snapshot when the alphabet's baseline moves.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpBaselinePosition : public COutOperation {
public:
    explicit COutOpBaselinePosition(ISewingController* controller);
};

}  // namespace SWC
