/*
 * Collects levels and edges in an atomic latch as the network evaluates, so that a pulse shorter
 * than the reader's interval is still seen. evaluate adds bits, getValue takes them all and
 * reseeds the latch, and onValueChanged separately calls the installed callback.
 */
#include "pfe/cdigitalinputpointthreadpreload.h"

#include <mutex>

#include "iopi/iinterruptcb.h"

namespace PFE {

CDigitalInputPointThreadPreload::CDigitalInputPointThreadPreload() : identity_(std::make_unique<CNumericIOPoint>()) {}

void CDigitalInputPointThreadPreload::bindInputs() {
    identity_->readAttributes(*this);
    COutputExpression::bindInputs();
}

void CDigitalInputPointThreadPreload::activate() {
    identity_->registerIOPoint(static_cast<IOPI::IDigitalInput*>(this));
    CExpression::activate();
}

double CDigitalInputPointThreadPreload::evaluate() {
    const double previous = getLastValue();
    const double current = COutputExpression::evaluate();
    if (current > 0) {
        // A rise from 0 sets high seen and rising edge (0x02 | 0x08); staying high sets only 0x02.
        // The low branch mirrors this with 0x10 | 0x04.
        latch_.fetch_or(previous == 0 ? 0x0Au : 0x02u);
    } else if (current == 0) {
        latch_.fetch_or(previous > 0 ? 0x14u : 0x04u);
    }
    return current;
}

void CDigitalInputPointThreadPreload::onValueChanged(double) {
    if (IOPI::IInterruptCB* callback = callback_.load()) callback->onInterrupt();
}

bool CDigitalInputPointThreadPreload::getValue(uint32_t& value) {
    const double cached = getLastValue();
    // The exchange reads and reseeds in one step, so bits added by a concurrent evaluation land in
    // this read or the next. With a seed of 0x04, a pulse 0, 1, 0 reads as 0x1E: bit 0 is low, yet
    // both edges show.
    value = (CIOPoint::toUnsigned(cached) & 1u) | latch_.exchange(cached == 0 ? 0x04u : 0x02u);
    return true;
}

bool CDigitalInputPointThreadPreload::setInterruptCB(IOPI::IInterruptCB* callback) {
    callback_.store(callback);
    return true;
}

bool CDigitalInputPointThreadPreload::removeInterruptCB(IOPI::IInterruptCB* callback) {
    std::lock_guard<std::recursive_mutex> guard(networkLock());
    IOPI::IInterruptCB* expected = callback;
    return callback != nullptr && callback_.compare_exchange_strong(expected, nullptr);
}

}  // namespace PFE
