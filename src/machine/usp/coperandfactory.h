#pragma once
// The process-wide operand factory: the element pointer and every operand
// class that can be stored. Control links exist only at run time, so their
// names are refused like unknown ones.
#include "usp/ioperandfactory.h"

namespace USP {

class COperandFactory : public IOperandFactory {
public:
    // A new object (use count 0) for an exact, case-sensitive name; null otherwise.
    SERI::IComplexType* create(const std::string& className) override;

    static void createInstance();
    static COperandFactory* getInstance();
    static void deleteInstance();
};

}  // namespace USP
