#include "uiceby/cuicebycombineddesign.h"

#include "uiceby/uicebycombineddesignhelpers.h"

namespace UICEby {

CUICEbyCombinedDesign::CModelAvailability::CModelAvailability(CUICEbyCombinedDesign* owner, Condition condition)
    : owner_(owner), condition_(condition) {
    TQX_CHECK_OWNER(owner);
}

}  // namespace UICEby
