/*
 * Turns edge crossings into entry and exit notifications for a window on the encoder circle, and a
 * minimum stay in it into a speed limit. init() derives size and edges from Start and Stop; the
 * first callback subscribes to those edges and activates the window, and removing the last one
 * undoes both. Each crossing reaches onEdge(), which works out the inside state from the position
 * just entered and informs the callbacks. A new limit is announced through the minimum-time
 * callback.
 */
#include "ums/cwindow2encoder.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <utility>

#include "fatal/assertionfailed.h"
#include "seri/attributes.h"
#include "ums/cencoder2window.h"
#include "ums/cmintimecb.h"
#include "ums/cwindowcb.h"
#include "ums/cwindowencodermanager.h"
#include "ums/umstrace.h"

namespace UMS {

namespace {
// The largest distance seen between a window's edge and the shaft position
// read when the edge is processed.
std::atomic<int32_t> gLargestDeviation{0};
}  // namespace

void CWindow2Encoder::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Start", start_);
    SERI::addAttribute(context, "Stop", stop_);
}

void CWindow2Encoder::init(CWindowEncoderManager* manager, const std::string& name) {
    manager_ = manager;
    name_ = name;
    const uint32_t n = manager->getEncoderSize();
    TQX_CHECK(start_ < n && stop_ < n);
    // Both ends count: with 360 positions, 10 to 19 has size 10, and 350 to 9 wraps to 9 + 360 -
    // 350 + 1 = 20.
    size_ = stop_ >= start_ ? stop_ - start_ + 1 : stop_ + n - start_ + 1;
    // A window over the full circle, such as 5 to 4, has no edge to cross. Its edge pointers stay
    // null, which is what isWholeTurn() tests.
    if (size_ != n) {
        enterEdge_ = manager->getEdge(start_);
        leaveEdge_ = manager->getEdge((stop_ + 1) % n);
    }
}

bool CWindow2Encoder::isInside(uint32_t p) const {
    if (start_ < stop_) return start_ <= p && p <= stop_;
    if (start_ == stop_) return p == start_;
    // Start lies above Stop, so the window wraps: 350 to 9 contains 355 and 5 but not 100.
    return p >= start_ || p <= stop_;
}

// The products are taken in 64 bits: a speed or a time from outside times the encoder's size
// reaches beyond 32 bits, and its wrapped product may be 0. The quotients fit in 32 bits.
uint32_t CWindow2Encoder::getWindowTimeUs(uint32_t rpm) const {
    // At standstill the shaft never leaves the window, and the division below would be by zero.
    if (rpm == 0) return kNoLimit;
    const uint64_t turn = uint64_t{rpm} * manager_->getEncoderSize();
    // The microseconds of a minute are split into 6,000,000 before the division and 10 after it,
    // so results come in steps of 10. Size 10 of 360 at 100 rpm: 60,000,000 / 36,000 = 1,666,
    // times 10 is 16,660 us.
    return static_cast<uint32_t>(uint64_t{size_} * 6000000u / turn * 10u);
}

uint32_t CWindow2Encoder::speedForTime(uint32_t timeUs) const {
    if (timeUs < 10 || !active_) return kNoLimit;
    const uint64_t turn = uint64_t{manager_->getEncoderSize()} * timeUs;
    // The same relation solved for the speed, in steps of 10 rpm: 16,660 us for 10 of 360
    // positions gives 60,000,000 / 5,997,600 = 10, times 10 is 100 rpm.
    return static_cast<uint32_t>(uint64_t{size_} * 6000000u / turn * 10u);
}

void CWindow2Encoder::onEdge(int32_t edge, bool forward) {
    const bool old = inWindow_;
    const uint32_t n = manager_->getEncoderSize();
    // Edge e lies between positions e - 1 and e, so a backward crossing of edge 0 enters n - 1.
    const uint32_t position = forward ? static_cast<uint32_t>(edge) : (edge == 0 ? n - 1 : edge - 1);
    inWindow_ = isInside(position);
    // The crossing of an edge armed by the registration before it read the position: the read
    // counted it already, and its edge comes after, with nothing new to tell.
    if (std::exchange(decidedAtRegistration_, false) && old == inWindow_) return;
    // An unchanged state after a crossing is only traced; the callbacks are still told below.
    if (synchronised_ && old == inWindow_ && trace.isEnabled(TCSI::TL_ERROR)) {
        trace(TCSI::TL_ERROR, "zweimal Inwindow! " + std::to_string(inWindow_) + " " + name_ + " " +
                                  std::to_string(position) + " " + std::to_string(start_) + " " +
                                  std::to_string(stop_));
    }
    synchronised_ = true;
    const int32_t direction = forward ? 1 : -1;
    reportedTimeUs_ = minTimeUs_ != 0 ? getWindowTimeUs(static_cast<uint32_t>(manager_->getSpeedSetpoint())) : 0;
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO,
              "Window reached " + std::to_string(inWindow_) + " " + name_ + " " + std::to_string(position));
    }
    notifyCallbacks(inWindow_, direction);
    uint32_t now = 0;
    TQX_CHECK(manager_->getPosition(now));
    const int32_t deviation = std::abs(static_cast<int32_t>(now) - static_cast<int32_t>(position));
    if (deviation > gLargestDeviation.load()) gLargestDeviation.store(deviation);
    if (trace.isEnabled(TCSI::TL_INFO)) {
        // Reading the maximum also resets it, so each trace line covers the crossings since the
        // previous one.
        trace(TCSI::TL_INFO, "Groesste Fensterabweichung: " + std::to_string(gLargestDeviation.exchange(0)));
    }
}

void CWindow2Encoder::addCallback(CWindowCB* callback, bool notifyNow) {
    const int32_t direction = manager_->getDirection();
    synchronised_ = manager_->isSynchronised();
    // The edges are subscribed before the position is read further down, so a crossing in between
    // arrives as an event instead of being lost. If the read had counted it already,
    // decidedAtRegistration_ lets onEdge() drop it.
    if (callbacks_.empty() && !isWholeTurn()) {
        enterEdge_->subscribe(this, true);
        leaveEdge_->subscribe(this, true);
        if (minTimeCB_ != nullptr) minTimeCB_->addWindow(this);
    }
    active_ = true;
    bool decided = false;
    if (isWholeTurn()) {
        inWindow_ = true;
        decided = true;
    } else if (synchronised_) {
        uint32_t position = 0;
        if (manager_->getPosition(position)) {
            inWindow_ = isInside(position);
            decided = true;
            decidedAtRegistration_ = true;
        }
    }
    if (trace.isEnabled(TCSI::TL_INFO)) trace(TCSI::TL_INFO, "Register Window " + name_);
    // Nothing filters duplicates: a callback added twice has two entries, and each removal takes
    // one.
    callbacks_.emplace_back(callback, notifyNow);
    // While the position is unknown nothing is told here; the state follows with the next crossing
    // or with synchronise().
    if (notifyNow && decided) notifyCallbacks(inWindow_, direction);
}

bool CWindow2Encoder::removeCallback(CWindowCB* callback) {
    auto it = std::find_if(callbacks_.begin(), callbacks_.end(), [&](const auto& e) { return e.first == callback; });
    if (it == callbacks_.end()) return false;
    callbacks_.erase(it);
    if (callbacks_.empty()) {
        active_ = false;
        if (!isWholeTurn()) {
            enterEdge_->subscribe(this, false);
            leaveEdge_->subscribe(this, false);
        }
        if (minTimeCB_ != nullptr) minTimeCB_->removeWindow(this);
    }
    return true;
}

void CWindow2Encoder::setMinWindowTime(uint32_t timeUs, bool useBrake, bool givenAsSpeed) {
    // The reaction time lengthens only a real stay time. Added to a time derived from a speed it
    // would lower that speed, and 0 has to stay 0 because it means no limit.
    if (!givenAsSpeed && timeUs != 0) timeUs += manager_->getReactionTimeUs();
    useBrake_ = useBrake;
    requestedTimeUs_ = timeUs;
    if (!active_) return;
    minTimeUs_ = timeUs;
    speedLimit_ = speedForTime(timeUs);
    if (minTimeCB_ != nullptr) minTimeCB_->onNewTimeSet(this);
}

void CWindow2Encoder::setMaxSpeed(uint32_t rpm, bool useBrake) {
    // The speed is converted to a time and back, with both steps rounded down: for size 10 of 360,
    // 105 rpm becomes 15,870 us and returns as a limit of 100 rpm.
    setMinWindowTime(getWindowTimeUs(rpm), useBrake, true);
}

}  // namespace UMS
