/*
 * Each perform sends one save request without arguments.
 */
#include "uicsim/cuisimactionsavepfeitemvalues.h"

namespace UICSim {

void CUISimActionSavePFEItemValues::perform(peg::PegThing*) { send(); }

}  // namespace UICSim
