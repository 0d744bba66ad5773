/*
 * Reads parameters in one way for all callers: a missing parameter, a missing value and a null
 * variant all come back as nullptr.
 */
#include "ltong1/ltong1parameters.h"

#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"

namespace LTONG1 {

const PARI::CVariant* effectiveValue(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    if (!parameter) return nullptr;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && !value->isNull() ? value : nullptr;
}

// The returned pointer belongs to the parameter, so the caller must keep holder as long as it uses
// the value.
const PARI::CVariant* currentValue(int32_t id, MMU::CRcPtrConst<PARI::CParameter>& holder) {
    holder = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    return effectiveValue(holder);
}

bool isCurrentlyTrue(int32_t id) {
    MMU::CRcPtrConst<PARI::CParameter> holder;
    const PARI::CVariant* value = currentValue(id, holder);
    // No value counts as false.
    return value != nullptr && value->asBool();
}

}  // namespace LTONG1
