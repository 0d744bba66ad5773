#pragma once
// Makes the rows of the package's two stored tables by class name.
#include <string>

#include "seri/icomplextypefactory.h"

namespace PFRKelto2 {

class CPFRLocalFactory : public SERI::IComplexTypeFactory {
public:
    static CPFRLocalFactory& instance();

    // A CSensor2Id or a CId2PresserFootFamily; null for any other name, which
    // the table reader skips with its Error trace.
    SERI::IComplexType* create(const std::string& className) override;
};

}  // namespace PFRKelto2
