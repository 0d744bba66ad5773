#pragma once
// Creates the stored operands of the pattern model by class name.
#include "seri/icomplextypefactory.h"

namespace USP {

class IMachineDefaultFactory;

class IOperandFactory : public SERI::IComplexTypeFactory {
public:
    SERI::IComplexType* create(const std::string& className) override = 0;

    IMachineDefaultFactory* getMachineDefaultFactory() const { return machineDefaultFactory_; }
    void setMachineDefaultFactory(IMachineDefaultFactory* factory) { machineDefaultFactory_ = factory; }

private:
    IMachineDefaultFactory* machineDefaultFactory_ = nullptr;
};

}  // namespace USP
