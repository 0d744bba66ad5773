#pragma once
// Follows the combination scale with stitch and snapshot.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpCombinationScaleXY : public COutOperation {
public:
    explicit COutOpCombinationScaleXY(ISewingController* controller);
};

}  // namespace SWC
