#pragma once
// The heel kick of the foot control: needle toggle or the back-kick chain.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpFunctionChainFootControllerBackKick : public CInOperation {
public:
    explicit CInOpFunctionChainFootControllerBackKick(ISewingController* controller);
};

}  // namespace SWC
