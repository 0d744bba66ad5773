#pragma once
// Switches threadless stitching conditions on and off.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpThreadlessStitching : public CInOperation {
public:
    explicit CInOpThreadlessStitching(ISewingController* controller);
};

}  // namespace SWC
