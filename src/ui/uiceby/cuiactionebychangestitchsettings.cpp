#include "uiceby/cuiactionebychangestitchsettings.h"

#include "uiceby/cuicebycontrol.h"

namespace UICEby {

void CUIActionEbyChangeStitchSettings::performWithValue(float) { control()->changeStitchSettings(); }

}  // namespace UICEby
