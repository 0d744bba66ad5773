#include "esp/cembroiderystitchprocessormgr.h"

#include "esp/cespmsgbusclient.h"
#include "fatal/assertionfailed.h"
#include "msbi/cmsgebyrecalculatestitchdata.h"
#include "msbi/cmsgebyrecalculatestitchdataabort.h"
#include "msbi/cmsgebyrecalculatestitchdataresult.h"

namespace ESP {

CEmbroideryStitchProcessorMGR::~CEmbroideryStitchProcessorMGR() { delete busClient_; }

void CEmbroideryStitchProcessorMGR::doCreateSubSystem() {
    TQX_CHECK(busClient_ == nullptr);
    busClient_ = new CESPMsgBusClient(getThread());
}

void CEmbroideryStitchProcessorMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(busClient_ != nullptr);
    busClient_->subscribeBus(1);
    if (!busClient_->startBehavior()) {
        token->confirmFailed();
        return;
    }
    busClient_->enable(MSBI::CMsgEbyRecalculateStitchData::TYPE, true);
    busClient_->enable(MSBI::CMsgEbyRecalculateStitchDataAbort::TYPE, true);
    busClient_->enable(MSBI::CMsgEbyRecalculateStitchDataResult::TYPE, true);
}

void CEmbroideryStitchProcessorMGR::doPrepareTerminate(SYMI::CConfirmationTokenPtr) {
    if (busClient_ != nullptr) busClient_->unsubscribeBus();
}

void CEmbroideryStitchProcessorMGR::doTerminate() {
    delete busClient_;
    busClient_ = nullptr;
}

}  // namespace ESP
