#pragma once
// Publishes the upper feed settings and refreshes the stitch view.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpUpperFeedY : public COutOperation {
public:
    explicit COutOpUpperFeedY(ISewingController* controller);
};

}  // namespace SWC
