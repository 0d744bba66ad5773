#include "uicutil/cuiactionparamclearsettings.h"

namespace UICUtil {

void CUIActionParamClearSettings::performWithValue(float) { send(layer_); }

}  // namespace UICUtil
