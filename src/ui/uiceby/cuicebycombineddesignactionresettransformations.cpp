/*
 * Performing the action looks up the owner's selected design at that moment and resets its
 * transformations, ignoring the value passed in.
 */
#include "uiceby/cuicebycombineddesign.h"

#include "uiceby/uicebycombineddesignhelpers.h"

namespace UICEby {

CUICEbyCombinedDesign::CActionResetTransformations::CActionResetTransformations(CUICEbyCombinedDesign* owner)
    : owner_(owner) {
    TQX_CHECK_OWNER(owner);
}

void CUICEbyCombinedDesign::CActionResetTransformations::performWithValue(float) {
    owner_->resetTransformations(owner_->getSelectedDesign());
}

}  // namespace UICEby
