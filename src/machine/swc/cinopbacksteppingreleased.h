#pragma once
// The back-stepping key released: back stepping off.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpBackSteppingReleased : public CInOperation {
public:
    explicit CInOpBackSteppingReleased(ISewingController* controller);

    // Writes the control link at the processor's current position.
    void trigger() override;
};

}  // namespace SWC
