#include "umsi/calibrationparameter.h"

#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"

namespace UMSI {

bool readLongParameter(int32_t id, int32_t& value) {
    MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (parameter.isNull()) return false;
    const PARI::CVariant* variant = parameter->getValue(PARI::CParameter::TEMP, true);
    if (variant == nullptr || !(variant->isNumeric() || variant->isBool())) return false;
    value = variant->asLong();
    return true;
}

}  // namespace UMSI
