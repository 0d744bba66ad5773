#pragma once
// Follows the segment-change link.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpSegmentChange : public COutOperation {
public:
    explicit COutOpSegmentChange(ISewingController* controller);
};

}  // namespace SWC
