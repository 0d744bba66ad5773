/*
 * Sends the stored pair whatever the source or position.
 */
#include "uicsim/cuisimactionpressedchangepfeitemvalue.h"

namespace UICSim {

void CUISimActionPressedChangePFEItemValue::performAt(peg::PegThing*, int32_t, int32_t) { send(itemName_, value_); }

}  // namespace UICSim
