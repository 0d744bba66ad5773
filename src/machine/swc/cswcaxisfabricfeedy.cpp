#include "swc/cswcaxisfabricfeedy.h"

namespace SWC {

CSwcAxisFabricFeedY::CSwcAxisFabricFeedY(const char* name) : CSwcLogicalAxis(name) {
    myNotAvailableMessage = " !!! no FabricFeedY available !!!";
}

CSwcAxisFabricFeedY::~CSwcAxisFabricFeedY() = default;

}  // namespace SWC
