/*
 * Registers the send and receive message classes with one call.
 */
#include "spds/spdsregistration.h"

#include "spds/cmsgspdreceive.h"
#include "spds/cmsgspdsend.h"

namespace SPDS {

void registerCreators() { MSGI::registerMessageClasses<CMsgSPDSend, CMsgSPDReceive>(); }

}  // namespace SPDS
