/*
 * Has the control post a removal event; the confirming question follows later.
 */
#include "uicsew/cuiactionsewremoveallpatterns.h"

#include "uicsew/cuicsewcontrol.h"

namespace UICSew {

void CUIActionSewRemoveAllPatterns::performWithValue(float) { control()->removeAllPatterns(); }

}  // namespace UICSew
