#include "swc/coutopelementindex.h"

namespace SWC {

COutOpElementIndex::COutOpElementIndex(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
