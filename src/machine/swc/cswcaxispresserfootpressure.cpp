#include "swc/cswcaxispresserfootpressure.h"

namespace SWC {

CSwcAxisPresserFootPressure::CSwcAxisPresserFootPressure(const char* name) : CSwcLogicalAxis(name) {
    myNotAvailableMessage = " !!! no PresserFootPressure available !!!";
}

CSwcAxisPresserFootPressure::~CSwcAxisPresserFootPressure() = default;

}  // namespace SWC
