/*
 * Makes the select-pattern message known for creation by name.
 */
#include "swci/swciregistration.h"

#include "swci/cmsgswcselectpattern.h"

namespace SWCI {

void registerCreators() { MSGI::registerMessageClasses<CMsgSWCSelectPattern>(); }

}  // namespace SWCI
