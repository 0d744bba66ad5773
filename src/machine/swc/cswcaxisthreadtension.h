#pragma once
// The logical axis of the thread tension, sent as a parameter change.
#include "swc/cswclogicalaxis.h"

namespace SWC {

class CSwcAxisThreadTension : public CSwcLogicalAxis {
public:
    explicit CSwcAxisThreadTension(const char* name);
    ~CSwcAxisThreadTension() override;
};

}  // namespace SWC
