#include "swc/cswcaxisfabricfeedx.h"

namespace SWC {

CSwcAxisFabricFeedX::CSwcAxisFabricFeedX(const char* name) : CSwcLogicalAxis(name) {
    myNotAvailableMessage = " !!! no FabricFeedX available !!!";
}

CSwcAxisFabricFeedX::~CSwcAxisFabricFeedX() = default;

}  // namespace SWC
