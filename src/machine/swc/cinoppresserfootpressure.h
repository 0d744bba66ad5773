#pragma once
// Writes the presser-foot pressure, the dedicated one when the user set it.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpPresserFootPressure : public CInOperation {
public:
    explicit CInOpPresserFootPressure(ISewingController* controller);
};

}  // namespace SWC
