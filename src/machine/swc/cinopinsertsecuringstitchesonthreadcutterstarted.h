#pragma once
// Securing stitches once the thread cutter has started.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpInsertSecuringStitchesOnThreadCutterStarted : public CInOperation {
public:
    explicit CInOpInsertSecuringStitchesOnThreadCutterStarted(ISewingController* controller);
};

}  // namespace SWC
