/*
 * Describes no attributes, since this message carries no data beyond its type.
 */
#include "maci/cmsgmacchangetoprevioussystemmode.h"

namespace MACI {

void CMsgMACChangeToPreviousSystemMode::describeAttributes(SERI::ISerContext&) {}

}  // namespace MACI
