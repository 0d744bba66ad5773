#pragma once
// Tie-up stitches requested by the machine or the pattern.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpInsertTieUpStitches : public CInOperation {
public:
    explicit CInOpInsertTieUpStitches(ISewingController* controller);
};

}  // namespace SWC
