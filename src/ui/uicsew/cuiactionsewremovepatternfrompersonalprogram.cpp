/*
 * Has the control post a removal event, whose effect depends on its current state.
 */
#include "uicsew/cuiactionsewremovepatternfrompersonalprogram.h"

#include "uicsew/cuicsewcontrol.h"

namespace UICSew {

void CUIActionSewRemovePatternFromPersonalProgram::performWithValue(float) {
    control()->removePatternFromPersonalProgram();
}

}  // namespace UICSew
