/*
 * Works out the security indicator on request from three parameters: the stitch plate is judged
 * against the cutting tool first, and the needle counts when the plate gives no reason. The result
 * is not cached; a change of an observed adapter is merely passed on as a notification.
 */
#include "uiceby/cuicebymodelsecurityselected.h"

#include <string>

#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"

namespace UICEby {

namespace {

// The effective value below the temporary layer, when it is a string.
const PARI::CVariant* effectiveString(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    if (parameter.isNull()) return nullptr;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && value->isString() ? value : nullptr;
}

}  // namespace

CUICEbyModelSecuritySelected::CUICEbyModelSecuritySelected(UICI::CUIParameters* parameters) : parameters_(parameters) {
    TQX_CHECK(parameters != nullptr);
    // Each slot starts null and is filled by exchangeObserved; the destructor passes null for the
    // same slots, which ends the observation before this model is gone.
    for (size_t i = 0; i < std::size(kIds); ++i)
        UIF::exchangeObserved(adapters_[i], parameters_->adapter(kIds[i]), this);
}

CUICEbyModelSecuritySelected::~CUICEbyModelSecuritySelected() {
    for (UICI::CUIParamAdapter*& adapter : adapters_)
        UIF::exchangeObserved(adapter, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
}

bool CUICEbyModelSecuritySelected::isActive() {
    bool active = false;
    if (const PARI::CVariant* plate = effectiveString(parameters_->currentParameter(kStitchPlateParameter))) {
        const std::string& name = plate->asString();
        const MMU::CRcPtrConst<PARI::CParameter> tool = parameters_->currentParameter(kCuttingToolParameter);
        const PARI::CVariant* toolValue = tool.isNull() ? nullptr : tool->getValue(PARI::CParameter::TEMP, true);
        const bool cutting = toolValue != nullptr && toolValue->isNumeric() && toolValue->asLong() != 0;
        // With the tool in use the plates CUT and STEP_CUT suit; without it ZZ0 suits as well. ZZ0
        // with tool value 1 is active, with 0 the needle decides. A plate without a string value
        // also leaves the answer to the needle.
        active = cutting ? name != "CUT" && name != "STEP_CUT" : name != "CUT" && name != "ZZ0" && name != "STEP_CUT";
    }
    if (!active) {
        const MMU::CRcPtrConst<PARI::CParameter> needle = parameters_->currentParameter(kNeedleParameter);
        const PARI::CVariant* value = effectiveString(needle);
        const PARI::CVariant* standard = needle.isNull() ? nullptr : needle->getValue(PARI::CParameter::DEFAULT, false);
        if (value != nullptr && standard != nullptr && standard->isString()) {
            active = value->asString() != standard->asString();
        }
    }
    return active;
}

}  // namespace UICEby
