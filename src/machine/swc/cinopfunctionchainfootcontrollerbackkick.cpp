#include "swc/cinopfunctionchainfootcontrollerbackkick.h"

namespace SWC {

CInOpFunctionChainFootControllerBackKick::CInOpFunctionChainFootControllerBackKick(ISewingController* controller)
    : CInOperation(controller) {}

}  // namespace SWC
