#include "uiceby/cuicebycombineddesign.h"

namespace UICEby {

CUICEbyCombinedDesign::CModelCanDeleteSelectedDesign::CModelCanDeleteSelectedDesign(CUICEbyCombinedDesign* owner)
    : CModelAvailability(owner, [](CUICEbyCombinedDesign& o) { return o.canDeleteSelectedDesign(); }) {}

}  // namespace UICEby
