#include "mssom2/cchangeneedlestopposition.h"

#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"
#include "mssom2/mssom2events.h"
#include "mssom2/mssom2trace.h"

namespace MSSOM2 {

CManualSpeedSensor::CChangeNeedleStopPosition::CChangeNeedleStopPosition(OMThread* thread) : OMReactive(thread) {
    using C = CChangeNeedleStopPosition;
    auto idle = chart_.leaf("idle");
    auto pressed = chart_.leaf("pressed")
                       .entry([](C& t) {
                           if (t.holdTime_ > 0) t.startSingleShot(t.holdTime_);
                       })
                       .exit([](C& t) { t.CMsgTimerReceiver::stop(); });
    chart_.on<toButtonPressed_CChangeNeedleStopPosition_Event>(idle).to(pressed);
    chart_.on<toButtonReleased_CChangeNeedleStopPosition_Event>(pressed).to(idle);
    chart_.on<toToggleStopPosition_CChangeNeedleStopPosition_Event>(pressed)
        .action([](C& t) { t.CMsgMSSToggleStopPositionSender::send(); })
        .to(idle);
    setRootState(chart_.getRoot());
}

CManualSpeedSensor::CChangeNeedleStopPosition::~CChangeNeedleStopPosition() {
    if (OMThread* thread = OMReactive::getThread()) thread->cancelEvents(this);
    setRootState(nullptr);
}

bool CManualSpeedSensor::CChangeNeedleStopPosition::startBehavior() {
    TQX_CHECK_AS(OMReactive::getThread() != nullptr && OMReactive::getThread() != OMMainThread::instance(false),
                 kFatalSource);
    return OMReactive::startBehavior();
}

bool CManualSpeedSensor::CChangeNeedleStopPosition::isPressed() const {
    const OMChartState* pressed = chart_.find("pressed");
    return pressed != nullptr && pressed->getState()->isActive();
}

void CManualSpeedSensor::CChangeNeedleStopPosition::buttonPressed() {
    dispatchNow<toButtonPressed_CChangeNeedleStopPosition_Event>();
}
void CManualSpeedSensor::CChangeNeedleStopPosition::buttonReleased() {
    dispatchNow<toButtonReleased_CChangeNeedleStopPosition_Event>();
}
void CManualSpeedSensor::CChangeNeedleStopPosition::onMsgTimer(const MSGI::CMsgTimer&) {
    dispatchNow<toToggleStopPosition_CChangeNeedleStopPosition_Event>();
}

}  // namespace MSSOM2
