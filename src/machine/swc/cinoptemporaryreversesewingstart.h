#pragma once
// The reverse key pressed: temporary reverse sewing on.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpTemporaryReverseSewingStart : public CInOperation {
public:
    explicit CInOpTemporaryReverseSewingStart(ISewingController* controller);
};

}  // namespace SWC
