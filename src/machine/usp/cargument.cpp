#include "usp/cargument.h"

#include "fatal/assertionfailed.h"

namespace USP {

CArgument::CArgument(const std::string& name, bool value) : CArgument(name, BOOL) { boolValue_ = value; }
CArgument::CArgument(const std::string& name, double value) : CArgument(name, DOUBLE) { doubleValue_ = value; }
CArgument::CArgument(const std::string& name, int32_t value) : CArgument(name, INTEGER) { intValue_ = value; }
CArgument::CArgument(const std::string& name, const std::string& value) : CArgument(name, STRING) {
    stringValue_ = value;
}
CArgument::CArgument(const std::string& name, const char* value) : CArgument(name, std::string(value)) {}
CArgument::CArgument(const std::string& name, const CElementPtr& value) : CArgument(name, ELEMENT) {
    elementValue_ = value;
}
CArgument::CArgument(const std::string& name, AElement* value) : CArgument(name, CElementPtr(value)) {}
CArgument::CArgument(const std::string& name, const CElementVector& value) : CArgument(name, ELEMENT_VECTOR) {
    elementVectorValue_ = value;
}
CArgument::CArgument(const std::string& name, const COperandPtr& value) : CArgument(name, OPERAND) {
    operandValue_ = value;
}
CArgument::CArgument(const std::string& name, IOperand* value) : CArgument(name, COperandPtr(value)) {}
CArgument::CArgument(const std::string& name, const CParameterPtr& value) : CArgument(name, PARAMETER) {
    parameterValue_ = value;
}
CArgument::CArgument(const std::string& name, PARI::CParameter* value) : CArgument(name, CParameterPtr(value)) {}

CArgument::CArgument(const CArgument& other)
    : boolValue_(other.boolValue_),
      doubleValue_(other.doubleValue_),
      elementValue_(other.elementValue_),
      elementVectorValue_(other.elementVectorValue_),
      intValue_(other.intValue_),
      name_(other.name_),
      operandValue_(other.operandValue_),
      parameterValue_(other.parameterValue_),
      stringValue_(other.stringValue_),
      kind_(other.kind_) {}

void CArgument::expect(EKind kind) const { TQX_CHECK(kind_ == kind); }

bool CArgument::getBool() const {
    expect(BOOL);
    return boolValue_;
}

double CArgument::getDouble() const {
    expect(DOUBLE);
    return doubleValue_;
}

int32_t CArgument::getInt() const {
    expect(INTEGER);
    return intValue_;
}

const std::string& CArgument::getString() const {
    expect(STRING);
    return stringValue_;
}

const CElementVector& CArgument::getElementVector() const {
    expect(ELEMENT_VECTOR);
    return elementVectorValue_;
}

AElement* CArgument::getElement() const {
    expect(ELEMENT);
    return elementValue_.get();
}

IOperand* CArgument::getOperand() const {
    expect(OPERAND);
    return operandValue_.get();
}

PARI::CParameter* CArgument::getParameter() const {
    expect(PARAMETER);
    return parameterValue_.get();
}

void CArgument::addReference() {
    ++useCount_;
    TQX_CHECK(useCount_ != 0);
}

void CArgument::release(CArgument* argument) {
    TQX_CHECK(argument != nullptr && argument->useCount_ != 0);
    if (--argument->useCount_ == 0) delete argument;
}

}  // namespace USP
