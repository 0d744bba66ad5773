#pragma once
// Publishes the pattern offsets of a multi-pattern move.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpChangePatternOffset : public COutOperation {
public:
    explicit COutOpChangePatternOffset(ISewingController* controller);
};

}  // namespace SWC
