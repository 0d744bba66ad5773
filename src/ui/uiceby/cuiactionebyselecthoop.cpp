#include "uiceby/cuiactionebyselecthoop.h"

#include "fatal/assertionfailed.h"
#include "uiceby/cuicebyapp.h"

namespace UICEby {

CUIActionEbySelectHoop::CUIActionEbySelectHoop(CUICEbyApp* app) : app_(app) { TQX_CHECK(app != nullptr); }

bool CUIActionEbySelectHoop::create() {
    retain();
    return true;
}

void CUIActionEbySelectHoop::terminate() { release(); }

void CUIActionEbySelectHoop::performWithValue(float) { app_->selectHoop(); }

}  // namespace UICEby
