/*
 * Defines the two-operand operations and the shared table that finds them by name, and resolves
 * operand texts to numbers. A command asks the single factory for an operation once, keeps the
 * pointer, and calls calculate with values obtained from getOperandValue. An unknown name is not
 * reported at lookup: it yields an operation whose calculate returns false, so the failure shows
 * up only when calculating. The table is filled in the constructor and not changed afterwards.
 */
#include "cmdi/ccalculationfactory.h"

#include <cstdint>
#include <cstdio>

#include "cmdi/cmdinumeric.h"
#include "cmdi/cscriptconstants.h"

namespace CMDI {

namespace {

// An operation with its name.
class CNamedCalculation : public CCalculationFactory::ICalculation {
public:
    explicit CNamedCalculation(const char* name) : name_(name) {}
    const std::string& getName() const override { return name_; }

private:
    // Owned copy, since getName hands out a reference that has to live as long as the operation.
    std::string name_;
};

}  // namespace

// Defines one nested operation class from its name and the body of calculate. The preprocessor
// splits arguments at commas that are not inside parentheses, and braces do not protect them, so a
// body must not contain a bare comma such as "int x, y".
#define CMDI_CALCULATION(Class, Name, Body)                                    \
    class CCalculationFactory::Class : public CNamedCalculation {              \
    public:                                                                    \
        Class() : CNamedCalculation(Name) {}                                   \
        bool calculate(double a, double b, double& result) const override Body \
    };

// Names that look alike below differ in meaning: 3 "<=" 5 is the comparison and gives 1, while 3
// "=<" 5 takes the smaller and gives 3. "!&" and "!|" test the combined bits for zero and do not
// invert them: 1 "!&" 2 gives 1, 6 "!&" 3 gives 0. "%" handles a divisor of -1 separately because
// INT32_MIN % -1 overflows.
CMDI_CALCULATION(CUnknownCalculation, "", {
    (void)a;
    (void)b;
    (void)result;
    return false;
})
CMDI_CALCULATION(CAddition, "+", {
    result = a + b;
    return true;
})
CMDI_CALCULATION(CSubtraction, "-", {
    result = a - b;
    return true;
})
CMDI_CALCULATION(CMultiplication, "*", {
    result = a * b;
    return true;
})
CMDI_CALCULATION(CDivision, "/", {
    result = a / b;
    return true;
})
// The remainder takes the sign of a; a divisor whose integer part is 0 gives
// no result.
CMDI_CALCULATION(CModulo, "%", {
    const int32_t x = toInt32(a);
    const int32_t y = toInt32(b);
    if (y == 0) return false;
    result = y == -1 ? 0.0 : static_cast<double>(x % y);
    return true;
})
CMDI_CALCULATION(CConjunction, "&", {
    result = static_cast<double>(toInt32(a) & toInt32(b));
    return true;
})
CMDI_CALCULATION(CDisjunction, "|", {
    result = static_cast<double>(toInt32(a) | toInt32(b));
    return true;
})
CMDI_CALCULATION(CExclusiveDisjunction, "^", {
    result = static_cast<double>(toInt32(a) ^ toInt32(b));
    return true;
})
CMDI_CALCULATION(CEqual, "==", {
    result = a == b ? 1.0 : 0.0;
    return true;
})
CMDI_CALCULATION(CUnEqual, "!=", {
    result = a == b ? 0.0 : 1.0;
    return true;
})
CMDI_CALCULATION(CGreater, ">", {
    result = a > b ? 1.0 : 0.0;
    return true;
})
CMDI_CALCULATION(CSmaller, "<", {
    result = a < b ? 1.0 : 0.0;
    return true;
})
CMDI_CALCULATION(CGreaterEqual, ">=", {
    result = a >= b ? 1.0 : 0.0;
    return true;
})
CMDI_CALCULATION(CSmallerEqual, "<=", {
    result = a <= b ? 1.0 : 0.0;
    return true;
})
CMDI_CALCULATION(CTakeSmaller, "=<", {
    result = a < b ? a : b;
    return true;
})
CMDI_CALCULATION(CTakeGreater, "=>", {
    result = a > b ? a : b;
    return true;
})
CMDI_CALCULATION(CNAND, "!&", {
    result = (toInt32(a) & toInt32(b)) == 0 ? 1.0 : 0.0;
    return true;
})
CMDI_CALCULATION(CNOR, "!|", {
    result = (toInt32(a) | toInt32(b)) == 0 ? 1.0 : 0.0;
    return true;
})

#undef CMDI_CALCULATION

CCalculationFactory::CCalculationFactory() : unknown_(std::make_unique<CUnknownCalculation>()) {
    // An operation defined above can be found by name only if it is listed here as well.
    std::unique_ptr<ICalculation> all[] = {
        std::make_unique<CAddition>(),       std::make_unique<CSubtraction>(),
        std::make_unique<CMultiplication>(), std::make_unique<CDivision>(),
        std::make_unique<CModulo>(),         std::make_unique<CConjunction>(),
        std::make_unique<CDisjunction>(),    std::make_unique<CExclusiveDisjunction>(),
        std::make_unique<CEqual>(),          std::make_unique<CUnEqual>(),
        std::make_unique<CGreater>(),        std::make_unique<CSmaller>(),
        std::make_unique<CGreaterEqual>(),   std::make_unique<CSmallerEqual>(),
        std::make_unique<CTakeSmaller>(),    std::make_unique<CTakeGreater>(),
        std::make_unique<CNAND>(),           std::make_unique<CNOR>(),
    };
    for (std::unique_ptr<ICalculation>& calculation : all) {
        const std::string name = calculation->getName();
        // The map takes over ownership. emplace keeps the first entry of a name and drops a later
        // one, so names must be unique.
        calculations_.emplace(name, std::move(calculation));
    }
}

CCalculationFactory::~CCalculationFactory() = default;

CCalculationFactory& CCalculationFactory::getInstance() {
    // Made once, also when first asked on two threads at the same time; never deleted.
    static CCalculationFactory* instance = new CCalculationFactory();
    return *instance;
}

const CCalculationFactory::ICalculation& CCalculationFactory::getCalculation(const std::string& name) const {
    auto it = calculations_.find(name);
    // The result is a valid object in either case and lives as long as the process, which lets
    // commands cache its address.
    return it != calculations_.end() ? *it->second : *unknown_;
}

// The order matters when names look like numbers: a variable called "5" wins over the number 5.
bool getOperandValue(const CCmdSession::CVariableContext* variables, const std::string& text, double& value) {
    if (variables != nullptr && variables->getVariable(text, value)) return true;
    if (CScriptConstants::getInstance().find(text, value)) return true;
    double number = 0;
    // Only the beginning has to be numeric: "12abc" gives 12, while "abc" and an empty text give
    // no value. The whole text is thus not checked, and a mistyped name starting with a digit
    // passes as a number.
    if (std::sscanf(text.c_str(), "%lf", &number) != 1) return false;
    value = number;
    return true;
}

}  // namespace CMDI
