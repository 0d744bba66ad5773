#pragma once
// The last strategy of a control step: required pressure against the spring's
// pressure on the fabric, turned into a new stepper position.
#include "pcsi/ipcs.h"
#include "pcsi/pcsirecords.h"

namespace PCSI {

class IPCSPressureController : public IPCS {
public:
    virtual bool calculate(const CPCSPressureControllerInput& input, CPCSPressureControllerResult& result) = 0;
};

}  // namespace PCSI
