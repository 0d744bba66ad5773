#pragma once
// The logical axis of the fabric feed along the seam.
#include "swc/cswclogicalaxis.h"

namespace SWC {

class CSwcAxisFabricFeedY : public CSwcLogicalAxis {
public:
    explicit CSwcAxisFabricFeedY(const char* name);
    ~CSwcAxisFabricFeedY() override;
};

}  // namespace SWC
