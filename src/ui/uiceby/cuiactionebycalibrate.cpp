#include "uiceby/cuiactionebycalibrate.h"

namespace UICEby {

bool CUIActionEbyCalibrate::create() {
    retain();
    return true;
}

void CUIActionEbyCalibrate::terminate() { release(); }

void CUIActionEbyCalibrate::performWithValue(float) { CMsgEBYCalibrateModuleSender::send(); }

}  // namespace UICEby
