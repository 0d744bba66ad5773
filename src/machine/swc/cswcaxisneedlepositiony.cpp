/*
 * Drops the value of each move, tracing when the axis is unavailable, and reports the initial 0.0
 * as the actual position with true.
 */
#include "swc/cswcaxisneedlepositiony.h"

namespace SWC {

CSwcAxisNeedlePositionY::CSwcAxisNeedlePositionY(const char* name) : CSwcLogicalAxis(name) {
    myNotAvailableMessage = " !!! no NeedlePositionY available !!!";
}

CSwcAxisNeedlePositionY::~CSwcAxisNeedlePositionY() = default;

void CSwcAxisNeedlePositionY::doMove(float) {
    if (!isAxisAvailable()) traceNotAvailable();
}

bool CSwcAxisNeedlePositionY::getActualValue(float& aValue) {
    aValue = myLastValue;
    return true;
}

}  // namespace SWC
