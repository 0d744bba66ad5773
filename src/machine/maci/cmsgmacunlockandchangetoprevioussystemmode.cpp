/*
 * Describes no attributes, since the type alone says what is asked.
 */
#include "maci/cmsgmacunlockandchangetoprevioussystemmode.h"

namespace MACI {

void CMsgMACUnlockAndChangeToPreviousSystemMode::describeAttributes(SERI::ISerContext&) {}

}  // namespace MACI
