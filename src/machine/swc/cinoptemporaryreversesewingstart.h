#pragma once
// The reverse key pressed: temporary reverse sewing on.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpTemporaryReverseSewingStart : public CInOperation {
public:
    explicit CInOpTemporaryReverseSewingStart(ISewingController* controller);

    // Writes the control link at the processor's current position.
    void trigger() override;
};

}  // namespace SWC
