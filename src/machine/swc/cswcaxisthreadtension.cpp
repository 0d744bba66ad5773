#include "swc/cswcaxisthreadtension.h"

namespace SWC {

CSwcAxisThreadTension::CSwcAxisThreadTension(const char* name) : CSwcLogicalAxis(name) {
    myNotAvailableMessage = " !!! no ThreadTension available !!!";
}

CSwcAxisThreadTension::~CSwcAxisThreadTension() = default;

}  // namespace SWC
