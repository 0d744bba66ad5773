#include "swc/cswcaxisneedlebarclutch.h"

namespace SWC {

CSwcAxisNeedleBarClutch::CSwcAxisNeedleBarClutch(const char* name) : CSwcLogicalAxis(name) {
    myNotAvailableMessage = " !!! no NeedleBarClutch available !!!";
}

CSwcAxisNeedleBarClutch::~CSwcAxisNeedleBarClutch() = default;

}  // namespace SWC
