/*
 * Asks the control to post the event that opens overwriting a combination.
 */
#include "uicsew/cuiactionsewmodeoverwritecombination.h"

#include "uicsew/cuicsewcontrol.h"

namespace UICSew {

void CUIActionSewModeOverwriteCombination::performWithValue(float) { control()->modeOverwriteCombination(); }

}  // namespace UICSew
