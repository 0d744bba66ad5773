#pragma once
// The heel kick of the foot control: toggles the needle (mode 1) or runs the
// // back-kick chain (mode 2), by FOOT_CONTROLLER_BACKWARD_MODE.
#include "swc/cinoperation.h"

namespace SWC {

class CSwcFunctionChainFootControllerBackKick;

class CInOpFunctionChainFootControllerBackKick : public CInOperation {
public:
    explicit CInOpFunctionChainFootControllerBackKick(ISewingController* controller);

    void trigger() override;

private:
    void runBackKickChain();

    CSwcFunctionChainFootControllerBackKick* itsChain;
};

}  // namespace SWC
