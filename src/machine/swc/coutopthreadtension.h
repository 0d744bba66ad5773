#pragma once
// Publishes the pattern's thread tension and recomputes it.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpThreadTension : public COutOperation {
public:
    explicit COutOpThreadTension(ISewingController* controller);
};

}  // namespace SWC
