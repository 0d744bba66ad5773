#include "uicutil/cuimodelsymsubmode.h"

namespace UICUtil {

void CUIModelSYMSubMode::setSubMode(int32_t subMode) {
    if (subMode == subMode_) return;
    subMode_ = subMode;
    notifyObservers();
}

bool CUIModelSYMSubMode::create() {
    retain();
    return true;
}

void CUIModelSYMSubMode::terminate() { release(); }

}  // namespace UICUtil
