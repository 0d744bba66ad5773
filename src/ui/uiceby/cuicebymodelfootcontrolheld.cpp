/*
 * Turns the foot control's position parameter into a 1 or 0 value by observing its adapter from
 * construction to destruction.
 */
#include "uiceby/cuicebymodelfootcontrolheld.h"

#include "fatal/assertionfailed.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"

namespace UICEby {

CUICEbyModelFootControlHeld::CUICEbyModelFootControlHeld(UICI::CUIParameters* parameters) {
    TQX_CHECK(parameters != nullptr);
    UIF::exchangeObserved(position_, parameters->adapter(kPositionParameter), this);
}

CUICEbyModelFootControlHeld::~CUICEbyModelFootControlHeld() {
    UIF::exchangeObserved(position_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
}

float CUICEbyModelFootControlHeld::value() {
    // A hidden adapter counts as not held, whatever value it carries.
    if (position_ == nullptr || !position_->isVisible()) return 0.0f;
    return position_->value() != 0.0f ? 1.0f : 0.0f;
}

}  // namespace UICEby
