#include "uiceby/cuicebycombineddesign.h"

#include "uiceby/uicebycombineddesignhelpers.h"

namespace UICEby {

void CUICEbyCombinedDesign::CModelDesignExtent::refresh() {
    const UEPI::CUepRect extent = owner_->getExtent(owner_->getSelectedDesign());
    combined::format(text_, "%dx%d mm", combined::extentWidth(extent) / 10, combined::extentHeight(extent) / 10);
    notifyObservers();
}

}  // namespace UICEby
