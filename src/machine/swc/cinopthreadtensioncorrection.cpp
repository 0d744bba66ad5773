#include "swc/cinopthreadtensioncorrection.h"

namespace SWC {

CInOpThreadTensionCorrection::CInOpThreadTensionCorrection(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
