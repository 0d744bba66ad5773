/*
 * Connects a network expression to the digital input interface, with the identity object handling
 * attributes and registration. A value change reaches the installed callback through
 * raiseInterrupt; the atomic pointer lets a callback be installed without the network lock.
 */
#include "pfe/cdigitalinputpoint.h"

#include <mutex>

#include "iopi/iinterruptcb.h"

namespace PFE {

CDigitalInputPoint::CDigitalInputPoint() : identity_(std::make_unique<CNumericIOPoint>()) {}

void CDigitalInputPoint::bindInputs() {
    identity_->readAttributes(*this);
    COutputExpression::bindInputs();
}

void CDigitalInputPoint::activate() {
    identity_->registerIOPoint(static_cast<IOPI::IDigitalInput*>(this));
    CExpression::activate();
}

void CDigitalInputPoint::onValueChanged(double) { raiseInterrupt(); }

void CDigitalInputPoint::raiseInterrupt() {
    // Loaded once into a local, so the pointer tested is the pointer called even if another thread
    // replaces it in between.
    if (IOPI::IInterruptCB* callback = callback_.load()) callback->onInterrupt();
}

bool CDigitalInputPoint::getValue(uint32_t& value) {
    value = CIOPoint::toUnsigned(getLastValue());
    return true;
}

bool CDigitalInputPoint::setInterruptCB(IOPI::IInterruptCB* callback) {
    callback_.store(callback);
    return true;
}

bool CDigitalInputPoint::removeInterruptCB(IOPI::IInterruptCB* callback) {
    std::lock_guard<std::recursive_mutex> guard(networkLock());
    IOPI::IInterruptCB* expected = callback;
    // Clears the pointer only if this callback is still the installed one; null or another
    // callback returns false and changes nothing.
    return callback != nullptr && callback_.compare_exchange_strong(expected, nullptr);
}

}  // namespace PFE
