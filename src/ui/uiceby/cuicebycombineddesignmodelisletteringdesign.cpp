/*
 * Shows itself only while the selected design carries lettering data; the null test comes first
 * because the owner returns null for the selection when it has no combination.
 */
#include "uiceby/cuicebycombineddesign.h"

#include "uepi/idesign.h"
#include "uepi/iletteringdata.h"
#include "uiceby/uicebycombineddesignhelpers.h"

namespace UICEby {

CUICEbyCombinedDesign::CModelDesignSelector::CModelIsLetteringDesign::CModelIsLetteringDesign(
    CUICEbyCombinedDesign* owner)
    : owner_(owner) {
    TQX_CHECK_OWNER(owner);
}

bool CUICEbyCombinedDesign::CModelDesignSelector::CModelIsLetteringDesign::isVisible() {
    UEPI::IDesign* design = owner_->getSelectedDesign();
    return design != nullptr && design->getLetteringData() != nullptr;
}

}  // namespace UICEby
