#include "swc/cinopfunctionchainsecuring.h"

namespace SWC {

CInOpFunctionChainSecuring::CInOpFunctionChainSecuring(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
