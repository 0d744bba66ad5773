#pragma once
// The logical axis of the fabric feed across the seam.
#include "swc/cswclogicalaxis.h"

namespace SWC {

class CSwcAxisFabricFeedX : public CSwcLogicalAxis {
public:
    explicit CSwcAxisFabricFeedX(const char* name);
    ~CSwcAxisFabricFeedX() override;
};

}  // namespace SWC
