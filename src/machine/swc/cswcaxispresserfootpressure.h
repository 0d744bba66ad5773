#pragma once
// The logical axis of the presser-foot pressure, sent as a parameter change.
#include "swc/cswclogicalaxis.h"

namespace SWC {

class CSwcAxisPresserFootPressure : public CSwcLogicalAxis {
public:
    explicit CSwcAxisPresserFootPressure(const char* name);
    ~CSwcAxisPresserFootPressure() override;
};

}  // namespace SWC
