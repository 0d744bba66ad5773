/*
 * Collects changed parameters between timer ticks and sends them as a batch, and separately
 * filters repeated condition item states. Parameters enter through add(), the periodic timer
 * message leads to publish(), and publish() empties the set. While publishing is disabled the set
 * keeps filling, so the next enabled tick sends what has gathered. The condition item filter
 * compares against one state shared by its senders.
 */
#include "swc/cswcmsgparameterchangedqueue.h"

#include <string>

#include "fatal/assertionfailed.h"
#include "swc/swctrace.h"

namespace SWC {

namespace {

// None equals neither reported state, so the first send() after start or reset goes out for true
// and false alike.
enum class CSwcConditionItemPublished { None, Fulfilled, NotFulfilled };

// Shared by every sender of the process; used on the sewing controller's thread only.
CSwcConditionItemPublished gConditionItemPublished = CSwcConditionItemPublished::None;

}  // namespace

CSwcMsgParameterChangedQueue::CSwcMsgParameterChangedQueue(uint16_t periodMs) { setPeriod(periodMs); }

CSwcMsgParameterChangedQueue::~CSwcMsgParameterChangedQueue() {
    CMsgTimerReceiver::stop();
    myParameters.clear();
}

void CSwcMsgParameterChangedQueue::add(const MMU::CRcPtr<PARI::CParameter>& parameter) {
    TQX_CHECK(!parameter.isNull());
    myParameters.addParameter(parameter);
}

void CSwcMsgParameterChangedQueue::setPeriod(uint16_t periodMs) {
    myPeriod = periodMs;
    // Storing the value alone would not reach a timer that is already running.
    restart();
}

void CSwcMsgParameterChangedQueue::restart() {
    CMsgTimerReceiver::stop();
    startPeriodic(myPeriod);
}

void CSwcMsgParameterChangedQueue::stop() { CMsgTimerReceiver::stop(); }

void CSwcMsgParameterChangedQueue::onMsgTimer(const MSGI::CMsgTimer&) { publish(); }

void CSwcMsgParameterChangedQueue::publish() {
    const int32_t count = myParameters.getSize();
    if (count == 0 || !myPublishingEnabled) return;
    PARI::IParameterSet::CIterator it;
    myParameters.begin(it);
    while (myParameters.isValid(it)) {
        const MMU::CRcPtrConst<PARI::CParameter> parameter = myParameters.getNext(it);
        if (!parameter.isNull()) CMsgPARParameterChangedSender::send(parameter);
    }
    // Emptied only once the walk has finished; count was taken beforehand, because getSize() would
    // now give 0 for the trace.
    myParameters.clear();
    trace(TCSI::TL_INFO,
          "CMsgPARParameterChanged ---> parameter queue published with " + std::to_string(count) + " elements");
}

void CSwcConditionItemStateChangedSender::send(bool fulfilled) {
    const CSwcConditionItemPublished state =
        fulfilled ? CSwcConditionItemPublished::Fulfilled : CSwcConditionItemPublished::NotFulfilled;
    if (gConditionItemPublished == state) return;
    myLastStateSent = fulfilled;
    gConditionItemPublished = state;
    CMsgCCVConditionItemStateChangedSender::send(myConditionItem, fulfilled, false);
}

void CSwcConditionItemStateChangedSender::resetPublishedState() {
    gConditionItemPublished = CSwcConditionItemPublished::None;
}

}  // namespace SWC
