#pragma once
// Hands the skip-stitch count to the needle-bar clutch.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpSkipStitches : public COutOperation {
public:
    explicit COutOpSkipStitches(ISewingController* controller);
};

}  // namespace SWC
