#pragma once
// The named two-operand operations of the calculating commands, created once
// and shared; unknown names get an operation that produces no result.
#include <map>
#include <memory>
#include <string>

#include "cmdi/ccmdsession.h"

namespace CMDI {

class CCalculationFactory {
public:
    class ICalculation {
    public:
        virtual ~ICalculation() = default;
        // False when no result was produced.
        virtual bool calculate(double a, double b, double& result) const = 0;
        virtual const std::string& getName() const = 0;
    };

    class CUnknownCalculation;
    class CAddition;
    class CSubtraction;
    class CMultiplication;
    class CDivision;
    class CModulo;
    class CConjunction;
    class CDisjunction;
    class CExclusiveDisjunction;
    class CEqual;
    class CUnEqual;
    class CGreater;
    class CSmaller;
    class CGreaterEqual;
    class CSmallerEqual;
    class CTakeSmaller;
    class CTakeGreater;
    class CNAND;
    class CNOR;

    static CCalculationFactory& getInstance();
    // Exact, case-sensitive name; the fallback operation for any other.
    const ICalculation& getCalculation(const std::string& name) const;

private:
    CCalculationFactory();
    ~CCalculationFactory();

    std::unique_ptr<ICalculation> unknown_;
    std::map<std::string, std::unique_ptr<ICalculation>> calculations_;
};

// An operand: the value of the variable of that name when there is one, else of the script
// constant of that name (CScriptConstants), else the number at the beginning of the text; false
// when none.
bool getOperandValue(const CCmdSession::CVariableContext* variables, const std::string& text, double& value);

}  // namespace CMDI
