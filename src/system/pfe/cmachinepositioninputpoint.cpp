#include "pfe/cmachinepositioninputpoint.h"

#include "fatal/assertionfailed.h"
#include "iopi/iinterruptcb.h"

namespace PFE {

CMachinePositionInputPoint::CMachinePositionInputPoint() : identity_(std::make_unique<CNumericIOPoint>()) {
    identity_->setPointId(kPointId);
}

void CMachinePositionInputPoint::bindInputs() {
    identity_->readAttributes(*this);
    // A range that would not fit in memory is a broken namespace file.
    TQX_CHECK(identity_->getRangeMax() < 0x1000000u);
    armedCount_ = identity_->getRangeMax() + 1;
    armed_ = std::make_unique<std::atomic<bool>[]>(armedCount_);
    for (uint32_t i = 0; i < armedCount_; ++i) armed_[i].store(false);
    COutputExpression::bindInputs();
}

void CMachinePositionInputPoint::activate() {
    identity_->registerIOPoint(static_cast<IOPI::IMachinePosition*>(this));
    CExpression::activate();
}

void CMachinePositionInputPoint::refresh() {
    COutputExpression::refresh();
    position_.store(CIOPoint::toInt(getLastValue()));
    initialised_ = true;
}

void CMachinePositionInputPoint::onValueChanged(double value) {
    const int32_t target = CIOPoint::toInt(value);
    IOPI::IInterruptCB* callback = callback_.load();
    if (!initialised_) {
        initialised_ = true;
    } else if (callback != nullptr) {
        TQX_CHECK(getRangeMin() == 0);
        const int64_t n = static_cast<int64_t>(getRangeMax()) + 1;
        int64_t d = static_cast<int64_t>(target) - position_.load();
        if (d > n / 2) {
            d -= n;
        } else if (d < -(n / 2)) {
            d += n;
        }
        const int32_t direction = d > 0 ? 1 : -1;
        const bool forward = d > 0;
        int32_t position = position_.load();
        while (d != 0) {
            d -= direction;
            position += direction;
            if (position == -1) {
                position = static_cast<int32_t>(getRangeMax());
            } else if (static_cast<uint32_t>(position) > getRangeMax()) {
                position = 0;
            }
            position_.store(position);
            if (isArmed(position)) callback->onInterruptData(position, forward);
        }
        TQX_CHECK(position == target);
    }
    position_.store(target);
}

bool CMachinePositionInputPoint::getPosition(int32_t& position) {
    position = position_.load();
    return true;
}

bool CMachinePositionInputPoint::isPositionValid(bool& valid) {
    valid = true;
    return true;
}

void CMachinePositionInputPoint::arm(int32_t position, bool on) {
    TQX_CHECK(position >= 0 && static_cast<uint32_t>(position) >= getRangeMin() &&
              static_cast<uint32_t>(position) <= getRangeMax());
    TQX_CHECK(static_cast<uint32_t>(position) < armedCount_);
    armed_[position].store(on);
}

bool CMachinePositionInputPoint::isArmed(int32_t position) const {
    return position >= 0 && static_cast<uint32_t>(position) < armedCount_ && armed_[position].load();
}

bool CMachinePositionInputPoint::enablePositionEvent(int32_t position) {
    arm(position, true);
    return true;
}

bool CMachinePositionInputPoint::disablePositionEvent(int32_t position) {
    arm(position, false);
    return true;
}

bool CMachinePositionInputPoint::setPositionCB(IOPI::IInterruptCB* callback) {
    callback_.store(callback);
    return true;
}

bool CMachinePositionInputPoint::queryPosition(IOPI::IInterruptCB* callback) {
    if (callback != nullptr) callback->onInterruptData(position_.load(), true);
    return true;
}

}  // namespace PFE
