#include "ccv/cparamserver.h"

#include "ccv/ccvparameters.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"

namespace CCV {

CParamServer::CParamServer(int32_t parameterId, bool expected, int32_t item, uint32_t delayMs)
    : item_(item), delayMs_(delayMs), parameterId_(parameterId), expected_(expected) {
    subscribe(parameterId_);
    publish(item_, isFulfilled(), false);
}

CParamServer::~CParamServer() {
    subscribe(parameterId_, false);
    stop();
}

bool CParamServer::isFulfilled() const {
    CCurrentValue value(parameterId_);
    return value.hasValue() && value.get()->asBool() == expected_;
}

void CParamServer::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged&) {
    if (isFulfilled()) {
        publish(item_, true, false);
    } else if (delayMs_ == 0) {
        publish(item_, false, false);
    } else if (!timerRunning_) {
        // A running delay is not restarted.
        timerRunning_ = true;
        startSingleShot(delayMs_);
    }
}

void CParamServer::onMsgTimer(const MSGI::CMsgTimer&) {
    timerRunning_ = false;
    if (!isFulfilled()) publish(item_, false, false);
}

void CParamServer::onMsgCCVConditionItemViolated(const CCVI::CMsgCCVConditionItemViolated& message) {
    if (message.getConditionItem() != item_) return;
    if (PARI::CMsgPARChangeParameter::getReceiverCount(parameterId_) == 0) return;
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(MMU::CRcPtrConst<PARI::CParameter>(
        new PARI::CParameter(static_cast<uint16_t>(parameterId_), new PARI::CVariant(expected_))));
}

}  // namespace CCV
