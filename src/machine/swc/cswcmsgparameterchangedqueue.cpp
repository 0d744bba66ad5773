#include "swc/cswcmsgparameterchangedqueue.h"

#include <string>

#include "fatal/assertionfailed.h"
#include "swc/swctrace.h"

namespace SWC {

namespace {

enum class CSwcConditionItemPublished { None, Fulfilled, NotFulfilled };

// Shared by every sender of the process; used on the sewing controller's thread only.
CSwcConditionItemPublished gConditionItemPublished = CSwcConditionItemPublished::None;

}  // namespace

CSewingController::CSwcMsgParameterChangedQueue::CSwcMsgParameterChangedQueue(uint16_t periodMs) {
    setPeriod(periodMs);
}

CSewingController::CSwcMsgParameterChangedQueue::~CSwcMsgParameterChangedQueue() {
    CMsgTimerReceiver::stop();
    myParameters.clear();
}

void CSewingController::CSwcMsgParameterChangedQueue::add(const ParameterPtr& parameter) {
    TQX_CHECK(!parameter.isNull());
    myParameters.addParameter(parameter);
}

void CSewingController::CSwcMsgParameterChangedQueue::setPeriod(uint16_t periodMs) {
    myPeriod = periodMs;
    restart();
}

void CSewingController::CSwcMsgParameterChangedQueue::restart() {
    CMsgTimerReceiver::stop();
    startPeriodic(myPeriod);
}

void CSewingController::CSwcMsgParameterChangedQueue::stop() { CMsgTimerReceiver::stop(); }

void CSewingController::CSwcMsgParameterChangedQueue::onMsgTimer(MSGI::CMsgTimer*) { publish(); }

void CSewingController::CSwcMsgParameterChangedQueue::publish() {
    const int32_t count = myParameters.getSize();
    if (count == 0 || !myPublishingEnabled) return;
    PARI::IParameterSet::CIterator it;
    myParameters.begin(it);
    while (myParameters.isValid(it)) {
        const MMU::CRcPtrConst<PARI::CParameter> parameter = myParameters.getNext(it);
        if (!parameter.isNull()) CMsgPARParameterChangedSender::send(parameter);
    }
    myParameters.clear();
    trace(TCSI::TL_INFO,
          "CMsgPARParameterChanged ---> parameter queue published with " + std::to_string(count) + " elements");
}

void CSewingController::CSwcConditionItemStateChangedSender::send(bool fulfilled) {
    const CSwcConditionItemPublished state =
        fulfilled ? CSwcConditionItemPublished::Fulfilled : CSwcConditionItemPublished::NotFulfilled;
    if (gConditionItemPublished == state) return;
    myLastStateSent = fulfilled;
    gConditionItemPublished = state;
    CMsgCCVConditionItemStateChangedSender::send(myConditionItem, fulfilled, false);
}

void CSewingController::CSwcConditionItemStateChangedSender::resetPublishedState() {
    gConditionItemPublished = CSwcConditionItemPublished::None;
}

}  // namespace SWC
