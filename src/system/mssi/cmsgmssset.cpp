/*
 * Names the two fields of a speed request for serialisation.
 */
#include "mssi/cmsgmssset.h"

namespace MSSI {

void CMsgMSSSet::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "State", state_);
    MSGI::addAttribute(context, "Value", value_);
}

}  // namespace MSSI
