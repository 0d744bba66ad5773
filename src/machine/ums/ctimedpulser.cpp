#include "ums/ctimedpulser.h"

namespace UMS {

CTimedPulser::~CTimedPulser() { MSGI::CMsgTimer::CMsgTimerReceiver::stop(); }

void CTimedPulser::startTicking() {
    counter_ = 0;
    startPeriodic(kTickMs);
}

void CTimedPulser::stopTicking() { MSGI::CMsgTimer::CMsgTimerReceiver::stop(); }

void CTimedPulser::onMsgTimer(const MSGI::CMsgTimer&) {
    counter_ += kTickMs;
    if (counter_ >= intervalMs_) counter_ = 0;
    setPulse(counter_ >= weightMs_);
}

}  // namespace UMS
