#pragma once
// Publishes repeat counts and refreshes the snapshot.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpRepeatCount : public COutOperation {
public:
    explicit COutOpRepeatCount(ISewingController* controller);
};

}  // namespace SWC
