/*
 * Passes the trigger to the sewing control, which posts an escape event.
 */
#include "uicsew/cuiactionsewescape.h"

#include "uicsew/cuicsewcontrol.h"

namespace UICSew {

void CUIActionSewEscape::performWithValue(float) { control()->escape(); }

}  // namespace UICSew
