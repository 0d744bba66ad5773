#include "uiceby/cuiactionebyendlessfillhoop.h"

#include "uiceby/cuicebycontrol.h"

namespace UICEby {

void CUIActionEbyEndlessFillHoop::performWithValue(float) { control()->endlessEbyFillHoop(); }

}  // namespace UICEby
