#include "swc/cswcaxisneedlepositiony.h"

namespace SWC {

CSwcAxisNeedlePositionY::CSwcAxisNeedlePositionY(const char* name) : CSwcLogicalAxis(name) {
    myNotAvailableMessage = " !!! no NeedlePositionY available !!!";
}

CSwcAxisNeedlePositionY::~CSwcAxisNeedlePositionY() = default;

}  // namespace SWC
