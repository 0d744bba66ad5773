#pragma once
// The first strategy of a control step: the fabric thickness under the foot.
#include "pcsi/ipcs.h"
#include "pcsi/pcsirecords.h"

namespace PCSI {

class IPCSFabricThickness : public IPCS {
public:
    virtual bool calculate(const CPCSFabricThicknessInput& input, CPCSFabricThicknessResult& result) = 0;
};

}  // namespace PCSI
