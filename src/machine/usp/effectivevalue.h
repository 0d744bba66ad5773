#pragma once
// The effective TEMP value of a parameter, read once: null without a
// parameter or for a null value.
#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"

namespace USP {

inline const PARI::CVariant* effectiveValue(const MMU::CRcPtr<PARI::CParameter>& parameter) {
    if (parameter.isNull()) return nullptr;
    const PARI::CVariant* value = parameter->getEffectiveTemp();
    return value == nullptr || value->isNull() ? nullptr : value;
}

}  // namespace USP
