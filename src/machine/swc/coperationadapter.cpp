/*
 * Bridges the virtual-function callback to an in-operation's trigger().
 */
#include "swc/coperationadapter.h"

#include <utility>

#include "fatal/assertionfailed.h"
#include "swc/cinoperation.h"

namespace SWC {

// The adapter keeps the bare pointer and does not delete it, so the in-operation must outlive the
// adapter.
COperationAdapter::COperationAdapter(CInOperation* inOperation, std::string name)
    : itsName(std::move(name)), itsInOperation(inOperation) {
    TQX_CHECK(inOperation != nullptr);
}

// The enabled flag is not consulted here; a caller that cares must ask isEnabled() first.
bool COperationAdapter::execute() {
    itsInOperation->trigger();
    return true;
}

}  // namespace SWC
