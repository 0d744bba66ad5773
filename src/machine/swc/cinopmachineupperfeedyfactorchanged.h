#pragma once
// The machine's upper feed settings changed: the upper feed is recomputed.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpMachineUpperFeedYFactorChanged : public CInOperation {
public:
    explicit CInOpMachineUpperFeedYFactorChanged(ISewingController* controller);
};

}  // namespace SWC
