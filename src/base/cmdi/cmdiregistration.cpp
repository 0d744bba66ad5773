#include "cmdi/cmdiregistration.h"

#include "cmdi/ccmdcomposite.h"

namespace CMDI {

void registerCommandCreators() { CCmdComposite::registerCreator(); }

}  // namespace CMDI
