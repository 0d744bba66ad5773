/*
 * Reads parameter values in a form where a missing parameter, a missing value and a null value all
 * look alike, and builds new parameters.
 */
#include "pfrkelto2/pfrkelto2parameters.h"

#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"

namespace PFRKelto2 {

const PARI::CVariant* effectiveValue(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    if (parameter.isNull()) return nullptr;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && !value->isNull() ? value : nullptr;
}

// On false the caller's text is left as it was, also when the value exists but is no string.
bool currentText(int32_t id, std::string& text) {
    const MMU::CRcPtrConst<PARI::CParameter> current = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    const PARI::CVariant* value = effectiveValue(current);
    if (value == nullptr || !value->isString()) return false;
    text = value->asString();
    return true;
}

MMU::CRcPtr<PARI::CParameter> makeParameter(int32_t id, PARI::CVariant* defaultValue) {
    // The id is cut to 16 bits, so it must lie within 0 to 65535.
    return MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), defaultValue));
}

}  // namespace PFRKelto2
