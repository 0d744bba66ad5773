#pragma once
// Temporary reverse sewing on, triggered directly.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpTemporaryReverseIterationStart : public CInOperation {
public:
    explicit CInOpTemporaryReverseIterationStart(ISewingController* controller);

    // Writes the control link at the processor's current position.
    void trigger() override;
};

}  // namespace SWC
