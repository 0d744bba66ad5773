#include "mies/cmanualincrementencodermgr.h"

#include "fatal/assertionfailed.h"
#include "mies/cmanualincrementencoder.h"
#include "mies/miesevents.h"
#include "msbi/imsgbusmgr.h"

namespace MIES {

namespace {
constexpr const char* kEncoderSource = "mies\\defaultconfig\\cmanualincrementencoder";
}

CManualIncrementEncoderMGR::CManualIncrementEncoderMGR() = default;
CManualIncrementEncoderMGR::~CManualIncrementEncoderMGR() = default;

MIEI::IManualIncrementEncoder* CManualIncrementEncoderMGR::getManualIncrementEncoder(uint16_t code) {
    for (const auto& encoder : encoders_) {
        if (encoder->getEncoderCode() == code) return encoder.get();
    }
    return nullptr;
}

void CManualIncrementEncoderMGR::doCreateSubSystem() {
    for (uint16_t code : {uint16_t{1}, uint16_t{2}}) {
        encoders_.push_back(std::make_unique<CManualIncrementEncoder>(getThread(), code));
    }
}

bool CManualIncrementEncoderMGR::doResolveRelations() {
    MSBI::IMsgBusMGR* bus = MSBI::IMsgBusMGR::instance();
    return bus != nullptr && bus->getMsgBus() != nullptr;
}

void CManualIncrementEncoderMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    for (const auto& encoder : encoders_) {
        if (!encoder->startBehavior()) token->confirmFailed();
    }
}

void CManualIncrementEncoderMGR::doPrepareTerminate(SYMI::CConfirmationTokenPtr) {
    for (const auto& encoder : encoders_) {
        TQX_CHECK_AS(encoder->OMReactive::send(new evMIESPrepareTerminate()), kEncoderSource);
    }
}

void CManualIncrementEncoderMGR::doTerminate() {
    for (const auto& encoder : encoders_) {
        TQX_CHECK_AS(encoder->OMReactive::send(new evMIESTerminate()), kEncoderSource);
    }
}

}  // namespace MIES
