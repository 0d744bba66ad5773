/*
 * Looks up the last published parameter for an id and converts its effective value to a double, a
 * 32-bit integer or a bool. The three readers share one lookup and differ in the final conversion.
 */
#include "ttang1/parametervalues.h"

#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"

namespace TTANG1 {

namespace {

// The returned pointer comes from the parameter that keep holds, so keep must outlive the use of
// the value. The readers therefore declare it first and convert before they return.
const PARI::CVariant* published(int32_t id, MMU::CRcPtrConst<PARI::CParameter>& keep) {
    keep = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (!keep) return nullptr;
    const PARI::CVariant* value = keep->getValue(PARI::CParameter::TEMP, true);
    if (value == nullptr || value->isNull()) return nullptr;
    return value;
}

}  // namespace

std::optional<double> publishedDouble(int32_t id) {
    MMU::CRcPtrConst<PARI::CParameter> keep;
    const PARI::CVariant* value = published(id, keep);
    if (value == nullptr) return std::nullopt;
    return value->asDouble();
}

std::optional<int32_t> publishedLong(int32_t id) {
    MMU::CRcPtrConst<PARI::CParameter> keep;
    const PARI::CVariant* value = published(id, keep);
    if (value == nullptr) return std::nullopt;
    return value->asLong();
}

std::optional<bool> publishedBool(int32_t id) {
    MMU::CRcPtrConst<PARI::CParameter> keep;
    const PARI::CVariant* value = published(id, keep);
    if (value == nullptr) return std::nullopt;
    return value->asBool();
}

}  // namespace TTANG1
