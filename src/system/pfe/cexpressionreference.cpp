/*
 * Binds the named expression as an input, so its changes propagate here.
 */
#include "pfe/cexpressionreference.h"

namespace PFE {

void CExpressionReference::bindInputs() {
    target_ = lookUp(readString("ReferencedExpression"));
    addInput(target_);
}

}  // namespace PFE
