/*
 * Performing the action applies the pending transformation with the stored commit flag.
 */
#include "uiceby/cuicebycombineddesign.h"

namespace UICEby {

void CUICEbyCombinedDesign::CModelDesignTransformation::CActionApply::performWithValue(float) { applyPending(commit_); }

}  // namespace UICEby
