#pragma once
// The logical axis of the upper feed along the seam.
#include "swc/cswclogicalaxis.h"

namespace SWC {

class CSwcAxisUpperFeedY : public CSwcLogicalAxis {
public:
    explicit CSwcAxisUpperFeedY(const char* name);
    ~CSwcAxisUpperFeedY() override;
};

}  // namespace SWC
