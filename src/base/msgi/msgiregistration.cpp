/*
 * Enters the creator of CMsgValue in the message factory's registry.
 */
#include "msgi/msgiregistration.h"

#include "msgi/cmsgvalue.h"

namespace MSGI {

void registerCreators() { registerMessageClasses<CMsgValue>(); }

}  // namespace MSGI
