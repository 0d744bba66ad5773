#include "uicutil/cuimodelsymrunmode.h"

namespace UICUtil {

void CUIModelSYMRunMode::setRunMode(int32_t runMode) {
    if (runMode == runMode_) return;
    runMode_ = runMode;
    notifyObservers();
}

bool CUIModelSYMRunMode::create() {
    retain();
    return true;
}

void CUIModelSYMRunMode::terminate() { release(); }

}  // namespace UICUtil
