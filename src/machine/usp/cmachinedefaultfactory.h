#pragma once
// The process-wide table of machine defaults: 23 control inputs and 5 state
// outputs built in, or the parameters of two sets.
#include <cstdint>
#include <map>

#include "usp/imachinedefaultfactory.h"

namespace USP {

class CMachineDefaultFactory : public IMachineDefaultFactory {
public:
    using CLinkMap = std::map<uint32_t, MMU::CRcPtr<IOperand>>;

    void getControlInputKeys(PARI::CParamIdKeySet& keys) override;
    void getStateOutputKeys(PARI::CParamIdKeySet& keys) override;
    MMU::CRcPtr<IOperand> getControlInput(int32_t parameterId) override;
    MMU::CRcPtr<IOperand> getStateOutput(int32_t parameterId) override;
    void setDefaults(const PARI::CReadParamSet& controlInputs, const PARI::CReadParamSet& stateOutputs) override;
    void initialize() override;

    // Creates the instance (and initialises it) once.
    static void createInstance();
    static CMachineDefaultFactory* getInstance();
    static void deleteInstance();

private:
    CLinkMap controlInputs_;
    CLinkMap stateOutputs_;
};

}  // namespace USP
