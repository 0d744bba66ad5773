/*
 * Registers the package's five message classes with the message framework in one call; a new
 * message class must be added to this list.
 */
#include "asli/asliregistration.h"

#include "asli/cmsgaslfabricmovedtoofast.h"
#include "asli/cmsgaslrange.h"
#include "asli/cmsgaslsetstitchlength.h"
#include "asli/cmsgaslsew.h"
#include "asli/cmsgaslsewresult.h"

namespace ASLI {

void registerCreators() {
    MSGI::registerMessageClasses<CMsgASLSew, CMsgASLSewResult, CMsgASLRange, CMsgASLSetStitchLength,
                                 CMsgASLFabricMovedTooFast>();
}

}  // namespace ASLI
