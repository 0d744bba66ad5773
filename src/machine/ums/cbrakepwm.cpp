/*
 * Runs the brake output from a two-level statechart, with BrakeOn and BrakeOff inside Braking.
 * start() stores the on-count and dispatches its event, and timer messages then alternate the two
 * phases until stop() leaves Braking.
 */
#include "ums/cbrakepwm.h"

#include "iopi/idigitaloutput.h"
#include "ums/cbrakeobserver.h"
#include "ums/umsevents.h"

namespace UMS {

CBrakePWM::CBrakePWM(OMThread* thread) : OMReactive(thread) {
    using C = CBrakePWM;
    auto notBraking = chart_.leaf("NotBraking").tag(NotBraking);
    auto braking = chart_.orState("Braking")
                       .entry([](C& o) {
                           if (o.onCount_ < kPeriod) o.startPeriodic(kTickMs);
                       })
                       .exit([](C& o) {
                           if (o.onCount_ < kPeriod) o.MSGI::CMsgTimer::CMsgTimerReceiver::stop();
                       });
    auto brakeOn = chart_.leaf("BrakeOn", braking)
                       .tag(BrakeOn)
                       .entry([](C& o) {
                           o.setOutput(1);
                           o.remaining_ = o.onCount_;
                       })
                       .exit([](C& o) { o.setOutput(0); });
    // The output is already 0 here because BrakeOn clears it on exit.
    auto brakeOff =
        chart_.leaf("BrakeOff", braking).tag(BrakeOff).entry([](C& o) { o.remaining_ = kPeriod - o.onCount_; });
    chart_.on<toStartBrake_CBrakePWM_Event>(notBraking).to(braking);
    chart_.on<toStopBrake_CBrakePWM_Event>(braking).to(notBraking);
    chart_.on<toTimer_CBrakePWM_Event>(brakeOn)
        .guard([](C& o) {
            // The guard also reports the tick, so the time is added on every tick spent in
            // BrakeOn, even those that do not end the phase.
            if (o.observer_ != nullptr) o.observer_->addBrakeTime(static_cast<int32_t>(kTickMs));
            return o.countDown();
        })
        .to(brakeOff);
    chart_.on<toTimer_CBrakePWM_Event>(brakeOff).guard([](C& o) { return o.countDown(); }).to(brakeOn);
    setRootState(chart_.getRoot());
}

CBrakePWM::~CBrakePWM() {
    MSGI::CMsgTimer::CMsgTimerReceiver::stop();
    // The chart is a member and is destroyed before the OMReactive base, so the base must let go
    // of it first.
    setRootState(nullptr);
}

void CBrakePWM::setOutput(uint32_t value) {
    if (output_ != nullptr) output_->setValue(value);
}

bool CBrakePWM::countDown() {
    // The tick that finds 0 ends the phase: with start(30) BrakeOn begins at 3, and the fourth
    // tick switches to BrakeOff.
    if (remaining_ == 0) return true;
    --remaining_;
    return false;
}

void CBrakePWM::start(int32_t percent) {
    // Integer division drops the units, so 39 gives the same count as 30.
    onCount_ = percent / 10;
    dispatchNow<toStartBrake_CBrakePWM_Event>();
}

void CBrakePWM::stop() { dispatchNow<toStopBrake_CBrakePWM_Event>(); }

CBrakePWM::EState CBrakePWM::getState() const { return static_cast<EState>(chart_.getCurrentTag(NotBraking)); }

void CBrakePWM::onMsgTimer(const MSGI::CMsgTimer&) { dispatchNow<toTimer_CBrakePWM_Event>(); }

}  // namespace UMS
