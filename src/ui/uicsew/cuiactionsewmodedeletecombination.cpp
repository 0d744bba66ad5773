/*
 * Asks the control to post the event that opens emptying a combination.
 */
#include "uicsew/cuiactionsewmodedeletecombination.h"

#include "uicsew/cuicsewcontrol.h"

namespace UICSew {

void CUIActionSewModeDeleteCombination::performWithValue(float) { control()->modeDeleteCombination(); }

}  // namespace UICSew
