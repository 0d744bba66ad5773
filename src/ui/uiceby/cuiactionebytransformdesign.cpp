#include "uiceby/cuiactionebytransformdesign.h"

#include "fatal/assertionfailed.h"
#include "uiceby/cuicebycombineddesign.h"

namespace UICEby {

CUIActionEbyTransformDesign::CUIActionEbyTransformDesign(CUICEbyCombinedDesign* design, int32_t kind)
    : design_(design), kind_(kind) {
    TQX_CHECK(design != nullptr);
}

bool CUIActionEbyTransformDesign::create() {
    retain();
    return true;
}

void CUIActionEbyTransformDesign::terminate() { release(); }

void CUIActionEbyTransformDesign::performWithValue(float value) { design_->applyTransformation(kind_, value, 0); }

}  // namespace UICEby
