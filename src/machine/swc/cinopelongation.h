#pragma once
// Writes elongation factors, adjusting the size factor to the pattern.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpElongation : public CInOperation {
public:
    explicit CInOpElongation(ISewingController* controller);
};

}  // namespace SWC
