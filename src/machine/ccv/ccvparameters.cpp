#include "ccv/ccvparameters.h"

#include "pari/cmsgparparameterchanged.h"

namespace CCV {

CCurrentValue::CCurrentValue(int32_t id) : CCurrentValue(PARI::CMsgPARParameterChanged::getCurrentParameter(id)) {}

CCurrentValue::CCurrentValue(const MMU::CRcPtrConst<PARI::CParameter>& parameter) : parameter_(parameter) {
    if (PARI::parameterHasValue(parameter_, PARI::CParameter::TEMP, true)) {
        value_ = parameter_->getValue(PARI::CParameter::TEMP, true);
    }
}

const std::string* CCurrentValue::text() const {
    return value_ != nullptr && value_->isString() ? &value_->asString() : nullptr;
}

}  // namespace CCV
