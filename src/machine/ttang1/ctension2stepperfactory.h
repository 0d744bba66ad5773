#pragma once
// Makes the tension mappings by their stored class names.
#include <string>

#include "seri/icomplextypefactory.h"

namespace TTANG1 {

class CTension2StepperFactory : public SERI::IComplexTypeFactory {
public:
    static CTension2StepperFactory& getInstance();
    // Another name is fatal.
    SERI::IComplexType* create(const std::string& className) override;
};

}  // namespace TTANG1
