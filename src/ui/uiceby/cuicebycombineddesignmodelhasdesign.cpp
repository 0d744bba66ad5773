/*
 * Reports itself visible exactly while the owner is not empty, asking the owner afresh on each
 * query.
 */
#include "uiceby/cuicebycombineddesign.h"

#include "uiceby/uicebycombineddesignhelpers.h"

namespace UICEby {

CUICEbyCombinedDesign::CModelHasDesign::CModelHasDesign(CUICEbyCombinedDesign* owner) : owner_(owner) {
    TQX_CHECK_OWNER(owner);
}

bool CUICEbyCombinedDesign::CModelHasDesign::isVisible() { return !owner_->isEmpty(); }

}  // namespace UICEby
