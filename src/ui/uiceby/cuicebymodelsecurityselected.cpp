#include "uiceby/cuicebymodelsecurityselected.h"

#include <string>

#include "pari/cparameter.h"
#include "pari/cvariant.h"

namespace UICEby {

namespace {

// The effective value below the temporary layer, when it is a string.
const PARI::CVariant* effectiveString(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    if (parameter.isNull()) return nullptr;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && value->isString() ? value : nullptr;
}

}  // namespace

CUICEbyModelSecuritySelected::CUICEbyModelSecuritySelected() {
    for (int32_t id : {kStitchPlateParameter, kNeedleParameter, kCuttingToolParameter}) subscribe(id);
}

CUICEbyModelSecuritySelected::~CUICEbyModelSecuritySelected() {
    for (int32_t id : {kStitchPlateParameter, kNeedleParameter, kCuttingToolParameter}) subscribe(id, false);
}

bool CUICEbyModelSecuritySelected::isActive() {
    bool active = false;
    if (const PARI::CVariant* plate =
            effectiveString(PARI::CMsgPARParameterChanged::getCurrentParameter(kStitchPlateParameter))) {
        const std::string& name = plate->asString();
        const MMU::CRcPtrConst<PARI::CParameter> tool =
            PARI::CMsgPARParameterChanged::getCurrentParameter(kCuttingToolParameter);
        const PARI::CVariant* toolValue = tool.isNull() ? nullptr : tool->getValue(PARI::CParameter::TEMP, true);
        const bool cutting = toolValue != nullptr && toolValue->isNumeric() && toolValue->asLong() != 0;
        active = cutting ? name != "CUT" && name != "STEP_CUT" : name != "CUT" && name != "ZZ0" && name != "STEP_CUT";
    }
    if (!active) {
        const MMU::CRcPtrConst<PARI::CParameter> needle =
            PARI::CMsgPARParameterChanged::getCurrentParameter(kNeedleParameter);
        const PARI::CVariant* value = effectiveString(needle);
        const PARI::CVariant* standard = needle.isNull() ? nullptr : needle->getValue(PARI::CParameter::DEFAULT, false);
        if (value != nullptr && standard != nullptr && standard->isString()) {
            active = value->asString() != standard->asString();
        }
    }
    return active;
}

void CUICEbyModelSecuritySelected::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged&) { notifyObservers(); }

}  // namespace UICEby
