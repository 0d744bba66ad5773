/*
 * Performing the action clones the owner's selected design; the action keeps a plain pointer, so
 * the owner must outlive it.
 */
#include "uiceby/cuicebycombineddesign.h"

#include "uiceby/uicebycombineddesignhelpers.h"

namespace UICEby {

CUICEbyCombinedDesign::CActionCloneSelectedDesign::CActionCloneSelectedDesign(CUICEbyCombinedDesign* owner)
    : owner_(owner) {
    TQX_CHECK_OWNER(owner);
}

void CUICEbyCombinedDesign::CActionCloneSelectedDesign::performWithValue(float) { owner_->cloneSelectedDesign(); }

}  // namespace UICEby
