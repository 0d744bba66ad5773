/*
 * Asks the control to post the event that opens the stored combinations.
 */
#include "uicsew/cuiactionsewmodeloadnewcombination.h"

#include "uicsew/cuicsewcontrol.h"

namespace UICSew {

void CUIActionSewModeLoadNewCombination::performWithValue(float) { control()->modeLoadNewCombination(); }

}  // namespace UICSew
