#include "cmdi/cmdiregistration.h"

#include "cmdi/ccmdcomposite.h"

namespace CMDI {

void registerCreators() { CCmdComposite::registerCreator(); }

}  // namespace CMDI
