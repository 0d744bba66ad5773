#pragma once
// The back-stepping key pressed: back stepping on.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpBackSteppingPressed : public CInOperation {
public:
    explicit CInOpBackSteppingPressed(ISewingController* controller);

    // Writes the control link at the processor's current position.
    void trigger() override;
};

}  // namespace SWC
