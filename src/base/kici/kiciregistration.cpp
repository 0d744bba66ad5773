#include "kici/kiciregistration.h"

#include "kici/cmsgkicactivateled.h"

namespace KICI {

void registerCreators() { MSGI::registerMessageClasses<CMsgKICActivateLED>(); }

}  // namespace KICI
