#include "usp/irepeatcondition.h"

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"

namespace USP {

void IRepeatCondition::addReference() {
    TQX_CHECK(useCount_ != 0xFFFF);
    ++useCount_;
}

void IRepeatCondition::release() {
    TQX_CHECK(useCount_ != 0);
    if (--useCount_ == 0) delete this;
}

IRepeatCondition::COperandPtr IRepeatCondition::accept(const COperandPtr& operand, int32_t kind1, int32_t kind2) {
    if (operand.isNull()) return {};
    if (kind1 == 0) return operand;
    const int32_t kind = operand->getOperandType();
    return kind == kind1 || kind == kind2 ? operand : COperandPtr();
}

bool IRepeatCondition::hasParameter(const COperandPtr& operand) {
    return !operand.isNull() && !operand->getParameter().isNull();
}

bool IRepeatCondition::valueOf(const COperandPtr& operand, int32_t& value) {
    if (operand.isNull()) return false;
    IOperand::CParameterPtr parameter = operand->getParameter();
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return false;
    value = parameter->getValue(PARI::CParameter::TEMP, true)->asLong();
    return true;
}

void IRepeatCondition::setValue(const COperandPtr& operand, int32_t value) {
    IOperand::CParameterPtr parameter = operand->getParameter();
    if (!parameter.isNull()) parameter->setTempValue(new PARI::CVariant(value));
}

}  // namespace USP
