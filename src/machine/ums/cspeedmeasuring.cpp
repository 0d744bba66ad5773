#include "ums/cspeedmeasuring.h"

#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"
#include "platform/clock.h"
#include "ums/cmanager2encoder.h"
#include "ums/cwindowencodermanager.h"
#include "ums/ispeedmeasurecb.h"
#include "ums/umstrace.h"

namespace UMS {

namespace {
class toStop_CSpeedMeasuring_Event : public OMTypedEvent<toStop_CSpeedMeasuring_Event, 31000> {};
}  // namespace

CSpeedMeasuring::CSpeedMeasuring(uint32_t measuringTimeMs, ISpeedMeasureCB* callback, OMThread* thread)
    : OMReactive(thread), measuringTimeMs_(measuringTimeMs), callback_(callback) {
    using C = CSpeedMeasuring;
    auto measureState = chart_.leaf("measure").timeout([](C& o) { return static_cast<int32_t>(o.measuringTimeMs_); });
    auto done = chart_.finalState("state_1");
    chart_.onTimeout(measureState).action(&C::measure).to(measureState);
    chart_.on<toStop_CSpeedMeasuring_Event>(measureState).to(done);
    setRootState(chart_.getRoot());

    CWindowEncoderManager* manager = CWindowEncoderManager::getInstance(thread);
    setManager(manager);
    if (manager == nullptr) return;
    encoderSize_ = manager->getEncoderSize();
    lastDirection_ = manager->getDirection();
    manager->getPosition(lastPosition_);
    lastStampUs_ = platform::clock::counter();
    window_ = manager->getWindow(kWindowName);
    if (window_ == nullptr) {
        trace(TCSI::TL_WARNING, std::string("Speed measuring without its window ") + kWindowName);
        return;
    }
    registerWindow(window_, true, false, nullptr);
    startPeriodic(kTimerPeriodMs);
}

CSpeedMeasuring::~CSpeedMeasuring() {
    stop();
    if (isBehaviorStarted()) {
        dispatchNow<toStop_CSpeedMeasuring_Event>();
    }
    if (window_ != nullptr) registerWindow(window_, false, false, nullptr);
    setRootState(nullptr);
}

bool CSpeedMeasuring::startBehavior() {
    TQX_CHECK(OMReactive::getThread() != OMMainThread::instance(false));
    return OMReactive::startBehavior();
}

void CSpeedMeasuring::onWindow(const std::string&, bool inWindow, int32_t, uint32_t, void*) {
    if (inWindow) ++passes_;
}

void CSpeedMeasuring::onMsgTimer(const MSGI::CMsgTimer&) {
    ++periods_;
    if (elapsedMs_ < measuringTimeMs_) {
        elapsedMs_ += kTimerPeriodMs;
        return;
    }
    measure();
    elapsedMs_ = 0;
}

void CSpeedMeasuring::measure() {
    CWindowEncoderManager* manager = getManager();
    if (manager == nullptr || window_ == nullptr || encoderSize_ == 0) return;
    const int32_t d = manager->getDirection();
    uint32_t p = 0;
    manager->getPosition(p);
    const uint64_t now = platform::clock::counter();
    const uint64_t measureTimeUs = now - lastStampUs_;
    lastStampUs_ = now;

    const int64_t e = encoderSize_;
    int64_t n = passes_;
    int32_t carry = 0;
    int64_t increments = 0;
    const int32_t last = lastDirection_;
    const int64_t lp = lastPosition_;
    int64_t pos = p;
    if ((last == 1 && d == 1) || (last == 0 && d == 1) || (last == 1 && d == 0)) {
        if (p <= window_->getStop() && !window_->isInWindow()) {
            ++n;
            carry = -1;
        }
        increments = pos > lp ? pos - lp + e * n : pos + e - lp + (n - 1) * e;
    } else if ((last == -1 && d == -1) || (last == 0 && d == -1) || (last == -1 && d == 0)) {
        if (p <= window_->getStop()) {
            --n;
            carry = 1;
        }
        if (pos == 0 && n > 0) pos = e;
        increments = pos < lp ? lp - pos + e * n : lp + e - pos + (n - 1) * e;
    }
    // The shaft's rpm over the timer periods counted since the last measurement.
    const uint32_t periods = periods_ == 0 ? 1 : periods_;
    periods_ = 0;
    const int64_t speed = increments * 60000 / (e * periods * kTimerPeriodMs);
    if (speed > kMaxSpeed || speed < 0) {
        if (trace.isEnabled(TCSI::TL_INFO)) trace(TCSI::TL_INFO, "Wrong Speed value: " + std::to_string(speed));
    } else if (callback_ != nullptr) {
        lastSpeed_ = static_cast<int32_t>(speed);
        callback_->onSpeed(lastSpeed_);
    }
    if (lastSpeed_ >= 5 && trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, TCSI::TC_PROCESSING,
              "Drehzahl=" + std::to_string(lastSpeed_) + " rpm" + " (iterations: " + std::to_string(increments) +
                  " measuretime: " + std::to_string(measureTimeUs) + " actualPosition :" + std::to_string(p) +
                  " position :" + std::to_string(lastPosition_) + " actualRotations :" + std::to_string(n));
    }
    lastDirection_ = d;
    lastPosition_ = p;
    passes_ = carry;
}

}  // namespace UMS
