/*
 * Streams the request's single attribute, its scope mask, under the name AppScope.
 */
#include "pari/cmsgparresetparametertofactory.h"

namespace PARI {

void CMsgPARResetParameterToFactory::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "AppScope", appScope_);
}

}  // namespace PARI
