/*
 * Performing the action deletes the owner's selected design; the action keeps a plain pointer, so
 * the owner must outlive it.
 */
#include "uiceby/cuicebycombineddesign.h"

#include "uiceby/uicebycombineddesignhelpers.h"

namespace UICEby {

CUICEbyCombinedDesign::CActionDeleteSelectedDesign::CActionDeleteSelectedDesign(CUICEbyCombinedDesign* owner)
    : owner_(owner) {
    TQX_CHECK_OWNER(owner);
}

void CUICEbyCombinedDesign::CActionDeleteSelectedDesign::performWithValue(float) { owner_->deleteSelectedDesign(); }

}  // namespace UICEby
