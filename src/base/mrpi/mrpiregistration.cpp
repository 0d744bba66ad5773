/*
 * Hands the three message classes for recording and playing to MSGI in one call.
 */
#include "mrpi/mrpiregistration.h"

#include "mrpi/cmsgmrpplay.h"
#include "mrpi/cmsgmrprecordstart.h"
#include "mrpi/cmsgmrprecordstop.h"

namespace MRPI {

void registerCreators() { MSGI::registerMessageClasses<CMsgMRPRecordStart, CMsgMRPRecordStop, CMsgMRPPlay>(); }

}  // namespace MRPI
