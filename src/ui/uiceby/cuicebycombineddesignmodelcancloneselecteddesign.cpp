#include "uiceby/cuicebycombineddesign.h"

namespace UICEby {

CUICEbyCombinedDesign::CModelCanCloneSelectedDesign::CModelCanCloneSelectedDesign(CUICEbyCombinedDesign* owner)
    : CModelAvailability(owner, [](CUICEbyCombinedDesign& o) { return o.canCloneSelectedDesign(); }) {}

}  // namespace UICEby
