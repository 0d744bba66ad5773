#include "uicutil/cuimodelvalue.h"

namespace UICUtil {

bool CUIModelValue::create() {
    retain();
    return true;
}

void CUIModelValue::terminate() { release(); }

}  // namespace UICUtil
