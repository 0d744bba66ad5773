#include "pfe/cjunction.h"

namespace PFE {

void CJunction::bindInputs() {
    a_ = bindInput("InputA");
    b_ = bindInput("InputB");
}

}  // namespace PFE
