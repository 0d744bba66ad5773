#include "uiceby/cuicebycombineddesign.h"

#include "uiceby/uicebycombineddesignhelpers.h"

namespace UICEby {

void CUICEbyCombinedDesign::CModelDesignHeight::refresh() {
    combined::format(text_, "%d mm", combined::extentHeight(owner_->getExtent(owner_->getSelectedDesign())) / 10);
    notifyObservers();
}

}  // namespace UICEby
