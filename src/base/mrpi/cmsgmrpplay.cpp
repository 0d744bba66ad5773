/*
 * Describes the message's one field to the serialisation context as Filename.
 */
#include "mrpi/cmsgmrpplay.h"

namespace MRPI {

void CMsgMRPPlay::describeAttributes(SERI::ISerContext& context) { MSGI::addAttribute(context, "Filename", fileName_); }

}  // namespace MRPI
