#include "ums/cpropagateposparam.h"

#include "iopi/idigitalinput.h"
#include "iopi/iiopointmgr.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "ums/cwindowencodermanager.h"
#include "ums/umstrace.h"

namespace UMS {

CPropagatePosParam::CPropagatePosParam(CWindowEncoderManager* manager)
    : position_("Position (deg)", trace.source(), 0.0f), manager_(manager) {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points != nullptr && points->existsIOPoint("eDI_AbsoluteMachinePosition")) {
        input_ = IOPI::IDigitalInput::fromIOPoint(points->getIOPoint("eDI_AbsoluteMachinePosition"));
        if (input_ != nullptr) {
            input_->initialize();
            input_->start();
        }
    }
    propagate();
    force_ = false;
}

CPropagatePosParam::~CPropagatePosParam() { stop(); }

void CPropagatePosParam::onMsgTimer(const MSGI::CMsgTimer&) { propagate(); }

void CPropagatePosParam::onMsgUMSDriveState(const UMSI::CMsgUMSDriveState& message) {
    if (message.getState() == 1) {
        stop();
    } else if (!isRunning()) {
        startPeriodic(100);
    }
}

void CPropagatePosParam::propagate() {
    uint32_t position = 0;
    if (manager_->getPosition(position) && (position != lastPosition_ || force_)) {
        const float degrees = static_cast<float>(static_cast<double>(position) / manager_->getEncoderSize() * 360.0);
        position_.setValue(degrees);
        send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(kPositionId, new PARI::CVariant(degrees))));
        lastPosition_ = position;
    }
    uint32_t value = 0;
    if (input_ == nullptr || !input_->getValue(value)) return;
    const uint32_t v = value & 3u;
    const bool bit0 = v == 1 || v == 3;
    const bool bit1 = v == 2 || v == 3;
    if (bit0 != bit0_ || force_) {
        send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(
            kBit0Id, new PARI::CVariant(bit0), new PARI::CVariant(false), new PARI::CVariant(true))));
        bit0_ = bit0;
    }
    if (bit1 != bit1_ || force_) {
        send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(
            kBit1Id, new PARI::CVariant(bit1), new PARI::CVariant(false), new PARI::CVariant(true))));
        bit1_ = bit1;
    }
}

}  // namespace UMS
