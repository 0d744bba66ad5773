#pragma once
// Temporary reverse sewing off, triggered directly.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpTemporaryReverseIterationStop : public CInOperation {
public:
    explicit CInOpTemporaryReverseIterationStop(ISewingController* controller);

    // Writes the control link at the processor's current position.
    void trigger() override;
};

}  // namespace SWC
