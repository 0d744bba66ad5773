#include "uiceby/cuiactionebyundoskipstitches.h"

#include "uiceby/cuicebycontrol.h"

namespace UICEby {

void CUIActionEbyUndoSkipStitches::performWithValue(float) { control()->undoSkipStitches(); }

}  // namespace UICEby
