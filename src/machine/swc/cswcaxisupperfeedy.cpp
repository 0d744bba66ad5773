#include "swc/cswcaxisupperfeedy.h"

namespace SWC {

CSwcAxisUpperFeedY::CSwcAxisUpperFeedY(const char* name) : CSwcLogicalAxis(name) {
    myNotAvailableMessage = " !!! no UpperFeedY available !!!";
}

CSwcAxisUpperFeedY::~CSwcAxisUpperFeedY() = default;

}  // namespace SWC
