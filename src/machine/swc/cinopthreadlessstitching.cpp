#include "swc/cinopthreadlessstitching.h"

namespace SWC {

CInOpThreadlessStitching::CInOpThreadlessStitching(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
