#pragma once
// The reverse key released: temporary reverse sewing off.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpTemporaryReverseSewingStop : public CInOperation {
public:
    explicit CInOpTemporaryReverseSewingStop(ISewingController* controller);

    // Writes the control link at the processor's current position.
    void trigger() override;
};

}  // namespace SWC
