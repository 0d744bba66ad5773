#pragma once
// The second strategy of a control step: the nominal pressure turned into the
// required pressure.
#include "pcsi/ipcs.h"
#include "pcsi/pcsirecords.h"

namespace PCSI {

class IPCSPressureSetting : public IPCS {
public:
    virtual bool calculate(const CPCSPressureSettingInput& input, CPCSPressureSettingResult& result) = 0;
};

}  // namespace PCSI
