#pragma once
// Gives every pattern of the combination the largest scale of any of them.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpMakeSameXY : public CInOperation {
public:
    explicit CInOpMakeSameXY(ISewingController* controller);
};

}  // namespace SWC
