#include "emmcmd/cebyparametervalue.h"

#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"

namespace EMMCmd {

namespace {

const PARI::CVariant* valueOfPublished(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    if (parameter.isNull()) return nullptr;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && !value->isNull() ? value : nullptr;
}

const PARI::CVariant* numericValueOfId(int32_t id, MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    const PARI::CVariant* value = valueOfPublished(parameter);
    return value != nullptr && (value->isNumeric() || value->isBool()) ? value : nullptr;
}

}  // namespace

bool CEbyParameterValue::hasValue(int32_t id) {
    return valueOfPublished(PARI::CMsgPARParameterChanged::getCurrentParameter(id)) != nullptr;
}

int32_t CEbyParameterValue::readLong(int32_t id, int32_t defaultValue) {
    MMU::CRcPtrConst<PARI::CParameter> parameter;
    const PARI::CVariant* value = numericValueOfId(id, parameter);
    return value != nullptr ? value->asLong() : defaultValue;
}

double CEbyParameterValue::readDouble(int32_t id, double defaultValue) {
    MMU::CRcPtrConst<PARI::CParameter> parameter;
    const PARI::CVariant* value = numericValueOfId(id, parameter);
    return value != nullptr ? value->asDouble() : defaultValue;
}

bool CEbyParameterValue::readBool(int32_t id, bool defaultValue) {
    MMU::CRcPtrConst<PARI::CParameter> parameter;
    const PARI::CVariant* value = numericValueOfId(id, parameter);
    return value != nullptr ? value->asBool() : defaultValue;
}

int32_t CEbyParameterValue::readMin(int32_t id, int32_t defaultValue) {
    MMU::CRcPtrConst<PARI::CParameter> parameter;
    if (numericValueOfId(id, parameter) == nullptr) return defaultValue;
    const PARI::CVariant* limit = parameter->getMinValue();
    return limit != nullptr && limit->isNumeric() ? limit->asLong() : defaultValue;
}

int32_t CEbyParameterValue::readMax(int32_t id, int32_t defaultValue) {
    MMU::CRcPtrConst<PARI::CParameter> parameter;
    if (numericValueOfId(id, parameter) == nullptr) return defaultValue;
    const PARI::CVariant* limit = parameter->getMaxValue();
    return limit != nullptr && limit->isNumeric() ? limit->asLong() : defaultValue;
}

}  // namespace EMMCmd
