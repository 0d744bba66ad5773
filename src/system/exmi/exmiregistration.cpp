#include "exmi/exmiregistration.h"

#include "exmi/cmsgexmthrowexception.h"

namespace EXMI {

void registerCreators() { MSGI::registerMessageClasses<CMsgEXMThrowException>(); }

}  // namespace EXMI
