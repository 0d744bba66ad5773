/*
 * Has the control post a removal event, which its statechart then judges.
 */
#include "uicsew/cuiactionsewremovepattern.h"

#include "uicsew/cuicsewcontrol.h"

namespace UICSew {

void CUIActionSewRemovePattern::performWithValue(float) { control()->removePattern(); }

}  // namespace UICSew
