/*
 * Turns the selected design's stitching time into text, with a result of zero or less shown as "<
 * 1 min.".
 */
#include "uiceby/cuicebycombineddesign.h"

#include "uiceby/uicebycombineddesignhelpers.h"

namespace UICEby {

void CUICEbyCombinedDesign::CModelStitchingTime::refresh() {
    const int32_t minutes = owner_->getStitchingTime(owner_->getSelectedDesign());
    if (minutes <= 0) {
        combined::format(text_, "< 1 min.");
    } else {
        combined::format(text_, "%d min.", minutes);
    }
    notifyObservers();
}

}  // namespace UICEby
