#pragma once
// Follows the chosen sibling segment.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpPatternSiblingIndex : public COutOperation {
public:
    explicit COutOpPatternSiblingIndex(ISewingController* controller);
};

}  // namespace SWC
