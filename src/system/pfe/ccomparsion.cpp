/*
 * Binds both operands by name; derived classes read them through getA and getB.
 */
#include "pfe/ccomparsion.h"

namespace PFE {

void CComparsion::bindInputs() {
    a_ = bindInput("AValue");
    b_ = bindInput("BValue");
}

}  // namespace PFE
