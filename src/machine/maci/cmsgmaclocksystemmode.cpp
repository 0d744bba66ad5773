/*
 * Names the message's one flag so that it can be streamed as an attribute.
 */
#include "maci/cmsgmaclocksystemmode.h"

namespace MACI {

void CMsgMACLockSystemMode::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Lock", lock_);
}

}  // namespace MACI
