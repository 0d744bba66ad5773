#pragma once
// Publishes elongation after the stitch manager's post-processing.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpElongation : public COutOperation {
public:
    explicit COutOpElongation(ISewingController* controller);
};

}  // namespace SWC
