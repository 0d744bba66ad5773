#pragma once
// The logical axis of the stitch length of the stitch regulator.
#include "swc/cswclogicalaxis.h"

namespace SWC {

class CSwcAxisDQP : public CSwcLogicalAxis {
public:
    explicit CSwcAxisDQP(const char* name);
    ~CSwcAxisDQP() override;
};

}  // namespace SWC
