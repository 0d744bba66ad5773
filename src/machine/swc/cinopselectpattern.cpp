#include "swc/cinopselectpattern.h"

namespace SWC {

CInOpSelectPattern::CInOpSelectPattern(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
