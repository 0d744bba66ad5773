/*
 * Registers the three MSSI message classes with MSGI in one call, registerCreators.
 */
#include "mssi/mssiregistration.h"

#include "mssi/cmsgmssresult.h"
#include "mssi/cmsgmssset.h"
#include "mssi/cmsgmsstogglestopposition.h"

namespace MSSI {

void registerCreators() { MSGI::registerMessageClasses<CMsgMSSSet, CMsgMSSResult, CMsgMSSToggleStopPosition>(); }

}  // namespace MSSI
