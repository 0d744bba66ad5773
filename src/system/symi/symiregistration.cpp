#include "symi/symiregistration.h"

#include "symi/ccmdsymgetsubmodestringtoid.h"

namespace SYMI {

void registerCreators() { CCmdSYMGetSubModeStringToId::registerCreator(); }

}  // namespace SYMI
