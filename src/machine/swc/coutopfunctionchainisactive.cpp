#include "swc/coutopfunctionchainisactive.h"

namespace SWC {

COutOpFunctionChainIsActive::COutOpFunctionChainIsActive(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
