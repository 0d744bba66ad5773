#pragma once
// Regular sewing: the base mode as it is.
#include "swc/cswcmode.h"

namespace SWC {

class CSwcModeRegularSewing : public CSwcMode {
public:
    using CSwcMode::CSwcMode;
};

}  // namespace SWC
