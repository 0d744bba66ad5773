/*
 * Registers the three service-test message classes and the creator of the response-check command
 * in one call.
 */
#include "srci/srciregistration.h"

#include "srci/ccmdsrcchecktestresponse.h"
#include "srci/cmsgsrctestcommand.h"
#include "srci/cmsgsrctestresponse.h"
#include "srci/cmsgsrctestuserconfirmed.h"

namespace SRCI {

void registerCreators() {
    MSGI::registerMessageClasses<CMsgSRCTestUserConfirmed, CMsgSRCTestResponse, CMsgSRCTestCommand>();
    CCmdSRCCheckTestResponse::registerCreator();
}

}  // namespace SRCI
