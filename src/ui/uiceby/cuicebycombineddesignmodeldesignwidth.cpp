/*
 * Formats the selected design's width as whole millimetres and notifies observers once the new
 * text is in place.
 */
#include "uiceby/cuicebycombineddesign.h"

#include "uiceby/uicebycombineddesignhelpers.h"

namespace UICEby {

void CUICEbyCombinedDesign::CModelDesignWidth::refresh() {
    combined::format(text_, "%d mm", combined::extentWidth(owner_->getExtent(owner_->getSelectedDesign())) / 10);
    notifyObservers();
}

}  // namespace UICEby
