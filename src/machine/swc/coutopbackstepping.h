#pragma once
// Applies back stepping.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpBackStepping : public COutOperation {
public:
    explicit COutOpBackStepping(ISewingController* controller);
};

}  // namespace SWC
