/*
 * The source is ignored; each perform sends the same request again.
 */
#include "uicsim/cuisimactionchangepfeitemvalue.h"

namespace UICSim {

void CUISimActionChangePFEItemValue::perform(peg::PegThing*) { send(itemName_, value_); }

}  // namespace UICSim
