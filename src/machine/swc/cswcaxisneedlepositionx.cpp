#include "swc/cswcaxisneedlepositionx.h"

namespace SWC {

CSwcAxisNeedlePositionX::CSwcAxisNeedlePositionX(const char* name) : CSwcLogicalAxis(name) {
    myNotAvailableMessage = " !!! no NeedlePositionX available !!!";
}

CSwcAxisNeedlePositionX::~CSwcAxisNeedlePositionX() = default;

}  // namespace SWC
