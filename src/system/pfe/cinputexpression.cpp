/*
 * Holds an externally set value and feeds its changes into the network.
 */
#include "pfe/cinputexpression.h"

namespace PFE {

void CInputExpression::bindInputs() {
    double value = readFloat("InitialValue");
    // Overwrites the initial value only if a saved one exists.
    loadFromRegistry(value);
    setHeldValue(value);
}

void CInputExpression::onMsgPFESaveItemValues(const PFEI::CMsgPFESaveItemValues&) {
    std::lock_guard<std::recursive_mutex> guard(networkLock());
    saveToRegistry();
}

void CInputExpression::changeValue(double value) {
    std::lock_guard<std::recursive_mutex> guard(networkLock());
    // Must precede update(), which propagates what evaluate() then returns.
    setHeldValue(value);
    update();
}

}  // namespace PFE
