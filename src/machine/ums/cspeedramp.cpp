#include "ums/cspeedramp.h"

#include "ums/cdrive.h"
#include "ums/umsevents.h"

namespace UMS {

CSpeedRamp::CSpeedRamp(CDrive* drive, OMThread* thread) : OMReactive(thread), drive_(drive) {
    using C = CSpeedRamp;
    auto init = chart_.leaf("init").entry([](C& o) { o.active_ = false; }).exit([](C& o) { o.active_ = true; });
    auto accelerate = chart_.leaf("accelerate");
    // A ramp done at its first step leaves init untouched (the event is not taken).
    chart_.on<toStartRamp_CSpeedRamp_Event>(init)
        .guard([](C& o) { return !o.step(); })
        .action([](C& o) { o.startPeriodic(kTickMs); })
        .to(accelerate);
    chart_.on<toStopRamp_CSpeedRamp_Event>(accelerate).action([](C& o) { o.stop(); }).to(init);
    chart_.on<toTimer_CSpeedRamp_Event>(accelerate)
        .guard([](C& o) { return o.step(); })
        .action([](C& o) { o.stop(); })
        .to(init);
    setRootState(chart_.getRoot());
}

CSpeedRamp::~CSpeedRamp() {
    stop();
    setRootState(nullptr);
}

void CSpeedRamp::startRamp(int32_t startSpeed, int32_t targetSpeed, int32_t step) {
    if (targetSpeed < kMinRampSpeed && startSpeed < kMinRampSpeed) {
        drive_->setReferenceSpeed(static_cast<uint32_t>(targetSpeed < 0 ? 0 : targetSpeed));
        return;
    }
    start_ = startSpeed > kMinRampSpeed ? startSpeed : kMinRampSpeed;
    current_ = start_;
    target_ = targetSpeed < kMinRampSpeed ? 0 : targetSpeed;
    step_ = step;
    dispatchNow<toStartRamp_CSpeedRamp_Event>();
}

void CSpeedRamp::stopRamp() { dispatchNow<toStopRamp_CSpeedRamp_Event>(); }

bool CSpeedRamp::getCurrentSpeed(int32_t& speed) const {
    if (active_) speed = current_;
    return active_;
}

void CSpeedRamp::onMsgTimer(const MSGI::CMsgTimer&) { dispatchNow<toTimer_CSpeedRamp_Event>(); }

bool CSpeedRamp::step() {
    bool done = true;
    if (start_ < target_) {
        current_ += step_;
        done = current_ >= target_;
    } else if (start_ > target_) {
        current_ -= step_;
        done = current_ <= target_;
    }
    if (done) current_ = target_;
    drive_->setReferenceSpeed(static_cast<uint32_t>(current_ < 0 ? 0 : current_));
    return done;
}

}  // namespace UMS
