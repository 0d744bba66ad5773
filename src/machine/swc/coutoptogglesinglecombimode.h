#pragma once
// Switches between single-pattern and combination sewing.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpToggleSingleCombiMode : public COutOperation {
public:
    explicit COutOpToggleSingleCombiMode(ISewingController* controller);
};

}  // namespace SWC
