#include "ums/cspeedmsghandler.h"

#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "ums/cspeedmeasuring.h"
#include "ums/umstrace.h"

namespace UMS {

CSpeedMsgHandler::CSpeedMsgHandler(OMThread* thread) : thread_(thread), observable_("Speed (rpm)", trace.source(), 0) {}

CSpeedMsgHandler::~CSpeedMsgHandler() = default;

void CSpeedMsgHandler::start() {
    measuring_ = std::make_unique<CSpeedMeasuring>(kMeasuringTimeMs, this, thread_);
    publish();
}

void CSpeedMsgHandler::publish() {
    send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(kCurrentSpeedId, new PARI::CVariant(last_),
                                                                 new PARI::CVariant(int32_t{0}),
                                                                 new PARI::CVariant(int32_t{9999}))));
}

void CSpeedMsgHandler::onSpeed(int32_t rpm) {
    observable_.setValue(rpm);
    // A standstill is always published: a last measurement taken while the
    // shaft crept into its stop position may differ from 0 by the hysteresis.
    const bool stopped = rpm == 0 && last_ != 0;
    if (stopped || rpm > last_ + kHysteresisRpm || rpm < last_ - kHysteresisRpm) {
        last_ = rpm;
        publish();
    }
}

}  // namespace UMS
