/*
 * Keeps which function the knobs perform: a new choice is stored and announced to the observers,
 * while choosing the current one again runs its repeat action on the combined design and announces
 * nothing.
 */
#include "uiceby/cuicebymodelincrementknobactions.h"

#include "fatal/assertionfailed.h"
#include "uiceby/cuicebyapp.h"
#include "uiceby/cuicebycombineddesign.h"

namespace UICEby {

namespace {

constexpr int32_t kRotateToNext90 = 7;

}  // namespace

CUICEbyModelIncrementKnobActions::CUICEbyModelIncrementKnobActions(CUICEbyApp* app) : app_(app) {
    TQX_CHECK(app != nullptr);
}

// terminate gives back this reference, so the two calls must be paired.
bool CUICEbyModelIncrementKnobActions::create() {
    retain();
    return true;
}

void CUICEbyModelIncrementKnobActions::terminate() { release(); }

void CUICEbyModelIncrementKnobActions::setValue(float value) {
    int32_t function = static_cast<int32_t>(value);
    if (function == function_) {
        CUICEbyCombinedDesign* design = app_->getCombinedDesign();
        if (design == nullptr) return;
        // Repeating function 4 or -1 passes both tests and does nothing.
        if (function == kMoveFunction) design->moveDesignToHoopCenter(design->getSelectedDesign());
        if (function == kRotateFunction) design->applyTransformation(kRotateToNext90, 0, 0);
        return;
    }
    // -4 switches function 4 off and leaves any other alone.
    if (function == -kOffFunction) function = function_ == kOffFunction ? -1 : function_;
    function_ = function;
    notifyObservers();
}

}  // namespace UICEby
