/*
 * Adds up the speed at Input into a position, under the network lock that saving takes too.
 */
#include "pfe/crotor.h"

namespace PFE {

CRotor::CRotor() { CMsgPFETick::CMsgPFETickReceiver::setSynchronous(true); }

void CRotor::bindInputs() {
    position_ = readFloat("InitialValue");
    loadFromRegistry(position_);
    input_ = bindInput("Input");
}

void CRotor::onMsgPFETick(const CMsgPFETick&) { tick(); }

void CRotor::tick() {
    std::lock_guard<std::recursive_mutex> guard(networkLock());
    if (firstTick_) {
        firstTick_ = false;
        return;
    }
    double position = getCachedValue() + input_->getCachedValue() * 0.01;
    // One correction is enough while a tick moves at most one turn: 0.995 with Input 1 gives
    // 1.005, which wraps to 0.005.
    if (position >= 1.0) {
        position -= 1.0;
    } else if (position < 0.0) {
        position += 1.0;
    }
    position_ = position;
    update();
}

void CRotor::onMsgPFESaveItemValues(const PFEI::CMsgPFESaveItemValues&) {
    std::lock_guard<std::recursive_mutex> guard(networkLock());
    saveToRegistry();
}

}  // namespace PFE
