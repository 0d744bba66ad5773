#pragma once
// The back-stepping key pressed: back stepping on.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpBackSteppingPressed : public CInOperation {
public:
    explicit CInOpBackSteppingPressed(ISewingController* controller);
};

}  // namespace SWC
