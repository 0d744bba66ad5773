#include "uiceby/cuiactionebyescape.h"

#include "uiceby/cuicebycontrol.h"

namespace UICEby {

void CUIActionEbyEscape::performWithValue(float) { control()->escape(); }

}  // namespace UICEby
