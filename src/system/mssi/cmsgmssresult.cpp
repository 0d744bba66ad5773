/*
 * Names the two fields of a result message for serialisation.
 */
#include "mssi/cmsgmssresult.h"

namespace MSSI {

void CMsgMSSResult::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Id", id_);
    MSGI::addAttribute(context, "State", state_);
}

}  // namespace MSSI
