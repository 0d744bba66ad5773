#pragma once
// Applies the head-frame button mode.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpHeadFrameButtonMode : public CInOperation {
public:
    explicit CInOpHeadFrameButtonMode(ISewingController* controller);
};

}  // namespace SWC
