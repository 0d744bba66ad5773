/*
 * Maps the owner's hoop-position flag to 0 or 1 and back, keeping no copy; a value above zero
 * switches it on, zero or less off.
 */
#include "uiceby/cuicebycombineddesign.h"

#include "uiceby/uicebycombineddesignhelpers.h"

namespace UICEby {

CUICEbyCombinedDesign::CModelHoopPosMode::CModelHoopPosMode(CUICEbyCombinedDesign* owner) : owner_(owner) {
    TQX_CHECK_OWNER(owner);
}

bool CUICEbyCombinedDesign::CModelHoopPosMode::isActive() { return owner_->getHoopPosMode(); }
float CUICEbyCombinedDesign::CModelHoopPosMode::value() { return owner_->getHoopPosMode() ? 1.0f : 0.0f; }
void CUICEbyCombinedDesign::CModelHoopPosMode::setValue(float v) { owner_->setHoopPosMode(v > 0); }

}  // namespace UICEby
