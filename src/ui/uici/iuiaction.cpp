/*
 * Leads a plain click into performWithValue, the one method a subclass must supply.
 */
#include "uici/iuiaction.h"

namespace UICI {

void IUIAction::perform(peg::PegThing*) { performWithValue(0.0f); }

}  // namespace UICI
