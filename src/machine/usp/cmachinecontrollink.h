#pragma once
// A control link on a machine default parameter, one that no element owns.
#include "usp/ccontrollink.h"

namespace USP {

class IMachineDefaultFactory;

class CMachineControlLink : public CControlLink {
public:
    CMachineControlLink() = default;
    explicit CMachineControlLink(const CParameterPtr& parameter) : CControlLink(parameter) {}

    const char* getClassName() override { return "MachineControlOperation"; }
    // Never stored: a program error.
    void describeAttributes(SERI::ISerContext& context) override;
    const std::string& getDescription() override;
    int32_t getOperandType() override { return MACHINE_CONTROL_LINK; }
    // On the same parameter object, without factory, held parameter or observers.
    COperandPtr makeDeepCopy() override;

    IMachineDefaultFactory* getMachineDefaultFactory() const { return machineDefaultFactory_; }
    void setMachineDefaultFactory(IMachineDefaultFactory* factory) { machineDefaultFactory_ = factory; }

private:
    IMachineDefaultFactory* machineDefaultFactory_ = nullptr;
};

}  // namespace USP
