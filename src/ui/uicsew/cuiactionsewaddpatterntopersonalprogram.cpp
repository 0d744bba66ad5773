#include "uicsew/cuiactionsewaddpatterntopersonalprogram.h"

#include "uicsew/cuicsewcontrol.h"

namespace UICSew {

void CUIActionSewAddPatternToPersonalProgram::performWithValue(float) { control()->addPatternToPersonalProgram(); }

}  // namespace UICSew
